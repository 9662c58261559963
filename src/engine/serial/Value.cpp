/*
 * Implements a dynamic value: conversion to number, truth and text, lookup of members and
 * elements, and two kinds of equality. Conversions test the variant's alternatives in turn, and
 * toInt32 and loose equality build on toNumber. The text of nested arrays passes back and forth
 * between toText and Joiner, which remembers the arrays it is inside. A lookup that finds nothing
 * gives undefined instead of failing. Compound values are compared by the address of their shared
 * body, so copies of one reference count as the same value.
 */
#include "engine/serial/Value.h"

#include "engine/serial/DateText.h"

#include <cmath>
#include <limits>
#include <unordered_set>

namespace quor::serial {

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
/// Arrays inside arrays deeper than this join as empty text, as a cycle does.
constexpr int maxJoinDepth = 64;

template <class T> const void* addressOf(const Value::Storage& storage)
{
    const auto* held = std::get_if<std::shared_ptr<T>>(&storage);
    return held ? held->get() : nullptr;
}

/// The address of a compound value's shared body, or null for a scalar.
const void* compoundAddress(const Value& value)
{
    const auto& s = value.storage();
    // The variant holds one alternative, so at most one of these addresses is not null. Every
    // shared kind of Storage has to be listed: same() would fall through to its final true for two
    // different bodies of a kind left out.
    for (const void* address : {addressOf<Array>(s), addressOf<Object>(s), addressOf<MixedArray>(s),
             addressOf<ByteArray>(s), addressOf<XmlText>(s), addressOf<TypedVector>(s), addressOf<Dictionary>(s)}) {
        if (address) {
            return address;
        }
    }
    return nullptr;
}

class Joiner {
public:
    std::string text(const Value& value);

private:
    std::string join(const Value& owner, const Array& items);

    // Addresses of the arrays being joined at the moment, outermost to current, so its size is
    // also the nesting depth.
    std::unordered_set<const void*> _open;
};

std::string Joiner::join(const Value& owner, const Array& items)
{
    const void* address = compoundAddress(owner);
    // An array that contains itself joins as empty text where it recurs.
    if (_open.contains(address) || _open.size() >= maxJoinDepth) {
        return {};
    }
    _open.insert(address);
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            joined += ',';
        }
        // A null or undefined item keeps its comma but adds no text: [1, null, 3] gives "1,,3".
        if (!items[i].isNullish()) {
            joined += text(items[i]);
        }
    }
    // Only arrays still being joined count as a cycle, so one array held twice side by side is
    // written out both times.
    _open.erase(address);
    return joined;
}

std::string Joiner::text(const Value& value)
{
    if (value.isArray()) {
        return join(value, value.asArray());
    }
    if (const auto* mixed = value.getIf<std::shared_ptr<MixedArray>>()) {
        return join(value, (*mixed)->dense);
    }
    if (const auto* vector = value.getIf<std::shared_ptr<TypedVector>>()) {
        return join(value, (*vector)->items);
    }
    // toText hands arrays, mixed arrays and typed vectors to a Joiner, so all three must be caught
    // above; otherwise the two methods would call each other without end.
    return value.toText();
}

bool isScalar(const Value& value)
{
    return value.isNullish() || value.isBool() || value.isNumber() || value.isString() || value.is<Date>();
}

} // namespace

const Value* Object::find(const std::string& key) const
{
    for (const auto& [name, value] : members) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

// The pointer leads into members, so appending or erasing a member can leave it dangling.
Value* Object::find(const std::string& key)
{
    for (auto& [name, value] : members) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

void Object::set(const std::string& key, Value value)
{
    if (auto* existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    // Appending puts the new member behind the sealed ones, so sealedCount needs no change.
    members.emplace_back(key, std::move(value));
}

bool Object::erase(const std::string& key)
{
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].first == key) {
            members.erase(members.begin() + static_cast<std::ptrdiff_t>(i));
            // Keeps the border between sealed and dynamic members in place: with a, b, c and a
            // sealedCount of 2, erasing a leaves 1, so b stays sealed and c stays dynamic.
            if (i < sealedCount) {
                --sealedCount;
            }
            return true;
        }
    }
    return false;
}

Value::Value(std::uint32_t u)
{
    // 2147483647 is still held as an int; 2147483648 no longer fits and becomes a double.
    if (u <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
        _v = static_cast<std::int32_t>(u);
    } else {
        _v = static_cast<double>(u);
    }
}

Value::Value(std::int64_t i)
{
    if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max()) {
        _v = static_cast<std::int32_t>(i);
    } else {
        // Beyond 2^53 a double cannot hold every integer, so the value may be rounded here.
        _v = static_cast<double>(i);
    }
}

