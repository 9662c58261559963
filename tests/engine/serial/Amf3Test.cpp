/*
 * Builds trees of values, encodes them to AMF3 bytes, decodes them again and compares the two
 * trees through a canonical text that shows kinds, order and shared bodies. One sample tree feeds
 * the round trip, the truncation test and the mangling test, so a kind added to it is covered by
 * all three. Hand-written hex covers bytes the encoder would not produce, and there a ParseError
 * is expected. Trees that may hold cycles are emptied by hand at the end, because shared pointers
 * cannot free a cycle.
 */
#include "engine/serial/Amf3.h"
#include "engine/serial/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>

using quor::serial::Amf3;
using quor::serial::ParseError;
using quor::serial::Value;
namespace serial = quor::serial;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Bounds of a signed 29-bit integer: 268435455 and -268435456. The tests below use them as the
// last values written as integers; one step further is written as a double.
constexpr int maxInt29 = 0x0FFFFFFF;
constexpr int minInt29 = -0x10000000;

// Takes two digits per byte, so "0a43" gives 0x0a and 0x43. A lone last digit is dropped, an empty
// text gives no bytes, and a pair that does not start with a hex digit makes std::stoi throw.
Bytes fromHex(std::string_view hex)
{
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

// Writes lower-case digits, high half first, so 0xAF becomes "af". Expected texts in the tests
// must be lower case too, since they are compared as strings.
std::string toHex(const Bytes& bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (auto b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 0xf];
    }
    return hex;
}

/// A canonical text of a value's whole structure, kinds included; shared bodies met again
/// print as "@n", so a round trip that loses identity or kind shows as a different text.
class Structure {
public:
    std::string of(const Value& value);

private:
    std::string list(const serial::Array& items);
    std::string members(const std::vector<std::pair<std::string, Value>>& members);
    // Returns true and sets out to "@n" when the body was met before; otherwise records it and
    // leaves out alone.
    bool seen(const void* body, std::string& out);

    // Keyed by address, so the value being printed must stay alive and unchanged while its text is
    // made.
    std::map<const void*, int> _seen;
};

bool Structure::seen(const void* body, std::string& out)
{
    // The size is taken before the insertion, so bodies are numbered 0, 1, 2 in the order they are
    // first met. emplace leaves an existing entry as it is, and its old number is what gets
    // printed.
    const auto [at, added] = _seen.emplace(body, static_cast<int>(_seen.size()));
    if (!added) {
        out = "@" + std::to_string(at->second);
    }
    return !added;
}

std::string Structure::list(const serial::Array& items)
{
    std::string out = "[";
    for (const auto& item : items) {
        out += of(item) + ",";
    }
    return out + "]";
}

std::string Structure::members(const std::vector<std::pair<std::string, Value>>& members)
{
    std::string out = "{";
    for (const auto& [name, member] : members) {
        out += name + ":" + of(member) + ",";
    }
    return out + "}";
}

// Compound kinds are registered through seen before their children are walked, and that ends the
// recursion on cycles: a list that holds only itself prints as "[@0,]".
std::string Structure::of(const Value& value)
{
    const auto& s = value.storage();
    std::string out;
    if (value.isUndefined() || value.isNull() || value.isBool()) {
        return value.toText();
    }
    // The prefixes keep an integer 1 and a double 1 apart, although both have the same number.
    // Without them a round trip that changed the kind would pass unnoticed.
    if (value.isInt()) {
        return "i" + value.toText();
    }
    if (value.isDouble()) {
        return "d" + value.toText();
    }
    if (value.isString()) {
        return "'" + value.asString() + "'";
    }
    // Dates are held by value here, so a repeated date prints its milliseconds again and never
    // becomes "@n".
    if (const auto* date = value.getIf<serial::Date>()) {
        return "date" + serial::numberToText(date->ms);
    }
    if (const auto* array = std::get_if<std::shared_ptr<serial::Array>>(&s)) {
        return seen(array->get(), out) ? out : list(**array);
    }
    if (const auto* object = std::get_if<std::shared_ptr<serial::Object>>(&s)) {
        const auto& o = **object;
        // A sealed object prints its member count instead of sealedCount, so a test may leave that
        // field unset. With two sealed members the text starts "obj<quor.Point,sealed,2>"; a
        // dynamic object prints how many of its members are sealed.
        return seen(&o, out) ? out
                             : "obj<" + o.className + (o.dynamic ? ",dyn," : ",sealed,")
                + std::to_string(o.dynamic ? o.sealedCount : o.members.size()) + ">" + members(o.members);
    }
    if (const auto* mixed = std::get_if<std::shared_ptr<serial::MixedArray>>(&s)) {
        return seen(mixed->get(), out) ? out : "mixed" + members((*mixed)->named) + list((*mixed)->dense);
    }
    if (const auto* bytes = std::get_if<std::shared_ptr<serial::ByteArray>>(&s)) {
        return seen(bytes->get(), out) ? out : "bytes:" + toHex((*bytes)->bytes);
    }
    if (const auto* xml = std::get_if<std::shared_ptr<serial::XmlText>>(&s)) {
        return seen(xml->get(), out) ? out : ((*xml)->legacy ? "xmldoc:" : "xml:") + (*xml)->text;
    }
    if (const auto* vector = std::get_if<std::shared_ptr<serial::TypedVector>>(&s)) {
        const auto& v = **vector;
        return seen(&v, out) ? out
                             : "vec" + std::to_string(static_cast<int>(v.kind)) + (v.fixed ? "f" : "") + "<"
                + v.typeName + ">" + list(v.items);
    }
    // The other kinds have returned by now, so the pointer is used without a check. A kind added
    // to the storage needs its own branch above this line, or a null pointer is dereferenced here.
    const auto& dictionary = **std::get_if<std::shared_ptr<serial::Dictionary>>(&s);
    if (seen(&dictionary, out)) {
        return out;
    }
    out = dictionary.weakKeys ? "weakdict{" : "dict{";
    // Entries are printed in stored order, so two dictionaries with the same pairs in another
    // order give different texts.
    for (const auto& [key, entry] : dictionary.entries) {
        out += of(key) + "=" + of(entry) + ",";
    }
    return out + "}";
}

