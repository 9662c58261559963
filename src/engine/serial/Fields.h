#pragma once

#include "engine/serial/FieldTraits.h"
#include "engine/serial/Value.h"

#include <boost/describe/bases.hpp>
#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace quor::serial {

/// One key of a class: a public field or a property (a getter, a setter or both).
/// get and set convert by the declared type (FieldTraits): get gives the value as JSON and AMF3
/// carry it, set takes any Value and throws FieldError when it cannot become the declared type.
/// Record and Object fields can also be reached as the objects they hold.
struct Field {
    std::string name;
    FieldType type = FieldType::Untyped;
    /// The C++ type of the field; for Record and Object fields, the type they point to.
    std::type_index cppType = typeid(void);
    bool isProperty = false;
    /// False for run-time state that no file carries: left out of toValue and so out of AMF3.
    bool serialised = true;
    /// Record fields: the table of the nested class. A function, so a class may nest itself.
    const FieldTable& (*recordTable)() = nullptr;

    std::function<Value(const Reflected&)> getter;
    std::function<void(Reflected&, const Value&)> setter;
    std::function<std::shared_ptr<Reflected>(const Reflected&)> recordGetter;
    std::function<bool(Reflected&, const std::shared_ptr<Reflected>&)> recordSetter;
    std::function<std::shared_ptr<quor::Object>(const Reflected&)> objectGetter;
    std::function<bool(Reflected&, const std::shared_ptr<quor::Object>&)> objectSetter;
    /// Text fields held as plain members: the text stored without a Value in between, for readers
    /// of large files. The instance must be of the class whose table holds the field.
    std::function<void(Reflected&, std::string_view)> textSetter;
    /// Plain members that are not records or objects: set from a value as set() does, for the
    /// same readers and under the same condition as textSetter.
    std::function<void(Reflected&, const Value&)> memberSetter;

    bool readable() const { return static_cast<bool>(getter); }
    bool writable() const { return static_cast<bool>(setter); }

    /// Throws FieldError for a write-only property or an instance of another class.
    Value get(const Reflected& instance) const;
    /// Throws FieldError for a read-only property, a value the type cannot take, or another class.
    void set(Reflected& instance, const Value& value) const;
    /// Record fields: the nested record, or null. Other fields: null.
    std::shared_ptr<Reflected> getRecord(const Reflected& instance) const;
    /// Record fields: false when the record is not of the nested class. Other fields: false.
    bool setRecord(Reflected& instance, const std::shared_ptr<Reflected>& record) const;
    /// Object fields: what the slot holds, or null. Other fields: null.
    std::shared_ptr<quor::Object> getObject(const Reflected& instance) const;
    /// Object fields: false when the object does not fit the slot's type. Other fields: false.
    bool setObject(Reflected& instance, const std::shared_ptr<quor::Object>& object) const;
};

template <class T> class FieldTableBuilder;

/// The keys of one class in their order: its public fields, inherited ones first, then its
/// properties, inherited ones first. Built once per class, on first use, and never changed.
class FieldTable {
public:
    /// The table of T, which declares its fields with QUOR_FIELDS.
    template <class T> static const FieldTable& of();

    const std::vector<Field>& fields() const { return _fields; }
    /// The key names in order.
    std::vector<std::string> keys() const;
    const Field* find(std::string_view name) const;
    std::type_index type() const { return _type; }

    /// Throws FieldError when the class has no key of that name (or as Field::get and set).
    Value get(const Reflected& instance, std::string_view name) const;
    void set(Reflected& instance, std::string_view name, const Value& value) const;

    /// The instance as an object of its serialised readable keys, nested records as objects;
    /// className is the class's registered alias, if any. Throws FieldError past a nesting limit.
    Value toValue(const Reflected& instance) const;
    /// Sets every writable serialised key that the object has (undefined members skipped).
    /// Throws FieldError from the first value a key cannot take; earlier keys stay set.
    void fill(Reflected& instance, const Object& object) const;

private:
    template <class T> friend class FieldTableBuilder;

    explicit FieldTable(std::type_index type) : _type(type) { }
    /// Appends a key, or replaces one of the same name in its place (a class hiding its base's).
    void add(Field field);
    void markTransient(std::string_view name);
    Value toValue(const Reflected& instance, int depth) const;

    std::type_index _type;
    std::vector<Field> _fields;
    /// Finds a view without making a string of it.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> _index;
};

