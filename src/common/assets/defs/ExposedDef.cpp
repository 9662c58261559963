/*
 * Converts the value text by the record's type name, checking for a leading integer first so that
 * text without one gives NaN and not whatever toInt makes of it.
 */
#include "common/assets/defs/ExposedDef.h"

#include "common/assets/defs/AttributeText.h"

#include <cctype>
#include <limits>

namespace quor::common {

namespace {

// Allows leading spaces and one sign before the first digit: " -12px" passes, "-" and "+-3" do
// not.
bool startsWithInteger(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        text.remove_prefix(1);
    }
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
    }
    return !text.empty() && std::isdigit(static_cast<unsigned char>(text.front())) != 0;
}

} // namespace

serial::Value ExposedDef::getValue() const
{
    if (type == INT_TYPE) {
        if (!startsWithInteger(val)) {
            return std::numeric_limits<double>::quiet_NaN();
        }
        return AttributeText::toInt(val);
    }
    if (type == NUMBER_TYPE) {
        return AttributeText::toReal(val);
    }
    return val;
}

} // namespace quor::common