std::string structure(const Value& value)
{
    // A fresh Structure per call starts the numbering at 0 again, which lets the texts of two
    // separate trees be compared.
    return Structure().of(value);
}

/// Empties every compound value reachable from value, so that cycles a test made are freed.
void dismantle(const Value& value)
{
    // Worklist instead of recursion. A body is emptied on its first visit, so meeting it again
    // adds nothing and cycles end: a list holding itself goes from one pending value to one, then
    // to none.
    std::vector<Value> pending{value};
    // Keeps visited values alive until the walk is over. By then their bodies are empty, so
    // releasing them does not run down a long chain of nested destructors.
    std::vector<Value> held;
    while (!pending.empty()) {
        auto next = std::move(pending.back());
        pending.pop_back();
        if (auto* array = next.getIf<std::shared_ptr<serial::Array>>()) {
            // Children are queued before the clear, because the body may hold the last reference
            // to them.
            pending.insert(pending.end(), (*array)->begin(), (*array)->end());
            (*array)->clear();
        } else if (auto* object = next.getIf<std::shared_ptr<serial::Object>>()) {
            for (auto& member : (*object)->members) {
                pending.push_back(std::move(member.second));
            }
            (*object)->members.clear();
        } else if (auto* mixed = next.getIf<std::shared_ptr<serial::MixedArray>>()) {
            pending.insert(pending.end(), (*mixed)->dense.begin(), (*mixed)->dense.end());
            for (auto& member : (*mixed)->named) {
                pending.push_back(std::move(member.second));
            }
            (*mixed)->dense.clear();
            (*mixed)->named.clear();
        } else if (auto* vector = next.getIf<std::shared_ptr<serial::TypedVector>>()) {
            pending.insert(pending.end(), (*vector)->items.begin(), (*vector)->items.end());
            (*vector)->items.clear();
        } else if (auto* dictionary = next.getIf<std::shared_ptr<serial::Dictionary>>()) {
            // Keys are queued as well as entries, since a dictionary key can itself be an object
            // with children.
            for (auto& [key, entry] : (*dictionary)->entries) {
                pending.push_back(std::move(key));
                pending.push_back(std::move(entry));
            }
            (*dictionary)->entries.clear();
        }
        held.push_back(std::move(next));
    }
}

Value roundTrip(const Value& value)
{
    return Amf3::decode(Amf3::encode(value));
}

// Written by an independent encoder: a sealed object of alias "x.P" with a = b = "hello", a byte
// array and a vector of int.
const char* const independentHex
    = "0a4307782e50036103620b62797465730376060b68656c6c6f060a0c09000268690d050000000001fffffffe";

