#include "common/assets/defs/AbstractDef.h"

#include "common/assets/defs/AttributeText.h"
#include "common/assets/defs/DefList.h"
#include "core/logging/Log.h"
#include "engine/serial/Errors.h"

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <utility>
#include <vector>

namespace quor::common {

namespace {

constexpr std::string_view ValueFieldName = "value";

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

serial::Value converted(serial::FieldType type, std::string_view text)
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
        return std::string(text);
    }
}

bool isKeyedList(const serial::Field& field)
{
    return field.type == serial::FieldType::Record && field.cppType == typeid(DefList);
}

/// The field that the attribute at each position named last time. The defs of one list give
/// their attributes in the same order, so a name is mostly checked against one field instead of
/// being hashed. One per thread, for the table it last served.
class AttributeOrder {
public:
    /// The field an attribute sets, or null when it sets none.
    const serial::Field* settable(const serial::FieldTable& of, std::size_t position, std::string_view name)
    {
        serve(of);
        if (position < _slots.size() && _slots[position].field && _slots[position].field->name == name) {
            return _slots[position].settable ? _slots[position].field : nullptr;
        }
        const auto* field = of.find(name);
        if (position >= _slots.size()) {
            _slots.resize(position + 1);
        }
        _slots[position] = {field, field && field->writable() && !isKeyedList(*field)};
        return _slots[position].settable ? field : nullptr;
    }

    /// The writable field that an element's own text sets, or null.
    const serial::Field* valueField(const serial::FieldTable& of)
    {
        serve(of);
        return _value;
    }

private:
    struct Slot {
        const serial::Field* field = nullptr;
        bool settable = false;
    };

    void serve(const serial::FieldTable& of)
    {
        if (_table == &of) {
            return;
        }
        _table = &of;
        _slots.clear();
        const auto* value = of.find(ValueFieldName);
        _value = value && value->writable() ? value : nullptr;
    }

    const serial::FieldTable* _table = nullptr;
    boost::container::small_vector<Slot, 16> _slots;
    const serial::Field* _value = nullptr;
};

thread_local AttributeOrder attributeOrder;

} // namespace

// Large configurations are read def by def: one pass over the attributes, text stored straight
// into text fields, and nothing allocated but the fields' own text.
void AbstractDef::parse(const serial::XmlElement& element)
{
    const auto& table = fieldTable();
    // An attribute wins over a child element or the text of the same name.
    boost::container::small_vector<const serial::Field*, 16> taken;
    std::size_t position = 0;
    element.forEachAttribute([&](std::string_view name, std::string_view text) {
        const auto* field = attributeOrder.settable(table, position++, name);
        if (!field || text.empty()) {
            return;
        }
        taken.push_back(field);
        setField(*field, text);
    });
    const auto isTaken
        = [&](const serial::Field& field) { return std::find(taken.begin(), taken.end(), &field) != taken.end(); };
    const bool hasChildren = element.hasChildElements();
    if (hasChildren) {
        element.forEachChild({}, [&](const serial::XmlElement& child) {
            const auto* field = table.find(child.name());
            if (!field || !field->writable() || isTaken(*field)) {
                return;
            }
            taken.push_back(field);
            parseChild(*field, child);
        });
    }
    const auto* value = attributeOrder.valueField(table);
    if (value && !hasChildren && !isTaken(*value)) {
        setField(*value, trimmed(element.text()));
    }
}

void AbstractDef::setField(const serial::Field& field, std::string_view text)
{
    try {
        if (field.type == serial::FieldType::String && field.textSetter) {
            field.textSetter(*this, text);
        } else if (field.memberSetter) {
            field.memberSetter(*this, converted(field.type, text));
        } else {
            field.set(*this, converted(field.type, text));
        }
        if (!onPropertyChange.empty()) {
            onPropertyChange.dispatch(field.name);
        }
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
