#pragma once

#include <cstdint>
#include <string_view>

namespace quor::common {

/// How the text of an XML attribute becomes a number or a flag in a definition record. The
/// rules differ by declared type and are the ones the data files were written against: a real
/// and a signed integer take the leading number of the text, an unsigned integer the whole text.
class AttributeText {
public:
    /// The leading decimal number (sign, fraction, exponent; ".99" is 0.99), or NaN.
    static double toReal(std::string_view text);
    /// The leading integer, hexadecimal after "0x", never octal; a fraction is cut, values beyond
    /// 32 bits wrap, and text without a leading integer gives 0.
    static std::int32_t toInt(std::string_view text);
    /// The whole text as one number, decimal or "0x" hexadecimal, white space allowed around it;
    /// anything else gives 0. A fraction is cut and a negative value wraps.
    static std::uint32_t toUInt(std::string_view text);
    /// True exactly for "true" in any mix of cases.
    static bool toFlag(std::string_view text);
};

} // namespace quor::common
