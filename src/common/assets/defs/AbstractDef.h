#pragma once

#include "engine/runtime/Signal.h"
#include "engine/serial/Fields.h"
#include "engine/serial/Xml.h"

#include <string>

namespace quor::common {

/// Base of every definition record of the configuration and the data files. A record declares
/// its public fields with QUOR_FIELDS; parse() fills them from the attributes of one XML element
/// by the declared type of each (AttributeText), and a keyed-list field from the child element
/// of its name. Attributes that name no field, and empty attributes, change nothing.
class AbstractDef : public serial::Reflected {
public:
    AbstractDef() = default;
    AbstractDef(const AbstractDef&) = delete;
    AbstractDef& operator=(const AbstractDef&) = delete;
    ~AbstractDef() override = default;

    /// Widgets built from the record rebuild themselves on it; editing tools fire it via refresh().
    Signal<> onChange;
    /// Each field that parse() set, by name. Nothing in the game listens to it.
    Signal<const std::string&> onPropertyChange;

    /// Also fills a record that an earlier parse filled: what the element does not give stays.
    virtual void parse(const serial::XmlElement& element);
    void refresh() { onChange.dispatch(); }

    QUOR_FIELDS(AbstractDef, (), ())

private:
    void setField(const serial::Field& field, std::string_view text);
    void parseChild(const serial::Field& field, const serial::XmlElement& child);
};

} // namespace quor::common
