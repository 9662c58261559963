#include "server/RequestTarget.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace quor::server {
namespace {
constexpr int HexBase = 16;
constexpr std::size_t EscapeLength = 3;
// The query items that carry a credential: the game's token, and those of the web sign-in.
constexpr std::array<std::string_view, 4> SecretKeys = {"access_token=", "code=", "client_secret=", "passphrase="};
constexpr std::string_view Mask = "***";
// A push device's id is what it polls with.
constexpr std::string_view DevicesSegment = "/devices/";

void maskDevice(std::string& target, std::size_t pathEnd)
{
    const std::size_t at = target.find(DevicesSegment);
    if (at == std::string::npos || at >= pathEnd)
        return;
    const std::size_t start = at + DevicesSegment.size();
    std::size_t end = target.find('/', start);
    if (end == std::string::npos || end > pathEnd)
        end = pathEnd;
    if (end > start)
        target.replace(start, end - start, Mask);
}

std::optional<std::string> decode(std::string_view text, bool plusIsBlank)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+' && plusIsBlank) {
            out += ' ';
            continue;
        }
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + EscapeLength > text.size())
            return std::nullopt;
        unsigned value = 0;
        const char* first = text.data() + i + 1;
        const auto [end, error] = std::from_chars(first, first + 2, value, HexBase);
        if (error != std::errc{} || end != first + 2)
            return std::nullopt;
        out += static_cast<char>(value);
        i += EscapeLength - 1;
    }
    return out;
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}
} // namespace

std::optional<RequestTarget> RequestTarget::parse(std::string_view target)
{
    if (target.empty() || target.front() != '/')
        return std::nullopt;
    const std::size_t mark = target.find('?');
    const std::string_view path = target.substr(1, mark == std::string_view::npos ? std::string_view::npos : mark - 1);
    RequestTarget result;
    for (const auto part : split(path, '/')) {
        auto segment = decode(part, false);
        if (!segment)
            return std::nullopt;
        result._segments.push_back(std::move(*segment));
    }
    if (mark == std::string_view::npos)
        return result;
    for (const auto item : split(target.substr(mark + 1), '&')) {
        if (item.empty())
            continue;
        const std::size_t equals = item.find('=');
        auto key = decode(item.substr(0, equals), true);
        auto value = decode(equals == std::string_view::npos ? std::string_view{} : item.substr(equals + 1), true);
        if (!key || !value)
            return std::nullopt;
        result._query.emplace_back(std::move(*key), std::move(*value));
    }
    return result;
}

std::optional<std::string> RequestTarget::value(std::string_view key) const
{
    for (const auto& [name, value] : _query)
        if (name == key)
            return value;
    return std::nullopt;
}

std::string RequestTarget::masked(std::string_view target)
{
    std::string out(target);
    maskDevice(out, std::min(out.find('?'), out.size()));
    const std::size_t mark = out.find('?');
    if (mark == std::string::npos)
        return out;
    std::size_t at = mark;
    while (at < out.size()) {
        const std::size_t start = at + 1;
        std::size_t end = out.find('&', start);
        if (end == std::string::npos)
            end = out.size();
        const auto item = std::string_view(out).substr(start, end - start);
        for (const auto key : SecretKeys) {
            if (!item.starts_with(key))
                continue;
            out.replace(start + key.size(), end - start - key.size(), Mask);
            end = start + key.size() + Mask.size();
            break;
        }
        at = end;
    }
    return out;
}

} // namespace quor::server
