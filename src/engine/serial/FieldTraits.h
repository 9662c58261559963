#pragma once

#include "engine/runtime/Object.h"
#include "engine/serial/Errors.h"
#include "engine/serial/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace quor::serial {

class FieldTable;

/// Base of every class that publishes a field table: records, definitions, components.
/// QUOR_FIELDS implements fieldTable() for the class that declares it, so a base sees the
/// table of the most derived class.
class Reflected {
public:
    virtual ~Reflected() = default;
    virtual const FieldTable& fieldTable() const = 0;
};

/// The declared type of a field, which says how a Value becomes the field's value.
enum class FieldType {
    Int32,
    UInt32,
    Double,
    Bool,
    String,
    /// std::optional<std::string>: null stays distinct from the empty text.
    OptionalString,
    /// std::shared_ptr<Array>: a list, kept by reference.
    Array,
    /// Value: anything, unconverted.
    Untyped,
    /// std::shared_ptr<R> of a class R with a field table of its own.
    Record,
    /// std::shared_ptr<X> of a quor::Object (a widget or a loaded item): a layout slot.
    Object,
    /// A type of a higher room, converted by its own FieldTraits.
    Custom,
};

/// How values of the C++ type T travel as Values. Specialise it for a type of your own with
///     static constexpr FieldType type;               // usually FieldType::Custom
///     static Value get(const T& field);
///     static void set(T& field, const Value& value); // throws FieldError when it cannot
/// and, for a slot that holds an object, also
///     static std::shared_ptr<quor::Object> getObject(const T& field);
///     static bool setObject(T& field, const std::shared_ptr<quor::Object>& object);
/// Record types (shared_ptr of a Reflected class) declare only type and Pointee: their
/// conversion goes through the nested class's field table.
template <class T, class Enable = void> struct FieldTraits;

template <> struct FieldTraits<std::int32_t> {
    static constexpr FieldType type = FieldType::Int32;
    static Value get(std::int32_t field) { return Value(field); }
    static void set(std::int32_t& field, const Value& value) { field = value.toInt32(); }
};

template <> struct FieldTraits<std::uint32_t> {
    static constexpr FieldType type = FieldType::UInt32;
    static Value get(std::uint32_t field) { return Value(field); }
    static void set(std::uint32_t& field, const Value& value) { field = value.toUInt32(); }
};

template <> struct FieldTraits<double> {
    static constexpr FieldType type = FieldType::Double;
    static Value get(double field) { return Value(field); }
    static void set(double& field, const Value& value) { field = value.toNumber(); }
};

template <> struct FieldTraits<bool> {
    static constexpr FieldType type = FieldType::Bool;
    static Value get(bool field) { return Value(field); }
    static void set(bool& field, const Value& value) { field = value.toBool(); }
};

template <> struct FieldTraits<std::string> {
    static constexpr FieldType type = FieldType::String;
    static Value get(const std::string& field) { return Value(field); }
    static void set(std::string& field, const Value& value) { field = value.toText(); }
};

template <> struct FieldTraits<std::optional<std::string>> {
    static constexpr FieldType type = FieldType::OptionalString;
    static Value get(const std::optional<std::string>& field) { return field ? Value(*field) : Value(nullptr); }
    static void set(std::optional<std::string>& field, const Value& value)
    {
        if (value.isNullish()) {
            field.reset();
            return;
        }
        field = value.toText();
    }
};

template <> struct FieldTraits<std::shared_ptr<Array>> {
    static constexpr FieldType type = FieldType::Array;
    static Value get(const std::shared_ptr<Array>& field) { return field ? Value(field) : Value(nullptr); }
    static void set(std::shared_ptr<Array>& field, const Value& value)
    {
        if (value.isNullish()) {
            field.reset();
            return;
        }
        if (!value.isArray()) {
            throw FieldError("a list was expected, not " + value.toText());
        }
        field = value.arrayRef();
    }
};

template <> struct FieldTraits<Value> {
    static constexpr FieldType type = FieldType::Untyped;
    static Value get(const Value& field) { return field; }
    static void set(Value& field, const Value& value) { field = value; }
};

template <class R>
struct FieldTraits<std::shared_ptr<R>,
    std::enable_if_t<std::is_base_of_v<Reflected, R> && !std::is_base_of_v<quor::Object, R>>> {
    static constexpr FieldType type = FieldType::Record;
    using Pointee = R;
};

template <class X> struct FieldTraits<std::shared_ptr<X>, std::enable_if_t<std::is_base_of_v<quor::Object, X>>> {
    static constexpr FieldType type = FieldType::Object;
    using Pointee = X;
    static Value get(const std::shared_ptr<X>& field) { return field ? Value() : Value(nullptr); }
    static void set(std::shared_ptr<X>& field, const Value& value)
    {
        if (!value.isNullish()) {
            throw FieldError("an object slot takes an object, not " + value.toText());
        }
        field.reset();
    }
    static std::shared_ptr<quor::Object> getObject(const std::shared_ptr<X>& field) { return field; }
    static bool setObject(std::shared_ptr<X>& field, const std::shared_ptr<quor::Object>& object)
    {
        if (!object) {
            field.reset();
            return true;
        }
        auto typed = std::dynamic_pointer_cast<X>(object);
        if (!typed) {
            return false;
        }
        field = std::move(typed);
        return true;
    }
};

} // namespace quor::serial