TEST(Amf3, DecodesTheBytesOfAnIndependentEncoder)
{
    const auto bytes = fromHex(independentHex);
    const auto value = Amf3::decode(bytes);
    ASSERT_TRUE(value.isObject());
    // Refers into the body owned by value, so value has to outlive it.
    const auto& object = value.asObject();
    EXPECT_EQ(object.className, "x.P");
    EXPECT_FALSE(object.dynamic);
    ASSERT_EQ(object.members.size(), 4u);
    EXPECT_EQ(object.members[0].first, "a");
    EXPECT_EQ(object.members[1].first, "b");
    EXPECT_EQ(value.get("a").asString(), "hello");
    EXPECT_EQ(value.get("b").asString(), "hello");

    // The byte array holds "hi" as a text with a two-byte length before it.
    const auto bytesMember = value.get("bytes");
    const auto* byteArray = bytesMember.getIf<std::shared_ptr<serial::ByteArray>>();
    ASSERT_TRUE(byteArray);
    EXPECT_EQ((*byteArray)->bytes, (Bytes{0x00, 0x02, 'h', 'i'}));

    const auto vectorMember = value.get("v");
    const auto* vector = vectorMember.getIf<std::shared_ptr<serial::TypedVector>>();
    ASSERT_TRUE(vector);
    EXPECT_EQ((*vector)->kind, serial::TypedVector::Kind::Int);
    EXPECT_FALSE((*vector)->fixed);
    ASSERT_EQ((*vector)->items.size(), 2u);
    EXPECT_EQ((*vector)->items[0].toInt32(), 1);
    EXPECT_EQ((*vector)->items[1].toInt32(), -2);

    // Our encoder makes the same choices: the same bytes come back, and they read the same.
    EXPECT_EQ(toHex(Amf3::encode(value)), independentHex);
    EXPECT_EQ(structure(roundTrip(value)), structure(value));
}

// The same typed object appears in the outer list, in the object vector and as a dictionary key.
// The round trip therefore also checks references across containers of different kinds.
Value sampleOfEveryKind()
{
    auto typed = Value::object("quor.Point");
    typed.asObject().dynamic = false;
    typed.asObject().members = {{"x", 1}, {"y", 2.5}};

    auto mixedObject = Value::object("quor.Open");
    // An undefined and a null member stand side by side to show that the two stay distinct. With
    // sealedCount at 1 the first member is the sealed one, so the order of this list matters.
    mixedObject.asObject().members = {{"sealed", "s"}, {"extra", Value()}, {"more", nullptr}};
    mixedObject.asObject().sealedCount = 1;

    auto mixed = std::make_shared<serial::MixedArray>();
    mixed->dense = {1, "two"};
    mixed->named = {{"name", "n"}, {"count", 3}};

    auto bytes = std::make_shared<serial::ByteArray>();
    bytes->bytes = {0, 1, 254, 255};

    auto xmlDocument = std::make_shared<serial::XmlText>();
    xmlDocument->text = "<a b=\"1\"/>";
    xmlDocument->legacy = true;
    auto xml = std::make_shared<serial::XmlText>();
    xml->text = "<c/>";

    auto vector = [](serial::TypedVector::Kind kind, serial::Array items, bool fixed, std::string typeName = {}) {
        auto v = std::make_shared<serial::TypedVector>();
        v->kind = kind;
        v->items = std::move(items);
        v->fixed = fixed;
        v->typeName = std::move(typeName);
        return Value(v);
    };

    auto dictionary = std::make_shared<serial::Dictionary>();
    dictionary->weakKeys = true;
    dictionary->entries = {{"key", 1}, {Value(7), "seven"}, {typed, Value::array()}};

    // The round trip must give back this same shape: a sealed object with the single member source
    // that holds the list.
    auto collection = Value::object("flex.messaging.io.ArrayCollection");
    collection.asObject().dynamic = false;
    collection.asObject().members = {{"source", Value::array({1, 2})}};
    collection.asObject().sealedCount = 1;

    // Member b stands before a on purpose of order: the structure text follows stored order, so
    // sorted names would show as a difference.
    auto anonymous = Value::object();
    anonymous.asObject().members = {{"b", true}, {"a", false}};

    // Integers sit on both sides of 2^7, 2^14 and 2^21, where the encoded length grows. The two
    // values just outside 29 bits are given as doubles, because they decode as doubles and an
    // integer here would print as "i" before and "d" after. The lowest 32-bit integer is written
    // as -2147483647 - 1, since 2147483648 does not fit an int literal.
    return Value::array({
        Value(),
        nullptr,
        false,
        true,
        0,
        127,
        128,
        16383,
        16384,
        2097151,
        2097152,
        maxInt29,
        minInt29,
        -1,
        double{maxInt29 + 1},
        double{minInt29 - 1},
        0.5,
        -0.0,
        std::numeric_limits<double>::infinity(),
        1e300,
        "",
        "héllo",
        std::string(200, 'x'),
        Value(xmlDocument),
        Value(xml),
        serial::Date{1.5e12},
        Value::array({1, Value::array()}),
        Value(mixed),
        anonymous,
        typed,
        mixedObject,
        Value(bytes),
        vector(serial::TypedVector::Kind::Int, {-2147483647 - 1, 2147483647}, true),
        vector(serial::TypedVector::Kind::UInt, {0, std::uint32_t{4294967295u}}, false),
        vector(serial::TypedVector::Kind::Double, {0.25, -1e-300}, false),
        vector(serial::TypedVector::Kind::Object, {typed, nullptr}, false, "quor.Point"),
        Value(dictionary),
        collection,
    });
}

