/*
 * Adds to the counters of a CountMap and carries count and flag maps to and from record objects.
 * Reading is lenient about single values, which are converted to a number or flag, but strict
 * about shape: a list or object in place of a value throws. A map is replaced whole and only after
 * every entry was read.
 */
#include "solitaire/model/submodels/CountMaps.h"

#include "engine/serial/Errors.h"

namespace quor::solitaire {

void CountMap::add(const std::string& key, std::int32_t amount)
{
    // Summing as doubles keeps a full counter from overflowing an int, which would be undefined;
    // the result is brought back to 32 bits.
    counts[key] = serial::toInt32(static_cast<double>(get(key)) + amount);
}

} // namespace quor::solitaire

namespace quor::serial {

namespace {
const Object& objectOrThrow(const Value& value)
{
    if (!value.isObject()) {
        throw FieldError("a map was expected, not " + value.toText());
    }
    return value.asObject();
}

bool isPlain(const Value& value)
{
    return value.isNullish() || value.isBool() || value.isNumber() || value.isString();
}
} // namespace

Value FieldTraits<solitaire::CountMap>::get(const solitaire::CountMap& field)
{
    auto object = Value::object();
    for (const auto& [key, count] : field.counts) {
        object.asObject().set(key, count);
    }
    return object;
}

void FieldTraits<solitaire::CountMap>::set(solitaire::CountMap& field, const Value& value)
{
    // Null keeps the held counts, whereas an empty object clears them.
    if (value.isNullish()) {
        return;
    }
    std::map<std::string, std::int32_t> counts;
    for (const auto& [key, count] : objectOrThrow(value).members) {
        if (!isPlain(count)) {
            throw FieldError("a count was expected for " + key);
        }
        counts[key] = count.toInt32();
    }
    // Keys that the received object lacks are gone afterwards; nothing is merged.
    field.counts = std::move(counts);
}

Value FieldTraits<solitaire::FlagMap>::get(const solitaire::FlagMap& field)
{
    auto object = Value::object();
    for (const auto& [key, flag] : field.flags) {
        object.asObject().set(key, flag);
    }
    return object;
}

void FieldTraits<solitaire::FlagMap>::set(solitaire::FlagMap& field, const Value& value)
{
    if (value.isNullish()) {
        return;
    }
    std::map<std::string, bool> flags;
    for (const auto& [key, flag] : objectOrThrow(value).members) {
        if (!isPlain(flag)) {
            throw FieldError("a flag was expected for " + key);
        }
        // Any plain value is converted, not just true and false.
        flags[key] = flag.toBool();
    }
    field.flags = std::move(flags);
}

} // namespace quor::serial
