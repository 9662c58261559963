#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace quor::serial {

class Value;

/// An object of named members in their own order, as JSON and AMF3 give them.
/// className is empty for an anonymous object, or the registered alias of a typed one.
/// The first sealedCount members are the sealed members of its AMF3 traits and the rest its
/// dynamic members; an object that is not dynamic has only sealed members, whatever sealedCount says.
struct Object {
    std::string className;
    bool dynamic = true;
    std::vector<std::pair<std::string, Value>> members;
    std::size_t sealedCount = 0;

    const Value* find(const std::string& key) const;
    Value* find(const std::string& key);
    /// Sets a member, keeping its place when it exists and appending it otherwise.
    void set(const std::string& key, Value value);
    bool erase(const std::string& key);
};

using Array = std::vector<Value>;

/// An AMF3 array: its dense part and its named part.
struct MixedArray {
    Array dense;
    std::vector<std::pair<std::string, Value>> named;
};

struct ByteArray {
    std::vector<std::uint8_t> bytes;
};

/// An XML document kept as text. legacy is the older document type of AMF3.
struct XmlText {
    std::string text;
    bool legacy = false;
};

/// A typed vector of AMF3: of int, uint, double or objects of one class.
struct TypedVector {
    enum class Kind { Int, UInt, Double, Object };
    Kind kind = Kind::Object;
    bool fixed = false;
    std::string typeName;
    Array items;
};

struct Dictionary {
    bool weakKeys = false;
    std::vector<std::pair<Value, Value>> entries;
};

struct Date {
    double ms = 0;
    bool operator==(const Date&) const = default;
};

struct Undefined {
    bool operator==(const Undefined&) const = default;
};
struct Null {
    bool operator==(const Null&) const = default;
};

/// A dynamic value of the game's records: what JSON, XML attributes and AMF3 carry.
/// Arrays, objects and the other compound kinds are shared references, as in the runtime whose
/// records these are: copying a Value copies the reference, and identity can be compared.
class Value {
public:
    using Storage = std::variant<Undefined, Null, bool, std::int32_t, double, std::string, std::shared_ptr<Array>,
        std::shared_ptr<Object>, std::shared_ptr<MixedArray>, std::shared_ptr<ByteArray>, std::shared_ptr<XmlText>,
        std::shared_ptr<TypedVector>, std::shared_ptr<Dictionary>, Date>;

    Value() = default;
    Value(Null) : _v(Null{}) { }
    Value(std::nullptr_t) : _v(Null{}) { }
    Value(bool b) : _v(b) { }
    Value(int i) : _v(static_cast<std::int32_t>(i)) { }
    Value(std::uint32_t u);
    Value(std::int64_t i);
    Value(double d) : _v(d) { }
    Value(const char* s) : _v(std::string(s)) { }
    Value(std::string s) : _v(std::move(s)) { }
    Value(std::shared_ptr<Array> a) : _v(std::move(a)) { }
    Value(std::shared_ptr<Object> o) : _v(std::move(o)) { }
    Value(std::shared_ptr<MixedArray> a) : _v(std::move(a)) { }
    Value(std::shared_ptr<ByteArray> b) : _v(std::move(b)) { }
    Value(std::shared_ptr<XmlText> x) : _v(std::move(x)) { }
    Value(std::shared_ptr<TypedVector> v) : _v(std::move(v)) { }
    Value(std::shared_ptr<Dictionary> d) : _v(std::move(d)) { }
    Value(Date d) : _v(d) { }

    static Value array(Array items = {});
    static Value object(std::string className = {});

    bool isUndefined() const { return std::holds_alternative<Undefined>(_v); }
    bool isNull() const { return std::holds_alternative<Null>(_v); }
    /// Null or undefined.
    bool isNullish() const { return isUndefined() || isNull(); }
    bool isBool() const { return std::holds_alternative<bool>(_v); }
    bool isInt() const { return std::holds_alternative<std::int32_t>(_v); }
    bool isDouble() const { return std::holds_alternative<double>(_v); }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isString() const { return std::holds_alternative<std::string>(_v); }
    bool isArray() const { return std::holds_alternative<std::shared_ptr<Array>>(_v); }
    bool isObject() const { return std::holds_alternative<std::shared_ptr<Object>>(_v); }

    template <class T> bool is() const { return std::holds_alternative<T>(_v); }
    template <class T> const T* getIf() const { return std::get_if<T>(&_v); }

    /// The value as the runtime's number conversion reads it: numbers as they are, booleans 1 or 0,
    /// texts as decimal or "0x" hexadecimal (blank gives 0, anything else not-a-number), null 0,
    /// dates their milliseconds, undefined and compound values not-a-number.
    double toNumber() const;
    /// Cut toward zero and wrapped to 32 bits; not-a-number and infinities give 0.
    std::int32_t toInt32() const;
    std::uint32_t toUInt32() const;
    /// Falsy: false, 0, not-a-number, the empty text, null and undefined.
    bool toBool() const;
    /// The runtime's text form: numbers shortest, "true"/"false", "null", "undefined",
    /// arrays joined by ",", objects "[object Object]".
    std::string toText() const;

    const std::string& asString() const { return std::get<std::string>(_v); }
    bool asBool() const { return std::get<bool>(_v); }
    Array& asArray() const { return *std::get<std::shared_ptr<Array>>(_v); }
    Object& asObject() const { return *std::get<std::shared_ptr<Object>>(_v); }
    const std::shared_ptr<Array>& arrayRef() const { return std::get<std::shared_ptr<Array>>(_v); }
    const std::shared_ptr<Object>& objectRef() const { return std::get<std::shared_ptr<Object>>(_v); }

    /// A member of an object, or undefined.
    Value get(const std::string& key) const;
    /// An element of an array, or undefined.
    Value at(std::size_t index) const;

    /// Identity for compound values, equality for scalars (an int and an equal double are equal).
    bool same(const Value& other) const;
    /// Loose equality: scalars after conversion to a common kind ("1" == 1), compounds by identity.
    bool looselyEquals(const Value& other) const;

    const Storage& storage() const { return _v; }
    Storage& storage() { return _v; }

private:
    Storage _v;
};

/// The shortest decimal text that reads back as the same double; integers without a point.
std::string numberToText(double value);
/// Reads a decimal or "0x" text as the runtime does; see Value::toNumber.
double textToNumber(const std::string& text);
/// Wraps a double to 32 bits as the runtime's int conversion does.
std::int32_t toInt32(double value);

} // namespace quor::serial