TEST(Amf3, RoundTripsEveryKindOfValue)
{
    const auto value = sampleOfEveryKind();
    const auto back = roundTrip(value);
    EXPECT_EQ(structure(back), structure(value));
    // Checked apart with isnan, because NaN compares unequal even to itself.
    EXPECT_TRUE(std::isnan(roundTrip(std::numeric_limits<double>::quiet_NaN()).toNumber()));
}

TEST(Amf3, WritesIntegersWithin29BitsAsIntegersAndOthersAsDoubles)
{
    struct Case {
        Value value;
        const char* hex;
        bool readsAsInteger;
    };
    // The value's own kind decides first: 1.0 goes out as a double although it is whole. For an
    // integer the range decides, so 268435455 stays an integer and 268435456 becomes a double.
    const Case cases[] = {
        {1, "0401", true},
        {127, "047f", true},
        {128, "048100", true},
        {maxInt29, "04bfffffff", true},
        {-1, "04ffffffff", true},
        {minInt29, "04c0808000", true},
        {maxInt29 + 1, "0541b0000000000000", false},
        {1.0, "053ff0000000000000", false},
    };
    for (const auto& [value, hex, readsAsInteger] : cases) {
        EXPECT_EQ(toHex(Amf3::encode(value)), hex) << value.toText();
        const auto back = Amf3::decode(fromHex(hex));
        EXPECT_EQ(back.isInt(), readsAsInteger) << hex;
        // Compares as numbers, because the integer 268435456 comes back as a double and a
        // comparison of kinds would fail.
        EXPECT_EQ(back.toNumber(), value.toNumber()) << hex;
    }
}

TEST(Amf3, SendsRepeatedTextsObjectsAndTraitsByReference)
{
    auto shared = Value::object("quor.Point");
    shared.asObject().dynamic = false;
    shared.asObject().members = {{"x", 1}};
    auto sibling = Value::object("quor.Point");
    sibling.asObject().dynamic = false;
    sibling.asObject().members = {{"x", 2}};
    // A date takes a place in the object table too, so the references after it must count it.
    const auto value = Value::array({serial::Date{5}, "repeat", "repeat", shared, shared, sibling});

    const auto bytes = Amf3::encode(value);
    const std::string text(bytes.begin(), bytes.end());
    // First and last position agree when the text occurs once, but also when it is absent, since
    // both are then npos. The structure comparison at the end shows that the text did arrive.
    EXPECT_EQ(text.find("repeat"), text.rfind("repeat"));
    EXPECT_EQ(text.find("quor.Point"), text.rfind("quor.Point"));

    const auto back = Amf3::decode(bytes);
    // Tests identity, not equal content: places 3 and 4 must share one body, while place 5 shares
    // the class name and member names but is a body of its own.
    EXPECT_TRUE(back.at(3).same(back.at(4)));
    EXPECT_FALSE(back.at(3).same(back.at(5)));
    EXPECT_EQ(back.at(5).asObject().className, "quor.Point");
    EXPECT_EQ(back.at(5).get("x").toInt32(), 2);
    EXPECT_EQ(structure(back), structure(value));
}

TEST(Amf3, DecodesAnObjectThatHoldsItselfAsOneObject)
{
    auto node = Value::object();
    node.asObject().set("name", "loop");
    node.asObject().set("self", node);
    auto list = Value::array();
    // The pushed copy shares the body of list, so the list now owns itself and its count cannot
    // fall to zero.
    list.asArray().push_back(list);

    const auto back = roundTrip(Value::array({node, list}));
    const auto decodedNode = back.at(0);
    EXPECT_TRUE(decodedNode.get("self").same(decodedNode));
    EXPECT_TRUE(back.at(1).at(0).same(back.at(1)));

    // The originals and the decoded copies are separate cycles, so both need emptying. The checks
    // above use EXPECT, which carries on after a failure; an ASSERT would return early and leak
    // them.
    dismantle(Value::array({node, list}));
    dismantle(back);
}