/// What a class's optional hook `static void describeFields(FieldTableBuilder<C>&)` uses to add
/// properties and mark transient fields. The hook runs after the fields of the class are in.
template <class T> class FieldTableBuilder {
public:
    /// A read-write property, typed by the getter's result.
    template <class R, class A>
    FieldTableBuilder& property(std::string name, R (T::*getter)() const, void (T::*setter)(A));
    template <class R> FieldTableBuilder& readOnly(std::string name, R (T::*getter)() const);
    template <class A> FieldTableBuilder& writeOnly(std::string name, void (T::*setter)(A));
    /// Marks a field as run-time state that no file carries.
    FieldTableBuilder& transient(std::string_view name);

private:
    friend class FieldTable;
    explicit FieldTableBuilder(FieldTable& table) : _table(table) { }
    void build();
    template <class B> void inherit(bool properties);

    FieldTable& _table;
};

} // namespace quor::serial

/// Declares the public fields of a record class and implements its fieldTable(). Put it inside the
/// class, after the fields; BASES lists the bases that themselves use QUOR_FIELDS:
///     QUOR_FIELDS(Wallet, (Record), (coins, gems))
/// Leaves the access that follows it public.
#define QUOR_FIELDS(CLASS, BASES, FIELDS)                                                                              \
    BOOST_DESCRIBE_CLASS(CLASS, BASES, FIELDS, (), ())                                                                 \
public:                                                                                                                \
    const ::quor::serial::FieldTable& fieldTable() const override                                                      \
    {                                                                                                                  \
        return ::quor::serial::FieldTable::of<CLASS>();                                                                \
    }

namespace quor::serial::detail {

template <class T> const T& instanceOf(const Reflected& instance)
{
    const auto* typed = dynamic_cast<const T*>(&instance);
    if (!typed) {
        throw FieldError("a field was used on an instance of another class");
    }
    return *typed;
}

template <class T> T& instanceOf(Reflected& instance)
{
    auto* typed = dynamic_cast<T*>(&instance);
    if (!typed) {
        throw FieldError("a field was used on an instance of another class");
    }
    return *typed;
}

template <class V>
concept RecordSlot = FieldTraits<V>::type == FieldType::Record;

template <class V>
concept ObjectSlot = requires(const V& held, V& slot, const std::shared_ptr<quor::Object>& object)
{
    FieldTraits<V>::getObject(held);
    FieldTraits<V>::setObject(slot, object);
};

/// A nested record as an object of its keys, or null.
Value recordToValue(const Reflected* record);
/// Fills a nested record from an object; throws FieldError for anything else.
void fillRecord(Reflected& record, const Value& value);

template <class V> Value toFieldValue(const V& held)
{
    if constexpr (RecordSlot<V>) {
        return recordToValue(held.get());
    } else {
        return FieldTraits<V>::get(held);
    }
}

template <class V> void fromFieldValue(V& slot, const Value& value)
{
    if constexpr (RecordSlot<V>) {
        using R = typename FieldTraits<V>::Pointee;
        if (value.isNullish()) {
            slot.reset();
            return;
        }
        if (!slot) {
            if constexpr (std::is_default_constructible_v<R>) {
                slot = std::make_shared<R>();
            } else {
                throw FieldError("a nested record that cannot be made without arguments");
            }
        }
        fillRecord(*slot, value);
    } else {
        FieldTraits<V>::set(slot, value);
    }
}

template <class V> std::type_index declaredType()
{
    if constexpr (requires { typename FieldTraits<V>::Pointee; }) {
        return typeid(typename FieldTraits<V>::Pointee);
    } else {
        return typeid(V);
    }
}

/// A field of class T holding a V, reached through read and write (either may be empty).
template <class T, class V>
Field makeField(std::string name, bool isProperty, std::function<V(const T&)> read, std::function<void(T&, V)> write)
{
    Field field;
    field.name = std::move(name);
    field.type = FieldTraits<V>::type;
    field.cppType = declaredType<V>();
    field.isProperty = isProperty;
    if (read) {
        field.getter = [read](const Reflected& self) { return toFieldValue<V>(read(instanceOf<T>(self))); };
    }
    if (write) {
        field.setter = [read, write](Reflected& self, const Value& value) {
            auto& typed = instanceOf<T>(self);
            // A nested record is filled in place when there is one.
            V slot = read ? read(typed) : V{};
            fromFieldValue(slot, value);
            write(typed, std::move(slot));
        };
    }
    if constexpr (RecordSlot<V>) {
        using R = typename FieldTraits<V>::Pointee;
        field.recordTable = &FieldTable::of<R>;
        if (read) {
            field.recordGetter
                = [read](const Reflected& self) -> std::shared_ptr<Reflected> { return read(instanceOf<T>(self)); };
        }
        if (write) {
            field.recordSetter = [write](Reflected& self, const std::shared_ptr<Reflected>& record) {
                auto typed = std::dynamic_pointer_cast<R>(record);
                if (record && !typed) {
                    return false;
                }
                write(instanceOf<T>(self), std::move(typed));
                return true;
            };
        }
    }
    if constexpr (ObjectSlot<V>) {
        if (read) {
            field.objectGetter
                = [read](const Reflected& self) { return FieldTraits<V>::getObject(read(instanceOf<T>(self))); };
        }
        if (write) {
            field.objectSetter = [write](Reflected& self, const std::shared_ptr<quor::Object>& object) {
                V slot{};
                if (!FieldTraits<V>::setObject(slot, object)) {
                    return false;
                }
                write(instanceOf<T>(self), std::move(slot));
                return true;
            };
        }
    }
    return field;
}

template <class T, class V> Field memberField(std::string name, V T::*member)
{
    auto field = makeField<T, V>(
        std::move(name), false, [member](const T& self) { return self.*member; },
        [member](T& self, V value) { self.*member = std::move(value); });
    // Called only by readers that hold the table of the instance's own class, so the class is
    // known; the checked cast and the copy of the other setters cost more than the store itself.
    if constexpr (std::is_same_v<V, std::string>) {
        field.textSetter = [member](Reflected& self, std::string_view text) { static_cast<T&>(self).*member = text; };
    }
    if constexpr (!RecordSlot<V> && !ObjectSlot<V>) {
        field.memberSetter = [member](Reflected& self, const Value& value) {
            FieldTraits<V>::set(static_cast<T&>(self).*member, value);
        };
    }
    return field;
}

} // namespace quor::serial::detail

