#pragma once

#include "common/assets/defs/KeyedDef.h"

#include <string>

namespace quor::common {

/// One text of the string table's file: in XML the text content of its def element, or a value
/// attribute.
class StringDef : public KeyedDef {
public:
    std::string value;
    bool noTranslate = false;
    bool noHumanTranslate = false;

    StringDef() = default;
    explicit StringDef(const serial::XmlElement& element) { parse(element); }

    QUOR_FIELDS(StringDef, (KeyedDef), (value, noTranslate, noHumanTranslate))
};

} // namespace quor::common
