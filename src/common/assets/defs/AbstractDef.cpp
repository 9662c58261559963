#include "common/assets/defs/AbstractDef.h"

#include "common/assets/defs/AttributeText.h"
#include "common/assets/defs/DefList.h"
#include "core/logging/Log.h"
#include "engine/serial/Errors.h"

namespace quor::common {

namespace {

constexpr std::string_view valueField = "value";

std::string trimmed(const std::string& text)
{
    constexpr std::string_view space = " \t\r\n";
    const auto first = text.find_first_not_of(space);
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

serial::Value converted(serial::FieldType type, const std::string& text)
{
    switch (type) {
    case serial::FieldType::Double:
        return AttributeText::toReal(text);
    case serial::FieldType::Int32:
        return AttributeText::toInt(text);
    case serial::FieldType::UInt32:
        return AttributeText::toUInt(text);
    case serial::FieldType::Bool:
        return AttributeText::toFlag(text);
    default:
        return text;
    }
}

bool isKeyedList(const serial::Field& field)
{
    return field.type == serial::FieldType::Record && field.cppType == typeid(DefList);
}

} // namespace

void AbstractDef::parse(const serial::XmlElement& element)
{
    for (const auto& field : fieldTable().fields()) {
        if (!field.writable()) {
            continue;
        }
        try {
            if (parseField(field, element)) {
                onPropertyChange.dispatch(field.name);
            }
        } catch (const serial::FieldError& error) {
            core::Log::warn("AbstractDef::parse field [", field.name, "] ", error.what());
        }
    }
}

bool AbstractDef::parseField(const serial::Field& field, const serial::XmlElement& element)
{
    const auto attribute = element.attribute(field.name);
    if (attribute && !attribute->empty() && !isKeyedList(field)) {
        field.set(*this, converted(field.type, *attribute));
        return true;
    }
    if (const auto child = element.child(field.name)) {
        parseChild(field, child);
        return false;
    }
    if (field.name == valueField && !element.hasChildElements()) {
        field.set(*this, trimmed(element.text()));
        return true;
    }
    return false;
}

void AbstractDef::parseChild(const serial::Field& field, const serial::XmlElement& child)
{
    if (!isKeyedList(field)) {
        core::Log::error("unknown xml format");
        return;
    }
    const auto list = std::dynamic_pointer_cast<DefList>(field.getRecord(*this));
    if (!list) {
        core::Log::error("unknown xml format");
        return;
    }
    list->parse(child);
}

} // namespace quor::common
