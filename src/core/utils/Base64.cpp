/*
 * Converts between bytes and text by regrouping bits: three bytes of eight bits make four digits
 * of six. encode works on whole groups and pads the last one, while decode runs a bit buffer digit
 * by digit and needs no padding.
 */
#include "core/utils/Base64.h"

#include <algorithm>
#include <array>

namespace quor::core {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int bitsPerDigit = 6;
constexpr int bitsPerByte = 8;
constexpr std::uint32_t digitMask = 0x3f;
constexpr std::uint32_t byteMask = 0xff;
constexpr std::size_t groupBytes = 3;
constexpr std::size_t groupDigits = 4;

int digitValue(char c)
{
    const auto found = alphabet.find(c);
    return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

} // namespace

std::string Base64::encode(std::span<const std::uint8_t> bytes)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes make 2 groups, so 8 characters.
    text.reserve((bytes.size() + groupBytes - 1) / groupBytes * groupDigits);
    for (std::size_t i = 0; i < bytes.size(); i += groupBytes) {
        const std::size_t count = std::min(groupBytes, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < groupBytes; ++j) {
            // Missing bytes count as zero bits, so the digits of a short group keep their
            // positions.
            group = (group << bitsPerByte) | (j < count ? bytes[i + j] : 0u);
        }
        for (std::size_t j = 0; j < groupDigits; ++j) {
            const int shift = bitsPerDigit * static_cast<int>(groupDigits - 1 - j);
            // count bytes fill count + 1 digits: the single byte 0x4D gives "TQ" and then "==".
            text += j <= count ? alphabet[(group >> shift) & digitMask] : '=';
        }
    }
    return text;
}

std::vector<std::uint8_t> Base64::decode(std::string_view text)
{
    std::vector<std::uint8_t> bytes;
    std::uint32_t bits = 0;
    int held = 0;
    for (char c : text) {
        const int digit = digitValue(c);
        if (digit < 0) {
            break;
        }
        // Used bits are not cleared; they shift out at the top of the unsigned value, and byteMask
        // hides them below.
        bits = (bits << bitsPerDigit) | static_cast<std::uint32_t>(digit);
        held += bitsPerDigit;
        if (held >= bitsPerByte) {
            held -= bitsPerByte;
            bytes.push_back(static_cast<std::uint8_t>((bits >> held) & byteMask));
        }
    }
    return bytes;
}

} // namespace quor::core
