/*
 * Copies text while replacing each byte that is not part of a well-formed UTF-8 sequence with
 * U+FFFD, so the result is always valid UTF-8. A scanner measures the sequence at a given
 * position, and the copying loop advances by that length, or by one byte when there is none.
 */
#include "engine/serial/Utf8.h"

#include <cstdint>

namespace quor::serial {

namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";
constexpr unsigned char continuationMask = 0xC0;
constexpr unsigned char continuationTag = 0x80;

bool isContinuation(unsigned char byte)
{
    return (byte & continuationMask) == continuationTag;
}

/// The length of the well-formed sequence that starts at i, or 0.
std::size_t sequenceLength(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // The range allowed for the second byte. It narrows after E0 and F0 to exclude overlong forms,
    // after ED to exclude surrogates, and after F4 to stop at U+10FFFF. C0 and C1 are never valid
    // leads, as they could only start overlong forms.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is rejected before its missing bytes are read.
    if (i + length > text.size()) {
        return 0;
    }
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < low || second > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (!isContinuation(static_cast<unsigned char>(text[i + k]))) {
            return 0;
        }
    }
    return length;
}

} // namespace

std::string validUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto length = sequenceLength(text, i);
        if (length == 0) {
            out += replacement;
            // Moves on by a single byte, so a valid character right after a broken sequence
            // survives: E2 82 41 gives two replacements and then "A".
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

} // namespace quor::serial