TEST(Amf3, RefusesExternalizableClassesItDoesNotKnow)
{
    // An inline object with inline externalizable traits of class "x.E".
    EXPECT_THROW(Amf3::decode(fromHex("0a0707782e4501")), ParseError);
}

TEST(Amf3, FailsOnEveryTruncationOfAValidMessage)
{
    const auto bytes = Amf3::encode(sampleOfEveryKind());
    // Runs from the empty input up to one byte short of the full message. The full length is left
    // out because it is valid.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(Amf3::decode(prefix), ParseError) << "cut at " << cut;
    }
}

TEST(Amf3, RejectsBadInputWithAnError)
{
    // The "huge" cases claim far more content than the few bytes that follow can supply. The
    // "bytes left over" case shows that decode must use up its whole input; decodeAt is the call
    // that stops after one value.
    const std::pair<const char*, const char*> cases[] = {
        {"huge text length", "06ffffffff"},
        {"huge byte array", "0cffffffff"},
        {"huge dense array", "09ffffffff01"},
        {"huge vector of doubles", "0fffffffff00"},
        {"huge dictionary", "11ffffffff00"},
        {"huge sealed member count", "0afffffff301"},
        {"text reference to nothing", "0602"},
        {"object reference to nothing", "0a02"},
        {"array reference to nothing", "0900"},
        {"traits reference to nothing", "0a05"},
        {"forward reference to the object being read", "0903010902"},
        {"unknown marker", "12"},
        {"bytes left over", "0101"},
        {"empty input", ""},
    };
    for (const auto& [what, hex] : cases) {
        EXPECT_THROW(Amf3::decode(fromHex(hex)), ParseError) << what;
    }
}

TEST(Amf3, RefusesNestingDeeperThanItsLimit)
{
    std::string deep;
    // Built as hex because the encoder refuses such depth itself. Three bytes per level and one at
    // the end make 30,001 bytes.
    for (int i = 0; i < 10'000; ++i) {
        deep += "090301";
    }
    deep += "01";
    EXPECT_THROW(Amf3::decode(fromHex(deep)), ParseError);

    auto value = Value::array();
    // The starting list plus 600 wrappings gives 601 levels, which must exceed the encoder's
    // limit. If that limit is raised, this count has to grow with it.
    for (int i = 0; i < 600; ++i) {
        value = Value::array({value});
    }
    EXPECT_THROW(Amf3::encode(value), serial::EncodeError);
}

TEST(Amf3, StopsTextsThatExpandThroughReferences)
{
    // Round brackets ask for 2,000 copies of one value; braces would make a list of two values.
    // The copies hold 2,000,000 characters, yet encode to under 8,000 bytes because the text is
    // sent once.
    serial::Array items(2'000, Value(std::string(1'000, 'x')));
    const auto bytes = Amf3::encode(Value::array(std::move(items)));
    EXPECT_LT(bytes.size(), 8'000u);
    EXPECT_NO_THROW(Amf3::decode(bytes));
    // Repeats sent by reference count towards the limit too: 100 copies of 1,000 characters
    // already reach 100,000.
    EXPECT_THROW(Amf3::decode(bytes, {.maxTextBytes = 100'000}), ParseError);
}

TEST(Amf3, SurvivesMangledBytes)
{
    const auto valid = Amf3::encode(sampleOfEveryKind());
    // A fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 5'000; ++round) {
        auto bytes = valid;
        // One to four writes per round. Two may hit the same place or write the byte already
        // there, so some rounds still decode.
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i) {
            bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        }
        // A damaged message may decode or raise ParseError; another exception escapes and fails
        // the test. A decoded value is walked in full to touch its bodies, then dismantled, since
        // a changed reference can close a cycle.
        try {
            const auto value = Amf3::decode(bytes);
            EXPECT_FALSE(structure(value).empty());
            dismantle(value);
        } catch (const ParseError&) {
        }
    }
}

TEST(Amf3, ReadsOneValueAtAPosition)
{
    auto bytes = Amf3::encode("first");
    const auto second = Amf3::encode(42);
    bytes.insert(bytes.end(), second.begin(), second.end());
    // decodeAt moves this past the value it read, so the second call starts where the first
    // stopped. Once it equals the size, a further read throws instead of returning an empty value.
    std::size_t position = 0;
    EXPECT_EQ(Amf3::decodeAt(bytes, position).asString(), "first");
    EXPECT_EQ(Amf3::decodeAt(bytes, position).toInt32(), 42);
    EXPECT_EQ(position, bytes.size());
    EXPECT_THROW(Amf3::decodeAt(bytes, position), ParseError);
}

} // namespace
