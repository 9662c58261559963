/*
 * Reads numbers and flags from attribute text. toReal() and toInt() skip leading white space, take
 * one sign off and read as far as the text makes sense, ignoring the rest; toUInt() hands the
 * whole text to the serial number reader instead. Text that holds no number gives NaN for a real
 * but 0 for both integer types.
 */
#include "common/assets/defs/AttributeText.h"

#include "engine/serial/Value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace quor::common {

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr int decimalBase = 10;
constexpr int hexBase = 16;
constexpr std::string_view infinityText = "Infinity";

bool isSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexDigit(char c)
{
    if (isDigit(c)) {
        return c - '0';
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') {
        // Letters count from 10, so "f" gives 15. The caller compares the result with its base,
        // which lets one function serve decimal and hexadecimal.
        return lower - 'a' + decimalBase;
    }
    return -1;
}

std::string_view skipSpace(std::string_view text)
{
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

/// Takes an optional sign off the front; -1 or 1.
double takeSign(std::string_view& text)
{
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        const double sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
        return sign;
    }
    return 1;
}

std::size_t countDigits(std::string_view text, std::size_t from)
{
    std::size_t i = from;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    return i - from;
}

/// The length of the longest decimal literal at the front of the text, 0 when there is none.
std::size_t decimalPrefix(std::string_view text)
{
    std::size_t i = countDigits(text, 0);
    std::size_t mantissa = i;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = countDigits(text, i + 1);
        mantissa += fraction;
        i += 1 + fraction;
    }
    // A lone "." has no digit on either side and is no number, while "5." and ".5" both pass.
    if (mantissa == 0) {
        return 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        const std::size_t exponent = countDigits(text, j);
        // An exponent counts only with digits behind it: for "1.5e+x" the length stays 3 and the
        // value is 1.5.
        if (exponent > 0) {
            i = j + exponent;
        }
    }
    return i;
}

} // namespace

double AttributeText::toReal(std::string_view text)
{
    text = skipSpace(text);
    // Taken off first because from_chars rejects a leading "+". Only one sign goes, so "+-5" is
    // NaN.
    const double sign = takeSign(text);
    if (text.starts_with(infinityText)) {
        return sign * std::numeric_limits<double>::infinity();
    }
    const std::size_t length = decimalPrefix(text);
    if (length == 0) {
        return notANumber;
    }
    double value = 0;
    const auto* first = text.data();
    if (std::from_chars(first, first + length, value).ec == std::errc::result_out_of_range) {
        // Overflow to infinity and underflow to zero, as the runtime's own reader does.
        const std::string literal(text.substr(0, length));
        value = std::strtod(literal.c_str(), nullptr);
    }
    return sign * value;
}

std::int32_t AttributeText::toInt(std::string_view text)
{
    text = skipSpace(text);
    const double sign = takeSign(text);
    int base = decimalBase;
    // Needs a character after the "0", so a plain "0" stays decimal. "0x1F" gives 31, and "0x"
    // with no digit after it gives 0.
    if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = hexBase;
        text.remove_prefix(2);
    }
    // Summed as a double so that a long row of digits cannot overflow an integer; the wrap to 32
    // bits comes once, at the end.
    double value = 0;
    std::size_t used = 0;
    for (char c : text) {
        const int digit = hexDigit(c);
        // Stops at the first character outside the base: "12.9" gives 12, and in decimal text "a"
        // counts as 10 and ends the number.
        if (digit < 0 || digit >= base) {
            break;
        }
        value = value * base + digit;
        ++used;
    }
    if (used == 0) {
        return 0;
    }
    return serial::toInt32(sign * value);
}

std::uint32_t AttributeText::toUInt(std::string_view text)
{
    const double value = serial::textToNumber(std::string(text));
    if (std::isnan(value)) {
        return 0;
    }
    // Goes through the signed type, so "-1" becomes 4294967295.
    return static_cast<std::uint32_t>(serial::toInt32(value));
}

bool AttributeText::toFlag(std::string_view text)
{
    constexpr std::string_view trueText = "true";
    // Equal lengths keep the index into trueText in range below, and rule out text with spaces
    // around the word.
    if (text.size() != trueText.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != trueText[i]) {
            return false;
        }
    }
    return true;
}

} // namespace quor::common
