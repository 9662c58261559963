/*
 * Reads loosely typed reply values into optionals. revision() and count() share wholeNumber(),
 * which takes a number or a digit string, and then apply their own upper limit; number() and
 * text() check the value directly.
 */
#include "solitaire/commands/service/ReplyFields.h"

#include <cmath>
#include <limits>

namespace quor::solitaire {

namespace {
// Leading zeros count towards this limit; the largest revision needs only ten digits.
constexpr std::size_t maxDigits = 16;

bool isDigits(const std::string& text)
{
    if (text.empty() || text.size() > maxDigits) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Signs, points, exponents and blanks in a string are refused: "12" gives 12, while "-1", "1.0"
// and "1e3" give nothing. A value of number kind may be 1.0, as only its fraction matters.
std::optional<double> wholeNumber(const serial::Value& value)
{
    if (value.isString()) {
        return isDigits(value.asString()) ? std::optional(serial::textToNumber(value.asString())) : std::nullopt;
    }
    if (!value.isNumber()) {
        return std::nullopt;
    }
    const auto number = value.toNumber();
    if (!std::isfinite(number) || number < 0 || std::floor(number) != number) {
        return std::nullopt;
    }
    return number;
}
} // namespace

std::optional<std::uint32_t> ReplyFields::revision(const serial::Value& value)
{
    const auto number = wholeNumber(value);
    // Tested before the cast, since converting a double outside the target's range is undefined:
    // 4294967295 passes, 4294967296 gives nothing.
    if (!number || *number > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*number);
}

std::optional<std::int32_t> ReplyFields::count(const serial::Value& value)
{
    const auto number = wholeNumber(value);
    if (!number || *number > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*number);
}

std::optional<double> ReplyFields::number(const serial::Value& value)
{
    if (value.isString()) {
        const auto number = serial::textToNumber(value.asString());
        // The empty string is refused here, whatever textToNumber() makes of it.
        return !value.asString().empty() && std::isfinite(number) ? std::optional(number) : std::nullopt;
    }
    if (!value.isNumber() || !std::isfinite(value.toNumber())) {
        return std::nullopt;
    }
    return value.toNumber();
}

std::optional<std::string> ReplyFields::text(const serial::Value& value)
{
    return value.isString() ? std::optional(value.asString()) : std::nullopt;
}

} // namespace quor::solitaire
