#include "core/model/ModelParser.h"

#include "engine/serial/Json.h"

namespace quor::core {

namespace {
bool sameHeld(
    const serial::Field& mine, const serial::Reflected& me, const serial::Field& theirs, const serial::Reflected& them)
{
    using serial::FieldType;
    if (mine.type == FieldType::Record && theirs.type == FieldType::Record) {
        return mine.getRecord(me) == theirs.getRecord(them);
    }
    if (mine.type == FieldType::Object && theirs.type == FieldType::Object) {
        return mine.getObject(me) == theirs.getObject(them);
    }
    return mine.get(me).looselyEquals(theirs.get(them));
}
} // namespace

void ModelParser::fill(const serial::Value& data)
{
    if (data.isNullish()) {
        return;
    }
    if (data.isString()) {
        parseJSON(data.asString());
        return;
    }
    parse(data);
}

void ModelParser::parse(const serial::Value& data)
{
    if (!data.isObject()) {
        return;
    }
    const auto& object = data.asObject();
    for (const auto& field : fieldTable().fields()) {
        const auto* value = object.find(field.name);
        if (!value || value->isNullish() || !field.writable() || !field.serialised) {
            continue;
        }
        assign(field, *value);
    }
}

void ModelParser::assign(const serial::Field& field, const serial::Value& value)
{
    // A nested record is filled by its own parse, so that its overrides and its null rule hold too.
    const bool nestedField = field.type == serial::FieldType::Record && !field.isProperty && field.readable();
    if (nestedField && value.isObject()) {
        if (!field.getRecord(*this)) {
            field.set(*this, serial::Value::object());
        }
        if (auto* nested = dynamic_cast<ModelParser*>(field.getRecord(*this).get())) {
            nested->parse(value);
            return;
        }
    }
    field.set(*this, value);
}

void ModelParser::parseJSON(std::string_view text)
{
    parse(serial::Json::parse(text));
}

serial::Value ModelParser::toValue() const
{
    return fieldTable().toValue(*this);
}

std::string ModelParser::toJson() const
{
    return serial::Json::write(toValue());
}

std::string ModelParser::toString() const
{
    std::string text;
    for (const auto& field : fieldTable().fields()) {
        if (field.readable()) {
            text += field.name + ": " + field.get(*this).toText() + "\n";
        }
    }
    return text;
}

bool ModelParser::compare(const ModelParser& other) const
{
    const auto& mine = fieldTable();
    const auto& theirs = other.fieldTable();
    if (mine.fields().size() != theirs.fields().size()) {
        return false;
    }
    try {
        for (const auto& field : mine.fields()) {
            const auto* match = theirs.find(field.name);
            if (!match || !sameHeld(field, *this, *match, other)) {
                return false;
            }
        }
    } catch (...) {
        return false;
    }
    return true;
}

std::vector<std::string> ModelParser::keys() const
{
    return fieldTable().keys();
}

} // namespace quor::core
