#include "native/webview/WebLocation.h"

#include <cctype>

namespace quor::native {

namespace {
constexpr std::string_view SchemeEnd = "://";
constexpr int HexLetterBase = 10;
constexpr std::size_t EscapeLength = 3;
constexpr char HexDigits[] = "0123456789ABCDEF";
constexpr unsigned NibbleBits = 4;
constexpr unsigned NibbleMask = 0xF;

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const auto lower = std::tolower(static_cast<unsigned char>(c));
    if (lower >= 'a' && lower <= 'f')
        return lower - 'a' + HexLetterBase;
    return -1;
}

std::string origin(const WebLocation& location)
{
    return location.scheme() + "://" + location.host();
}
} // namespace

WebLocation::WebLocation(std::string_view address)
{
    if (const auto hash = address.find('#'); hash != std::string_view::npos) {
        _fragment = std::string(address.substr(hash + 1));
        address = address.substr(0, hash);
    }
    if (const auto mark = address.find('?'); mark != std::string_view::npos) {
        _query = std::string(address.substr(mark + 1));
        address = address.substr(0, mark);
    }
    const auto schemeEnd = address.find(SchemeEnd);
    if (schemeEnd == std::string_view::npos) {
        // "urn:..." and other addresses without a host keep all of it as their path.
        if (const auto colon = address.find(':'); colon != std::string_view::npos)
            _scheme = std::string(address.substr(0, colon));
        _path = std::string(address.substr(_scheme.empty() ? 0 : _scheme.size() + 1));
        return;
    }
    _scheme = std::string(address.substr(0, schemeEnd));
    for (auto& c : _scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto rest = address.substr(schemeEnd + SchemeEnd.size());
    const auto slash = rest.find('/');
    _host = std::string(rest.substr(0, slash));
    if (const auto at = _host.rfind('@'); at != std::string::npos)
        _host = _host.substr(at + 1);
    _path = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
}

std::string WebLocation::hostAndPath() const
{
    return _host + _path;
}

std::optional<std::string> WebLocation::parameter(const std::string& name) const
{
    for (const auto* part : {&_query, &_fragment})
        for (const auto& [key, value] : formDecode(*part))
            if (key == name)
                return value;
    return std::nullopt;
}

std::string WebLocation::resolve(std::string_view reference) const
{
    if (reference.find(SchemeEnd) != std::string_view::npos)
        return std::string(reference);
    if (reference.starts_with("//"))
        return _scheme + ":" + std::string(reference);
    if (reference.starts_with('/'))
        return origin(*this) + std::string(reference);
    if (reference.empty())
        return origin(*this) + _path + (_query.empty() ? "" : "?" + _query);
    if (reference.starts_with('?'))
        return origin(*this) + _path + std::string(reference);
    const auto folder = _path.substr(0, _path.rfind('/') + 1);
    return origin(*this) + folder + std::string(reference);
}

std::string WebLocation::encode(std::string_view text)
{
    std::string out;
    for (const auto c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
            continue;
        }
        out += '%';
        out += HexDigits[(byte >> NibbleBits) & NibbleMask];
        out += HexDigits[byte & NibbleMask];
    }
    return out;
}

std::string WebLocation::decode(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
            continue;
        }
        if (text[i] == '%' && i + EscapeLength <= text.size()) {
            const auto high = hexValue(text[i + 1]);
            const auto low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>((high << NibbleBits) | low);
                i += EscapeLength - 1;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string WebLocation::formEncode(const Fields& fields)
{
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty())
            out += '&';
        out += encode(name) + "=" + encode(value);
    }
    return out;
}

WebLocation::Fields WebLocation::formDecode(std::string_view text)
{
    Fields fields;
    while (!text.empty()) {
        const auto amp = text.find('&');
        const auto pair = text.substr(0, amp);
        const auto equals = pair.find('=');
        if (!pair.empty())
            fields.emplace_back(decode(pair.substr(0, equals)),
                equals == std::string_view::npos ? std::string() : decode(pair.substr(equals + 1)));
        if (amp == std::string_view::npos)
            break;
        text = text.substr(amp + 1);
    }
    return fields;
}

} // namespace quor::native
