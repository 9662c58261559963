/*
 * Reads and writes the compound fields of the game record: number pairs, fixed pairs, maps keyed
 * by move id, and card flags nested by player and deck. BlobValues holds the strict rules for
 * single values, and the small helpers below it turn a broken rule into a FieldError. The set()
 * methods build their result apart from the field and assign it last, so a record that throws
 * halfway leaves that field as it was. The get() methods write the same shapes back.
 */
#include "solitaire/model/submodels/BlobFieldTraits.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace quor::solitaire {

namespace {
// Both 32-bit limits have an exact double value, so the comparisons in isInt() are not blurred by
// rounding.
constexpr double INT_MIN_VALUE = std::numeric_limits<std::int32_t>::min();
constexpr double INT_MAX_VALUE = std::numeric_limits<std::int32_t>::max();
} // namespace

bool BlobValues::isInt(const serial::Value& value)
{
    if (value.isInt()) {
        return true;
    }
    if (!value.isDouble()) {
        return false;
    }
    const double number = *value.getIf<double>();
    // A double counts as an integer when it has no fraction and fits: 3.0 passes, while 3.5,
    // 2147483648.0 and NaN do not.
    return std::isfinite(number) && std::trunc(number) == number && number >= INT_MIN_VALUE && number <= INT_MAX_VALUE;
}

std::int32_t BlobValues::toInt(const serial::Value& value)
{
    if (!isInt(value)) {
        throw serial::FieldError("a whole number was expected, not " + value.toText());
    }
    return value.toInt32();
}

std::int32_t BlobValues::add(std::int32_t a, std::int32_t b)
{
    // The sum is formed as a double, which holds any sum of two 32-bit integers exactly, because
    // signed overflow in int would be undefined. 2147483647 + 1 wraps to -2147483648.
    return serial::toInt32(static_cast<double>(a) + static_cast<double>(b));
}

// The whole text must be used up: "12" and "-3" pass, while "12x", " 12", "+12" and a number
// beyond 32 bits fail. Read out only after true, since "12x" leaves 12 in it.
bool BlobValues::parseKey(const std::string& text, std::int32_t& out)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end && !text.empty();
}

std::string BlobValues::keyText(std::int32_t key)
{
    return std::to_string(key);
}

// The pointer leads into the given value, so it is good only while that value lives unchanged.
const serial::Array* BlobValues::tuple(const serial::Value& value, std::size_t count)
{
    if (!value.isArray() || value.asArray().size() != count) {
        return nullptr;
    }
    return &value.asArray();
}

} // namespace quor::solitaire

namespace quor::serial {

using solitaire::BlobValues;

namespace {
const Array& listOf(const Value& value)
{
    if (!value.isArray()) {
        throw FieldError("a list was expected, not " + value.toText());
    }
    return value.asArray();
}

const Object& objectOf(const Value& value)
{
    if (!value.isObject()) {
        throw FieldError("an object was expected, not " + value.toText());
    }
    return value.asObject();
}

// Numbers are refused here, so a 0 or 1 in place of a flag fails the whole field.
bool flagOf(const Value& value)
{
    if (!value.isBool()) {
        throw FieldError("true or false was expected, not " + value.toText());
    }
    return value.asBool();
}

std::int32_t keyOf(const std::string& text)
{
    std::int32_t key = 0;
    if (!BlobValues::parseKey(text, key)) {
        throw FieldError("a numbered key was expected, not " + text);
    }
    return key;
}

// Checks the length before reading, so a pair with one or three entries throws instead of being
// padded or cut. What read() throws for a single entry passes through to the caller.
template <class T, std::size_t N, class Read> std::array<T, N> fixedOf(const Value& value, Read read)
{
    const auto* items = BlobValues::tuple(value, N);
    if (!items) {
        throw FieldError("a list of " + std::to_string(N) + " was expected, not " + value.toText());
    }
    std::array<T, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = read((*items)[i]);
    }
    return out;
}

// Appends without looking for an equal key, which holds because map keys are unique and write()
// gives each its own text. Members follow the map's order: move id 2 comes before 10, although
// "10" sorts first as text.
template <class M, class Write> Value objectFrom(const M& map, Write write)
{
    auto out = Value::object();
    auto& members = out.asObject().members;
    members.reserve(map.size());
    for (const auto& [key, value] : map) {
        members.emplace_back(write(key), Value(value));
    }
    return out;
}
} // namespace

