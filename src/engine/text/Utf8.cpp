/*
 * Reads and writes UTF-8 and cuts it at the boundaries of whole characters. Decoding goes through
 * read(), which turns malformed input into the replacement character and takes at least one byte,
 * so loops over arbitrary bytes end. nextBoundary() builds on that by gathering a code point with
 * the marks that extend it, and counting, indexing and cutting walk forward with it. Those walks
 * start at the beginning of the text, so their cost grows with the distance covered.
 */
#include "engine/text/Utf8.h"

namespace quor::utf8 {

namespace {

constexpr char32_t ZeroWidthJoiner = 0x200D;
constexpr char32_t SurrogateFirst = 0xD800;
constexpr char32_t SurrogateLast = 0xDFFF;

struct Range {
    char32_t first;
    char32_t last;
};

// Both ends are inclusive. isExtending() scans the whole table, so the order of the rows does not
// matter.
constexpr Range ExtendingRanges[] = {
    {0x0300, 0x036F}, // combining diacritical marks
    {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF},
    {0x20D0, 0x20FF},
    {0xFE20, 0xFE2F},
    {0xFE00, 0xFE0F},   // variation selectors
    {0x1F3FB, 0x1F3FF}, // skin-tone modifiers
    {0xE0020, 0xE007F}, // emoji tag sequences
    {0xE0100, 0xE01EF},
};

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Gives 0 for bytes that cannot start a sequence: continuation bytes, 0xC0 and 0xC1, which could
// only begin overlong forms, and 0xF5 upwards, which would pass U+10FFFF.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

/// The code point at offset and the bytes it takes; a malformed sequence takes one byte.
std::pair<char32_t, std::size_t> read(std::string_view text, std::size_t offset)
{
    const auto lead = static_cast<unsigned char>(text[offset]);
    const auto size = sequenceLength(lead);
    if (size == 1) {
        return {lead, 1};
    }
    // A sequence cut off by the end of the text counts as malformed; this test also keeps the loop
    // below inside the text.
    if (size == 0 || offset + size > text.size()) {
        return {Replacement, 1};
    }
    // Indexed by sequence length; strips the length bits from the lead byte.
    constexpr unsigned char LeadMasks[] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t value = lead & LeadMasks[size];
    for (std::size_t i = 1; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(text[offset + i]);
        if (!isContinuation(byte)) {
            return {Replacement, 1};
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (byte & 0x3F);
    }
    // The smallest value that needs each length. E0 80 80 decodes to 0, below 0x800, and is
    // refused as overlong; F4 90 80 80 gives 0x110000 and fails the upper limit.
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool overlong = value < Smallest[size];
    const bool surrogate = value >= SurrogateFirst && value <= SurrogateLast;
    if (overlong || surrogate || value > MaxCodePoint) {
        return {Replacement, 1};
    }
    return {value, size};
}

} // namespace

bool isExtending(char32_t codePoint)
{
    if (codePoint == ZeroWidthJoiner) {
        return true;
    }
    for (const auto& range : ExtendingRanges) {
        if (codePoint >= range.first && codePoint <= range.last) {
            return true;
        }
    }
    return false;
}

char32_t decode(std::string_view text, std::size_t& offset)
{
    // A NUL byte also decodes to 0, so loops must test the offset rather than the value to find
    // the end.
    if (offset >= text.size()) {
        return 0;
    }
    const auto [value, size] = read(text, offset);
    offset += size;
    return value;
}

std::u32string decodeAll(std::string_view text)
{
    std::u32string out;
    // A code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        out.push_back(decode(text, offset));
    }
    return out;
}

std::string encode(char32_t codePoint)
{
    if ((codePoint >= SurrogateFirst && codePoint <= SurrogateLast) || codePoint > MaxCodePoint) {
        codePoint = Replacement;
    }
    std::string out;
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        // U+00E9 splits into 3 and 0x29, giving C3 A9.
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
    return out;
}

std::string encode(std::u32string_view codePoints)
{
    std::string out;
    for (const auto codePoint : codePoints) {
        out += encode(codePoint);
    }
    return out;
}

std::size_t nextBoundary(std::string_view text, std::size_t offset)
{
    if (offset >= text.size()) {
        return text.size();
    }
    // The first code point is taken whatever it is, so the result lies past offset and a mark at
    // the start of the text forms a character of its own. decode() has already moved offset on.
    auto joined = decode(text, offset) == ZeroWidthJoiner;
    while (offset < text.size()) {
        // Decodes on a copy, so a code point that starts the next character is not consumed. For
        // "e", U+0301 and "x", the walk from 0 takes the two-byte accent and stops at 3.
        auto probe = offset;
        const auto codePoint = decode(text, probe);
        if (!joined && !isExtending(codePoint)) {
            break;
        }
        // A joiner glues the next code point on, whatever it is.
        joined = codePoint == ZeroWidthJoiner;
        offset = probe;
    }
    return offset;
}

std::size_t previousBoundary(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    if (offset == 0) {
        return 0;
    }
    // Walking forward from the start is the only way to know where extended characters begin;
    // text fields are short, so this stays cheap.
    std::size_t start = 0;
    // Stops at the last boundary before offset, so an offset inside a character gives that
    // character's own start.
    for (std::size_t next = nextBoundary(text, 0); next < offset; next = nextBoundary(text, next)) {
        start = next;
    }
    return start;
}

std::size_t length(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); offset = nextBoundary(text, offset)) {
        ++count;
    }
    return count;
}

std::size_t offsetOf(std::string_view text, std::size_t characterIndex)
{
    std::size_t offset = 0;
    for (std::size_t i = 0; i < characterIndex && offset < text.size(); ++i) {
        offset = nextBoundary(text, offset);
    }
    return offset;
}

std::size_t indexOf(std::string_view text, std::size_t offset)
{
    std::size_t index = 0;
    // An offset inside a character counts that character too: with a two-byte "é" before "a",
    // offsets 1 and 2 both give 1, and 3 gives 2.
    for (std::size_t at = 0; at < offset && at < text.size(); at = nextBoundary(text, at)) {
        ++index;
    }
    return index;
}

std::string cut(std::string_view text, std::size_t start, std::size_t count)
{
    // offsetOf() never passes the end, so substr() cannot throw; a start beyond the text gives an
    // empty string. The size test below ends the loop for the default count of npos.
    const auto from = offsetOf(text, start);
    std::size_t to = from;
    for (std::size_t i = 0; i < count && to < text.size(); ++i) {
        to = nextBoundary(text, to);
    }
    return std::string(text.substr(from, to - from));
}

std::string truncate(std::string_view text, std::size_t maxCharacters)
{
    return cut(text, 0, maxCharacters);
}

} // namespace quor::utf8
