#include "common/assets/defs/AbstractDef.h"

#include "common/assets/defs/AttributeText.h"
#include "common/assets/defs/DefList.h"
#include "core/logging/Log.h"
#include "engine/serial/Errors.h"

#include <algorithm>
#include <utility>
#include <vector>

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

std::size_t fieldIndex(const serial::FieldTable& table, const serial::Field& field)
{
    return static_cast<std::size_t>(&field - table.fields().data());
}

/// The element's non-empty attributes that name a writable field other than a keyed list. One
/// pass over the attributes with an indexed lookup: records have dozens of fields, and looking
/// each field up among the attributes costs a text comparison per pair.
std::vector<std::pair<std::size_t, std::string>> attributeValues(
    const serial::FieldTable& table, const serial::XmlElement& element)
{
    std::vector<std::pair<std::size_t, std::string>> values;
    for (auto& [name, text] : element.attributes()) {
        const auto* field = table.find(name);
        if (!field || !field->writable() || text.empty() || isKeyedList(*field)) {
            continue;
        }
        values.emplace_back(fieldIndex(table, *field), std::move(text));
    }
    return values;
}

} // namespace

void AbstractDef::parse(const serial::XmlElement& element)
{
    const auto& table = fieldTable();
    const auto set = attributeValues(table, element);
    for (const auto& [index, text] : set) {
        setField(table.fields()[index], text);
    }
    // An attribute wins over a child element or the text of the same name.
    std::vector<const serial::Field*> taken;
    const auto isTaken = [&](const serial::Field& field) {
        const auto index = fieldIndex(table, field);
        return std::any_of(set.begin(), set.end(), [&](const auto& entry) { return entry.first == index; })
            || std::find(taken.begin(), taken.end(), &field) != taken.end();
    };
    for (const auto& child : element.children()) {
        const auto* field = table.find(child.name());
        if (!field || !field->writable() || isTaken(*field)) {
            continue;
        }
        taken.push_back(field);
        parseChild(*field, child);
    }
    const auto* value = table.find(valueField);
    if (value && value->writable() && !isTaken(*value) && !element.hasChildElements()) {
        setField(*value, trimmed(element.text()));
    }
}

void AbstractDef::setField(const serial::Field& field, const std::string& text)
{
    try {
        field.set(*this, converted(field.type, text));
        onPropertyChange.dispatch(field.name);
    } catch (const serial::FieldError& error) {
        core::Log::warn("AbstractDef::parse field [", field.name, "] ", error.what());
    }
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