Value FieldTraits<solitaire::IntPairs>::get(const solitaire::IntPairs& field)
{
    auto out = Value::array();
    auto& items = out.asArray();
    items.reserve(field.size());
    for (const auto& pair : field) {
        items.push_back(Value::array({pair[0], pair[1]}));
    }
    return out;
}

void FieldTraits<solitaire::IntPairs>::set(solitaire::IntPairs& field, const Value& value)
{
    solitaire::IntPairs read;
    for (const auto& item : listOf(value)) {
        // One bad pair rejects the list; the pairs read before it are dropped with the local copy.
        read.push_back(fixedOf<std::int32_t, 2>(item, BlobValues::toInt));
    }
    field = std::move(read);
}

Value FieldTraits<solitaire::TwoInts>::get(const solitaire::TwoInts& field)
{
    return Value::array({field[0], field[1]});
}

void FieldTraits<solitaire::TwoInts>::set(solitaire::TwoInts& field, const Value& value)
{
    // fixedOf() throws before the assignment happens, so a bad pair leaves both numbers untouched.
    field = fixedOf<std::int32_t, 2>(value, BlobValues::toInt);
}

Value FieldTraits<solitaire::TwoFlags>::get(const solitaire::TwoFlags& field)
{
    return Value::array({field[0], field[1]});
}

void FieldTraits<solitaire::TwoFlags>::set(solitaire::TwoFlags& field, const Value& value)
{
    field = fixedOf<bool, 2>(value, flagOf);
}

Value FieldTraits<solitaire::MoveIntMap>::get(const solitaire::MoveIntMap& field)
{
    return objectFrom(field, BlobValues::keyText);
}

void FieldTraits<solitaire::MoveIntMap>::set(solitaire::MoveIntMap& field, const Value& value)
{
    solitaire::MoveIntMap read;
    for (const auto& [key, item] : objectOf(value).members) {
        // Different texts can name one move id: "7" and "07" both land on 7, and the later member
        // wins.
        read[keyOf(key)] = BlobValues::toInt(item);
    }
    field = std::move(read);
}

Value FieldTraits<solitaire::MoveFlagMap>::get(const solitaire::MoveFlagMap& field)
{
    return objectFrom(field, BlobValues::keyText);
}

void FieldTraits<solitaire::MoveFlagMap>::set(solitaire::MoveFlagMap& field, const Value& value)
{
    solitaire::MoveFlagMap read;
    for (const auto& [key, item] : objectOf(value).members) {
        read[keyOf(key)] = flagOf(item);
    }
    field = std::move(read);
}

Value FieldTraits<solitaire::CardFlags>::get(const solitaire::CardFlags& field)
{
    // Card ids are text already and go out unchanged.
    return objectFrom(field, [](const std::string& key) { return key; });
}

void FieldTraits<solitaire::CardFlags>::set(solitaire::CardFlags& field, const Value& value)
{
    solitaire::CardFlags read;
    for (const auto& [key, item] : objectOf(value).members) {
        read[key] = flagOf(item);
    }
    field = std::move(read);
}

Value FieldTraits<solitaire::CardMarks>::get(const solitaire::CardMarks& field)
{
    auto out = Value::object();
    for (const auto& [player, decks] : field) {
        auto byDeck = Value::object();
        for (const auto& [deck, cards] : decks) {
            // The inner level goes through the CardFlags traits in both directions, so card flags
            // have one format wherever they occur.
            byDeck.asObject().members.emplace_back(deck, FieldTraits<solitaire::CardFlags>::get(cards));
        }
        out.asObject().members.emplace_back(player, byDeck);
    }
    return out;
}

void FieldTraits<solitaire::CardMarks>::set(solitaire::CardMarks& field, const Value& value)
{
    solitaire::CardMarks read;
    for (const auto& [player, decks] : objectOf(value).members) {
        // The entry is made before its decks are read, so a player with an empty object is kept
        // and written out again as an empty object.
        auto& byDeck = read[player];
        for (const auto& [deck, cards] : objectOf(decks).members) {
            FieldTraits<solitaire::CardFlags>::set(byDeck[deck], cards);
        }
    }
    field = std::move(read);
}

} // namespace quor::serial
