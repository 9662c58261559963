/*
 * Encodes a text byte by byte: "a b" becomes "a%20b", and a two-byte UTF-8 character becomes two
 * escapes. A percent sign is escaped too, so encoding twice changes the result.
 */
#include "solitaire/commands/service/UriComponent.h"

#include <string_view>

namespace quor::solitaire {

namespace {
constexpr std::string_view hexDigits = "0123456789ABCDEF";
constexpr std::string_view plainMarks = "-_.!~*'()";
constexpr unsigned nibbleBits = 4;
constexpr unsigned nibbleMask = 0xF;

bool staysPlain(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || plainMarks.find(static_cast<char>(c)) != std::string_view::npos;
}

bool onlyDots(const std::string& text)
{
    return !text.empty() && text.find_first_not_of('.') == std::string::npos;
}

void appendEscaped(std::string& out, unsigned char c)
{
    // The high half comes first: byte 0x2F gives "%2F".
    out += '%';
    out += hexDigits[c >> nibbleBits];
    out += hexDigits[c & nibbleMask];
}
} // namespace

std::string UriComponent::encode(const std::string& text)
{
    // ".." becomes "%2E%2E", whereas "a.b" keeps its dot.
    const bool escapeAll = onlyDots(text);
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte above 127 would be negative and give a wrong index into
        // hexDigits.
        const auto byte = static_cast<unsigned char>(c);
        if (!escapeAll && staysPlain(byte)) {
            out += c;
        } else {
            appendEscaped(out, byte);
        }
    }
    return out;
}

} // namespace quor::solitaire
