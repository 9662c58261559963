#pragma once

#include "common/assets/defs/KeyedDef.h"
#include "engine/serial/Value.h"

#include <string>

namespace quor::common {

/// One tunable public field of a component: its value as text and the type it is read as.
class ExposedDef : public KeyedDef {
public:
    static constexpr std::string_view INT_TYPE = "int";
    static constexpr std::string_view NUMBER_TYPE = "Number";

    std::string val;
    /// "int", "Number", or anything else for text.
    std::string type;

    ExposedDef() = default;
    explicit ExposedDef(std::string fieldId) { id = std::move(fieldId); }
    explicit ExposedDef(const serial::XmlElement& element) { parse(element); }

    /// For "int" the leading integer, for "Number" the leading decimal number, either NaN when the
    /// text has none (an integer field stores that as 0); for any other type the text itself.
    serial::Value getValue() const;

    QUOR_FIELDS(ExposedDef, (KeyedDef), (val, type))
};

} // namespace quor::common
