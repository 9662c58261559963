#include "engine/io/StoreCodec.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace quor::io {

namespace {
constexpr std::string_view kMagic = "quorvane-store 1 ";
constexpr std::uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;
constexpr int kHexDigits = 16;

enum Tag : char { kText = 's', kTrue = 't', kFalse = 'f', kInt = 'i', kDouble = 'd', kNull = 'z' };

std::uint64_t checksum(std::string_view bytes)
{
    std::uint64_t hash = kFnvOffset;
    for (unsigned char c : bytes) {
        hash = (hash ^ c) * kFnvPrime;
    }
    return hash;
}

template <class T> std::string toDecimal(T value)
{
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string();
}

/// Always kHexDigits digits, so that the header of a store has one length for one count.
std::string toHex(std::uint64_t value)
{
    constexpr int kBitsPerDigit = 4;
    constexpr std::uint64_t kDigitMask = 0xF;
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex(kHexDigits, '0');
    for (int i = kHexDigits - 1; i >= 0; --i, value >>= kBitsPerDigit) {
        hex[static_cast<std::size_t>(i)] = kDigits[value & kDigitMask];
    }
    return hex;
}

void putBlob(std::string& out, std::string_view bytes)
{
    out += toDecimal(bytes.size());
    out += ':';
    out += bytes;
}

/// Reads the body one field at a time; every read fails softly past the end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : _rest(bytes) { }

    bool atEnd() const { return _rest.empty(); }

    std::optional<char> tag()
    {
        if (_rest.empty()) {
            return std::nullopt;
        }
        const char c = _rest.front();
        _rest.remove_prefix(1);
        return c;
    }

    template <class T> std::optional<T> number(char terminator)
    {
        const auto end = _rest.find(terminator);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        T value{};
        const auto [stop, error] = std::from_chars(_rest.data(), _rest.data() + end, value);
        if (error != std::errc() || stop != _rest.data() + end) {
            return std::nullopt;
        }
        _rest.remove_prefix(end + 1);
        return value;
    }

    std::optional<std::string> blob()
    {
        const auto size = number<std::size_t>(':');
        if (!size || *size > _rest.size()) {
            return std::nullopt;
        }
        std::string bytes(_rest.substr(0, *size));
        _rest.remove_prefix(*size);
        return bytes;
    }

private:
    std::string_view _rest;
};

std::optional<serial::Value> readValue(Reader& reader)
{
    const auto tag = reader.tag();
    if (!tag) {
        return std::nullopt;
    }
    switch (*tag) {
    case kText:
        if (auto text = reader.blob()) {
            return serial::Value(std::move(*text));
        }
        return std::nullopt;
    case kTrue:
        return serial::Value(true);
    case kFalse:
        return serial::Value(false);
    case kNull:
        return serial::Value(nullptr);
    case kInt:
        if (auto number = reader.number<std::int32_t>(';')) {
            return serial::Value(static_cast<int>(*number));
        }
        return std::nullopt;
    case kDouble:
        if (auto number = reader.number<double>(';')) {
            return serial::Value(*number);
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void putValue(std::string& out, const serial::Value& value)
{
    if (value.isString()) {
        out += kText;
        putBlob(out, value.asString());
    } else if (value.isBool()) {
        out += value.asBool() ? kTrue : kFalse;
    } else if (value.isInt()) {
        out += kInt;
        out += toDecimal(*value.getIf<std::int32_t>());
        out += ';';
    } else if (value.isDouble()) {
        out += kDouble;
        out += toDecimal(*value.getIf<double>());
        out += ';';
    } else {
        out += kNull;
    }
}
} // namespace

bool StoreCodec::isStorable(const serial::Value& value)
{
    return value.isString() || value.isBool() || value.isNumber() || value.isNull();
}

std::string StoreCodec::encode(const Entries& entries)
{
    std::string body;
    for (const auto& [key, value] : entries) {
        putBlob(body, key);
        putValue(body, value);
    }
    std::string out(kMagic);
    out += toDecimal(entries.size());
    out += ' ';
    out += toHex(checksum(body));
    out += '\n';
    out += body;
    return out;
}

std::optional<StoreCodec::Entries> StoreCodec::decode(std::string_view bytes)
{
    if (!bytes.starts_with(kMagic)) {
        return std::nullopt;
    }
    Reader header(bytes.substr(kMagic.size()));
    const auto count = header.number<std::size_t>(' ');
    const auto newline = bytes.find('\n');
    if (!count || newline == std::string_view::npos) {
        return std::nullopt;
    }
    const auto sumStart = bytes.find(' ', kMagic.size()) + 1;
    std::uint64_t sum = 0;
    const auto [stop, error] = std::from_chars(bytes.data() + sumStart, bytes.data() + newline, sum, 16);
    const auto body = bytes.substr(newline + 1);
    if (error != std::errc() || stop != bytes.data() + newline || sum != checksum(body)) {
        return std::nullopt;
    }
    Entries entries;
    Reader reader(body);
    while (!reader.atEnd()) {
        auto key = reader.blob();
        auto value = key ? readValue(reader) : std::nullopt;
        if (!value) {
            return std::nullopt;
        }
        entries.insert_or_assign(std::move(*key), std::move(*value));
    }
    if (entries.size() != *count) {
        return std::nullopt;
    }
    return entries;
}

} // namespace quor::io
