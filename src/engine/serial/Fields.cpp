/*
 * Implements the lookup and conversion side of field tables: single keys are read and written
 * through the callbacks stored in each Field, and whole records are turned into objects and filled
 * from them. Nested records recurse, since a record field's getter and setter come back through
 * recordToValue and fillRecord to toValue and fill. Both of these count their depth in one
 * per-thread counter, which ends a cycle of records with a FieldError.
 */
#include "engine/serial/Fields.h"

#include "engine/serial/ClassRegistry.h"

namespace quor::serial {

namespace {

/// Nested records deeper than this are taken for a cycle of records.
constexpr int maxRecordDepth = 64;

thread_local int recordDepth = 0;

// Counts one level of nesting for its lifetime. Copying is deleted because a copy would lower the
// counter twice.
class DepthGuard {
public:
    DepthGuard()
    {
        if (++recordDepth > maxRecordDepth) {
            // The destructor does not run when the constructor throws, so the count is taken back
            // here. The 65th level raises it to 65, restores 64 and throws, and the outer guards
            // then unwind it to 0.
            --recordDepth;
            throw FieldError("records nest too deep, or hold themselves");
        }
    }
    ~DepthGuard() { --recordDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

} // namespace

namespace detail {

Value recordToValue(const Reflected* record)
{
    if (!record) {
        return nullptr;
    }
    // fieldTable() is virtual, so a derived record held through a base pointer gives all the keys
    // of its own class.
    return record->fieldTable().toValue(*record);
}

void fillRecord(Reflected& record, const Value& value)
{
    if (!value.isObject()) {
        throw FieldError("a record was expected, not " + value.toText());
    }
    record.fieldTable().fill(record, value.asObject());
}

} // namespace detail

Value Field::get(const Reflected& instance) const
{
    if (!getter) {
        throw FieldError("'" + name + "' cannot be read");
    }
    return getter(instance);
}

void Field::set(Reflected& instance, const Value& value) const
{
    if (!setter) {
        throw FieldError("'" + name + "' cannot be written");
    }
    setter(instance, value);
}

std::shared_ptr<Reflected> Field::getRecord(const Reflected& instance) const
{
    return recordGetter ? recordGetter(instance) : nullptr;
}

bool Field::setRecord(Reflected& instance, const std::shared_ptr<Reflected>& record) const
{
    // A null record is passed on and clears the field; false also means that the field is
    // read-only.
    return recordSetter && recordSetter(instance, record);
}

std::shared_ptr<quor::Object> Field::getObject(const Reflected& instance) const
{
    return objectGetter ? objectGetter(instance) : nullptr;
}

bool Field::setObject(Reflected& instance, const std::shared_ptr<quor::Object>& object) const
{
    return objectSetter && objectSetter(instance, object);
}

std::vector<std::string> FieldTable::keys() const
{
    std::vector<std::string> names;
    names.reserve(_fields.size());
    for (const auto& field : _fields) {
        names.push_back(field.name);
    }
    return names;
}

const Field* FieldTable::find(std::string_view name) const
{
    const auto found = _index.find(name);
    // The index holds positions, not pointers, so it stays right when _fields grows or the table
    // is moved.
    return found == _index.end() ? nullptr : &_fields[found->second];
}

Value FieldTable::get(const Reflected& instance, std::string_view name) const
{
    const auto* field = find(name);
    if (!field) {
        throw FieldError("no key '" + std::string(name) + "'");
    }
    return field->get(instance);
}

void FieldTable::set(Reflected& instance, std::string_view name, const Value& value) const
{
    const auto* field = find(name);
    if (!field) {
        throw FieldError("no key '" + std::string(name) + "'");
    }
    field->set(instance, value);
}

Value FieldTable::toValue(const Reflected& instance) const
{
    DepthGuard guard;
    const auto* info = ClassRegistry::find(instance);
    auto value = Value::object(info ? info->alias : std::string());
    auto& object = value.asObject();
    object.dynamic = false;
    for (const auto& field : _fields) {
        if (field.serialised && field.readable()) {
            object.members.emplace_back(field.name, field.get(instance));
        }
    }
    // Taken after the loop, so every member written counts as sealed, matching dynamic = false.
    object.sealedCount = object.members.size();
    return value;
}

void FieldTable::fill(Reflected& instance, const Object& object) const
{
    DepthGuard guard;
    // Walks the object's members, not the table: keys the object lacks keep their values, and
    // unknown names are ignored. Null, unlike undefined, reaches the setter.
    for (const auto& [name, value] : object.members) {
        const auto* field = find(name);
        if (field && field->serialised && field->writable() && !value.isUndefined()) {
            field->set(instance, value);
        }
    }
}

void FieldTable::add(Field field)
{
    const auto found = _index.find(field.name);
    if (found != _index.end()) {
        // Replaces the whole Field, including its serialised flag, so a hidden transient field
        // becomes serialised again unless marked anew. The position and the index entry stay.
        _fields[found->second] = std::move(field);
        return;
    }
    // Must precede the push_back: the current size is the new field's position, and the name is
    // copied before the field is moved from.
    _index.emplace(field.name, _fields.size());
    _fields.push_back(std::move(field));
}

void FieldTable::markTransient(std::string_view name)
{
    const auto found = _index.find(name);
    if (found == _index.end()) {
        throw FieldError("no field '" + std::string(name) + "' to mark transient");
    }
    // Affects only toValue and fill; get and set by name still reach the field. Inherited fields
    // are copies, so the base's table is unchanged.
    _fields[found->second].serialised = false;
}

} // namespace quor::serial
