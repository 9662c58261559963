/*
 * Converts doubles to text, text to doubles, and doubles to wrapped 32-bit integers. Going to
 * text, the shortest round-trip digits are taken from the standard library and laid out again as
 * plain or exponent notation, depending on magnitude. Going from text, whitespace is trimmed, then
 * the input is read as hex or checked against a strict decimal grammar before the library parses
 * it. Text that is not a number gives NaN and nothing here throws to report bad input.
 */
#include "engine/serial/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

// The number conversions that Value.h declares, kept apart from Value so they read as one piece.
namespace quor::serial {

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double twoToThe32 = 4294967296.0;
constexpr double twoToThe31 = 2147483648.0;
/// Decimal exponents within which the runtime prints numbers without an exponent.
constexpr int largestPlainExponent = 21;
// Both bounds are compared with the position of the decimal point, which is one more than the
// exponent. The upper one is inclusive and this one exclusive, so 1e20 and 0.000001 print plainly
// while 1e21 and 1e-7 keep an exponent.
constexpr int smallestPlainExponent = -6;
constexpr int hexBase = 16;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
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
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Accumulates in a double, so long input loses precision beyond 2^53 instead of wrapping around.
// "ff" gives 15 * 16 + 15 = 255, and a single bad digit makes the whole result NaN.
double hexToNumber(std::string_view digits)
{
    if (digits.empty()) {
        return notANumber;
    }
    double value = 0;
    for (char c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0) {
            return notANumber;
        }
        value = value * hexBase + digit;
    }
    return value;
}

/// Whether the whole text is an unsigned decimal literal: digits, an optional fraction, an
/// optional exponent, with at least one digit before the exponent.
bool isDecimalLiteral(std::string_view text)
{
    std::size_t i = 0;
    std::size_t mantissaDigits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    // Digits on either side of the point suffice: "5." and ".5" pass, "." does not.
    if (mantissaDigits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const std::size_t exponentStart = i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        // An exponent mark needs digits after it, so "1e" and "1e+" are rejected.
        if (i == exponentStart) {
            return false;
        }
    }
    return i == text.size();
}

double decimalToNumber(std::string_view text)
{
    double sign = 1;
    // The sign is taken off here because from_chars does not accept a leading '+'. Only one is
    // removed, so "+-5" then fails the literal check.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    if (text == "Infinity") {
        return sign * std::numeric_limits<double>::infinity();
    }
    // from_chars would stop quietly at the first character it cannot use and would also accept
    // words such as "inf" and "nan", so the whole text is checked beforehand.
    if (!isDecimalLiteral(text)) {
        return notANumber;
    }
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out of range is still a number: overflow reads as infinity, underflow as zero.
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves value untouched when out of range and does not tell overflow from
        // underflow; strtod does. It needs a terminated string, which a view does not guarantee.
        const std::string copy(text);
        value = std::strtod(copy.c_str(), nullptr);
    }
    return sign * value;
}

} // namespace

std::string numberToText(double value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Negative zero compares equal to zero, so it also prints as "0", without a sign.
    if (value == 0) {
        return "0";
    }
    char buffer[64];
    // Scientific form gives the shortest digits that read back as the same double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const bool negative = scientific.front() == '-';
    const auto ePos = scientific.find('e');
    std::string digits;
    // Collects the bare digits between the sign and the 'e'. For 1234.5 the buffer holds
    // "1.2345e+03", which gives digits "12345", exponent 3 and point 4, and finally "1234.5".
    for (char c : scientific.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0))) {
        if (c != '.') {
            digits += c;
        }
    }
    int exponent = 0;
    // A '+' has to be skipped because from_chars rejects it, while it reads a '-' itself.
    std::from_chars(scientific.data() + ePos + 1 + (scientific[ePos + 1] == '+' ? 1 : 0),
        scientific.data() + scientific.size(), exponent);
    // The decimal point sits after `point` digits.
    const int point = exponent + 1;
    const int count = static_cast<int>(digits.size());
    std::string text = negative ? "-" : "";
    // A whole number, padded with zeros up to the point: 1e20 has one digit and point 21, so 20
    // zeros follow.
    if (count <= point && point <= largestPlainExponent) {
        text += digits + std::string(static_cast<std::size_t>(point - count), '0');
    } else if (0 < point && point <= largestPlainExponent) {
        text
            += digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
    } else if (smallestPlainExponent < point && point <= 0) {
        // 0.000001 has exponent -6 and point -5, so five zeros go between "0." and the digit.
        text += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else {
        text += digits.substr(0, 1);
        if (count > 1) {
            text += "." + digits.substr(1);
        }
        text += exponent >= 0 ? "e+" : "e-";
        text += std::to_string(exponent >= 0 ? exponent : -exponent);
    }
    return text;
}

double textToNumber(const std::string& text)
{
    const auto body = trimmed(text);
    if (body.empty()) {
        return 0;
    }
    // Needs at least one character after the prefix. A bare "0x" and a signed "-0x10" go to the
    // decimal path instead and come out as NaN.
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        return hexToNumber(body.substr(2));
    }
    return decimalToNumber(body);
}

std::int32_t toInt32(double value)
{
    if (!std::isfinite(value)) {
        return 0;
    }
    // Reduces modulo 2^32 before the cast, since casting a double outside the int32 range is
    // undefined. fmod keeps the sign of its input, hence the shift for negatives: -1 becomes
    // 4294967295, and the next step brings it back to -1. 2147483648 wraps to -2147483648.
    double wrapped = std::fmod(std::trunc(value), twoToThe32);
    if (wrapped < 0) {
        wrapped += twoToThe32;
    }
    if (wrapped >= twoToThe31) {
        wrapped -= twoToThe32;
    }
    return static_cast<std::int32_t>(wrapped);
}

} // namespace quor::serial