Value Value::array(Array items)
{
    return Value(std::make_shared<Array>(std::move(items)));
}

Value Value::object(std::string className)
{
    auto object = std::make_shared<Object>();
    object->className = std::move(className);
    return Value(std::move(object));
}

double Value::toNumber() const
{
    if (const auto* i = getIf<std::int32_t>()) {
        return *i;
    }
    if (const auto* d = getIf<double>()) {
        return *d;
    }
    if (const auto* b = getIf<bool>()) {
        return *b ? 1 : 0;
    }
    if (const auto* s = getIf<std::string>()) {
        return textToNumber(*s);
    }
    if (const auto* date = getIf<Date>()) {
        return date->ms;
    }
    return isNull() ? 0 : notANumber;
}

std::int32_t Value::toInt32() const
{
    if (const auto* i = getIf<std::int32_t>()) {
        return *i;
    }
    // The qualified name reaches the free function, which the member of the same name hides.
    return serial::toInt32(toNumber());
}

std::uint32_t Value::toUInt32() const
{
    // The cast brings back the upper half of the range: 4294967295 held as a double wraps to -1
    // and returns as 4294967295.
    return static_cast<std::uint32_t>(toInt32());
}

bool Value::toBool() const
{
    if (const auto* b = getIf<bool>()) {
        return *b;
    }
    if (const auto* i = getIf<std::int32_t>()) {
        return *i != 0;
    }
    if (const auto* d = getIf<double>()) {
        return *d != 0 && !std::isnan(*d);
    }
    if (const auto* s = getIf<std::string>()) {
        return !s->empty();
    }
    // Dates and compound values are true, even an empty array.
    return !isNullish();
}

std::string Value::toText() const
{
    if (isUndefined()) {
        return "undefined";
    }
    if (isNull()) {
        return "null";
    }
    if (const auto* b = getIf<bool>()) {
        return *b ? "true" : "false";
    }
    if (isNumber()) {
        return numberToText(toNumber());
    }
    if (const auto* s = getIf<std::string>()) {
        return *s;
    }
    if (const auto* date = getIf<Date>()) {
        return dateToText(date->ms);
    }
    if (const auto* bytes = getIf<std::shared_ptr<ByteArray>>()) {
        return std::string((*bytes)->bytes.begin(), (*bytes)->bytes.end());
    }
    if (const auto* xml = getIf<std::shared_ptr<XmlText>>()) {
        return (*xml)->text;
    }
    if (isObject() || is<std::shared_ptr<Dictionary>>()) {
        return "[object Object]";
    }
    return Joiner().text(*this);
}

Value Value::get(const std::string& key) const
{
    if (isObject()) {
        const auto* member = asObject().find(key);
        return member ? *member : Value();
    }
    if (const auto* mixed = getIf<std::shared_ptr<MixedArray>>()) {
        for (const auto& [name, value] : (*mixed)->named) {
            if (name == key) {
                return value;
            }
        }
    }
    return {};
}

Value Value::at(std::size_t index) const
{
    const Array* items = nullptr;
    if (isArray()) {
        items = &asArray();
    } else if (const auto* mixed = getIf<std::shared_ptr<MixedArray>>()) {
        items = &(*mixed)->dense;
    } else if (const auto* vector = getIf<std::shared_ptr<TypedVector>>()) {
        items = &(*vector)->items;
    }
    if (!items || index >= items->size()) {
        return {};
    }
    return (*items)[index];
}

bool Value::same(const Value& other) const
{
    // Must come before the index test, because 1 and 1.0 are different alternatives. Not-a-number
    // is not the same as itself.
    if (isNumber() && other.isNumber()) {
        return toNumber() == other.toNumber();
    }
    if (_v.index() != other._v.index()) {
        return false;
    }
    if (const void* address = compoundAddress(*this)) {
        return address == compoundAddress(other);
    }
    if (isString()) {
        return asString() == other.asString();
    }
    if (isBool()) {
        return asBool() == other.asBool();
    }
    if (const auto* date = getIf<Date>()) {
        return date->ms == other.getIf<Date>()->ms;
    }
    // Only undefined and null get this far, and neither has content to compare.
    return true;
}

bool Value::looselyEquals(const Value& other) const
{
    // Settled before any conversion: null reads as 0 in toNumber, yet it must not equal 0.
    if (isNullish() || other.isNullish()) {
        return isNullish() && other.isNullish();
    }
    if (isString() && other.isString()) {
        return asString() == other.asString();
    }
    if (isScalar(*this) && isScalar(other)) {
        return toNumber() == other.toNumber();
    }
    // A compound value and a scalar hold different alternatives, so they are unequal here: an
    // array holding 1 does not equal "1".
    return same(other);
}

} // namespace quor::serial