namespace quor::serial {

template <class T> const FieldTable& FieldTable::of()
{
    static_assert(std::is_base_of_v<Reflected, T>, "a class with a field table derives from Reflected");
    static const FieldTable table = [] {
        FieldTable built(typeid(T));
        FieldTableBuilder<T>(built).build();
        return built;
    }();
    return table;
}

template <class T> void FieldTableBuilder<T>::build()
{
    namespace bd = boost::describe;
    using Bases = bd::describe_bases<T, bd::mod_public>;
    boost::mp11::mp_for_each<Bases>([this](auto base) { inherit<typename decltype(base)::type>(false); });
    boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_public>>(
        [this](auto member) { _table.add(detail::memberField(member.name, member.pointer)); });
    boost::mp11::mp_for_each<Bases>([this](auto base) { inherit<typename decltype(base)::type>(true); });
    if constexpr (requires(FieldTableBuilder<T> & builder) { T::describeFields(builder); }) {
        T::describeFields(*this);
    }
}

template <class T> template <class B> void FieldTableBuilder<T>::inherit(bool properties)
{
    for (const auto& field : FieldTable::of<B>().fields()) {
        if (field.isProperty == properties) {
            _table.add(field);
        }
    }
}

template <class T>
template <class R, class A>
FieldTableBuilder<T>& FieldTableBuilder<T>::property(std::string name, R (T::*getter)() const, void (T::*setter)(A))
{
    using V = std::decay_t<R>;
    _table.add(detail::makeField<T, V>(
        std::move(name), true, [getter](const T& self) -> V { return (self.*getter)(); },
        [setter](T& self, V value) { (self.*setter)(std::move(value)); }));
    return *this;
}

template <class T>
template <class R>
FieldTableBuilder<T>& FieldTableBuilder<T>::readOnly(std::string name, R (T::*getter)() const)
{
    using V = std::decay_t<R>;
    _table.add(
        detail::makeField<T, V>(std::move(name), true, [getter](const T& self) -> V { return (self.*getter)(); }, {}));
    return *this;
}

template <class T>
template <class A>
FieldTableBuilder<T>& FieldTableBuilder<T>::writeOnly(std::string name, void (T::*setter)(A))
{
    using V = std::decay_t<A>;
    _table.add(detail::makeField<T, V>(
        std::move(name), true, {}, [setter](T& self, V value) { (self.*setter)(std::move(value)); }));
    return *this;
}

template <class T> FieldTableBuilder<T>& FieldTableBuilder<T>::transient(std::string_view name)
{
    _table.markTransient(name);
    return *this;
}

} // namespace quor::serial
