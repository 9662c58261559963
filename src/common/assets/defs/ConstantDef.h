#pragma once

#include "common/assets/defs/KeyedDef.h"

#include <string>

namespace quor::common {

/// A tuning constant: its value always as text. Readers convert the text by the type they fix for
/// the key; the record's own group and type are carried, not read.
class ConstantDef : public KeyedDef {
public:
    std::string val = "0";
    std::string group = "default";
    std::string type = "int";

    ConstantDef() = default;
    explicit ConstantDef(const serial::XmlElement& element) { parse(element); }

    QUOR_FIELDS(ConstantDef, (KeyedDef), (val, group, type))
};

} // namespace quor::common
