/*
 * Exercises how records built on ModelParser are filled from loose values or JSON text, written
 * back and compared. The small records below declare their fields through QUOR_FIELDS. Most tests
 * build an input with objectOf, pass it to parse and then check the members, the written JSON or
 * the key list. The defaults are mostly values that no input repeats, so a key that was skipped
 * can be told from one that was filled.
 */
#include "core/model/ModelParser.h"
#include "engine/serial/Errors.h"
#include "engine/serial/Json.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace quor::core {
namespace {

using serial::Value;

// Holds one field of each kind the conversion tests need. The order in the field list matters: the
// test of a failing fill relies on count coming before items and extra coming after it.
class Scores : public ModelParser {
public:
    std::int32_t count = 7;
    std::uint32_t mask = 0;
    double ratio = 0.5;
    std::string name = "none";
    bool active = false;
    std::shared_ptr<serial::Array> items;
    Value extra;
    QUOR_FIELDS(Scores, (), (count, mask, ratio, name, active, items, extra))
};

/// A nested record with a parse override that counts its fills.
class Profile : public ModelParser {
public:
    std::int32_t level = 1;
    std::string nick = "guest";
    QUOR_FIELDS(Profile, (), (level, nick))

    void parse(const Value& data) override
    {
        // The base fill runs first, so a fill that throws is not counted.
        ModelParser::parse(data);
        ++_fills;
    }
    int fills() const { return _fills; }

private:
    int _fills = 0;
};

class Player : public ModelParser {
public:
    std::string id;
    std::shared_ptr<Profile> profile;
    QUOR_FIELDS(Player, (), (id, profile))

    Value payload() const { return _payload; }
    void setPayload(Value payload)
    {
        _payload = std::move(payload);
        ++setterCalls;
    }
    int setterCalls = 0;

    // Adds payload as a key that is read and written through the accessor pair instead of a
    // member. That is how setterCalls can show that a fill went through the setter.
    static void describeFields(serial::FieldTableBuilder<Player>& fields)
    {
        fields.property("payload", &Player::payload, &Player::setPayload);
    }

private:
    Value _payload;
};

class Base : public ModelParser {
public:
    std::int32_t a = 1;
    std::string b = "x";
    QUOR_FIELDS(Base, (), (a, b))
};

class Derived : public Base {
public:
    bool c = true;
    QUOR_FIELDS(Derived, (Base), (c))
};

/// The keys of Base, all declared as texts.
class TextKeys : public ModelParser {
public:
    std::string a = "1";
    std::string b = "x";
    QUOR_FIELDS(TextKeys, (), (a, b))
};

Value objectOf(std::initializer_list<std::pair<const char*, Value>> members)
{
    auto object = Value::object();
    for (const auto& [key, value] : members) {
        object.asObject().set(key, value);
    }
    return object;
}

// Integers drop their fraction and then wrap to 32 bits: 4294967297 is 2^32 + 1 and gives 1,
// 2147483648 is 2^31 and gives the lowest int32, and -1 in the unsigned mask gives 4294967295.
// Text that is no number gives 0 for an integer but NaN for a double. For a bool, a text counts by
// being non-empty, so "false" and "0" are both true, and so are an empty list and an empty object.
TEST(ModelParser, ConvertsEachValueToTheDeclaredTypeAsTheRuntimeDoes)
{
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* key;
        Value value;
        const char* held;
    };
    const Case cases[] = {
        {"count", 3.9, "3"},
        {"count", -3.9, "-3"},
        {"count", "12", "12"},
        {"count", "0x1F", "31"},
        {"count", "abc", "0"},
        {"count", "  ", "0"},
        {"count", true, "1"},
        {"count", 4294967297.0, "1"},
        {"count", 2147483648.0, "-2147483648"},
        {"count", infinity, "0"},
        {"mask", -1, "4294967295"},
        {"mask", "0x10", "16"},
        {"ratio", "2.5", "2.5"},
        {"ratio", "abc", "NaN"},
        {"ratio", false, "0"},
        {"name", 12.5, "12.5"},
        {"name", true, "true"},
        {"name", Value::array({1, "b", 3}), "1,b,3"},
        {"active", "false", "true"},
        {"active", "0", "true"},
        {"active", 0, "false"},
        {"active", std::nan(""), "false"},
        {"active", "", "false"},
        {"active", Value::array(), "true"},
        {"active", Value::object(), "true"},
    };
    for (const auto& c : cases) {
        // A new record for each case keeps one conversion from hiding behind the result of the one
        // before.
        Scores scores;
        scores.parse(objectOf({{c.key, c.value}}));
        EXPECT_EQ(scores.fieldTable().get(scores, c.key).toText(), c.held) << c.key << " from " << c.value.toText();
    }
}

TEST(ModelParser, KeepsListsAndUntypedValuesAsTheObjectsTheyAre)
{
    const auto list = Value::array({1, 2});
    const auto record = objectOf({{"deep", 1}});
    Scores scores;
    scores.parse(objectOf({{"items", list}, {"extra", record}}));
    // Compares pointers, not elements: the record must hold the very array it was given, and a
    // copy with equal contents would fail here.
    EXPECT_EQ(scores.items, list.arrayRef());
    EXPECT_TRUE(scores.extra.same(record));
}

// The fill goes by the declared field order, not by the order of the input. The input lists extra,
// items, count, yet count is already 5 when items throws, and extra, declared last, is still
// undefined.
TEST(ModelParser, AValueThatIsNoListFailsTheFillAfterTheKeysBeforeIt)
{
    Scores scores;
    EXPECT_THROW(scores.parse(objectOf({{"extra", 5}, {"items", "1,2"}, {"count", 5}})), serial::FieldError);
    EXPECT_EQ(scores.count, 5);
    EXPECT_EQ(scores.items, nullptr);
    EXPECT_TRUE(scores.extra.isUndefined());
}

TEST(ModelParser, FillsOnlyThePresentKeysSoLaterFillsAddToEarlierOnes)
{
    Scores scores;
    scores.parse(objectOf({{"count", 3}, {"name", "ana"}, {"unknown", 9}}));
    // A null counts as absent for name, which keeps "ana" from the first fill, while count is
    // overwritten with 4.
    scores.parse(objectOf({{"count", 4}, {"ratio", 2}, {"name", nullptr}, {"extra", "e"}}));
    EXPECT_EQ(scores.count, 4);
    EXPECT_EQ(scores.ratio, 2);
    EXPECT_EQ(scores.name, "ana");
    EXPECT_FALSE(scores.active);

    const auto written = serial::Json::parse(scores.toJson());
    EXPECT_TRUE(written.get("unknown").isUndefined());
    EXPECT_EQ(written.get("count").toInt32(), 4);
    // Writing covers the declared keys whether or not they were filled, and the unknown input key
    // is not carried along.
    EXPECT_EQ(written.asObject().members.size(), scores.keys().size());
}

TEST(ModelParser, IsMadeFromAJsonTextOrKeepsItsDefaultsWhenTheTextIsBroken)
{
    const auto scores = ModelParser::make<Scores>(R"({"count": "0x0A", "name": "bo", "ratio": null})");
    EXPECT_EQ(scores->count, 10);
    EXPECT_EQ(scores->name, "bo");
    EXPECT_EQ(scores->ratio, 0.5);

    Scores broken;
    // The closing brace is missing, so parsing the text throws before a field is touched and count
    // stays 7, not 3.
    EXPECT_THROW(broken.parseJSON(R"({"count": 3)"), serial::ParseError);
    EXPECT_EQ(broken.count, 7);
}

// The first fill has to create the profile, since the pointer starts out null. The second must
// reuse that object, so other holders of the pointer see the change: nick becomes "zed", level
// keeps 4 because null is skipped, and the two fills are counted by Profile's own parse.
TEST(ModelParser, FillsANestedRecordInPlaceThroughItsOwnParseAndCallsSetters)
{
    Player player;
    player.parse(objectOf({{"profile", objectOf({{"level", "4"}})}, {"payload", objectOf({{"gift", 1}})}}));
    ASSERT_NE(player.profile, nullptr);
    const auto nested = player.profile;
    EXPECT_EQ(nested->level, 4);
    EXPECT_EQ(nested->nick, "guest");
    EXPECT_EQ(player.setterCalls, 1);
    EXPECT_EQ(player.payload().get("gift").toInt32(), 1);

    player.parse(objectOf({{"profile", objectOf({{"nick", "zed"}, {"level", nullptr}})}}));
    EXPECT_EQ(player.profile, nested);
    EXPECT_EQ(nested->level, 4);
    EXPECT_EQ(nested->nick, "zed");
    EXPECT_EQ(nested->fills(), 2);

    const auto written = serial::Json::parse(player.toJson());
    EXPECT_EQ(written.get("profile").get("nick").toText(), "zed");
    EXPECT_EQ(written.get("payload").get("gift").toInt32(), 1);
}

TEST(ModelParser, ListsInheritedFieldsFirstThenProperties)
{
    EXPECT_EQ(Derived().keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Player().keys(), (std::vector<std::string>{"id", "profile", "payload"}));
}

TEST(ModelParser, WritesNotANumberAsNullAndPrintsOneLinePerKey)
{
    Scores scores;
    scores.ratio = std::nan("");
    // JSON has no form for NaN, so it is written as null. Since a null ratio is skipped on
    // reading, such a value does not survive a round trip.
    EXPECT_TRUE(serial::Json::parse(scores.toJson()).get("ratio").isNull());
    EXPECT_EQ(Base().toString(), "a: 1\nb: x\n");
}

TEST(ModelParser, ComparesScalarsLooselyAndListsByIdentity)
{
    Scores first;
    Scores second;
    EXPECT_TRUE(first.compare(second));

    first.items = std::make_shared<serial::Array>(serial::Array{1, 2});
    second.items = std::make_shared<serial::Array>(serial::Array{1, 2});
    // Both arrays hold 1 and 2 but are separate objects, so the records differ until they share
    // one array.
    EXPECT_FALSE(first.compare(second));
    second.items = first.items;
    EXPECT_TRUE(first.compare(second));

    // The number 1 equals the text "1" here, so records of different types can match when their
    // keys do. Derived has the further key c, which is enough to make it unequal to Base.
    EXPECT_TRUE(Base().compare(TextKeys()));
    EXPECT_FALSE(Base().compare(Derived()));
    TextKeys other;
    other.b = "y";
    EXPECT_FALSE(Base().compare(other));
}

TEST(ModelParser, ComparesNestedRecordsByIdentity)
{
    Player first;
    Player second;
    first.profile = std::make_shared<Profile>();
    second.profile = std::make_shared<Profile>();
    // The two profiles have equal fields, yet only sharing one object makes the players equal.
    EXPECT_FALSE(first.compare(second));
    second.profile = first.profile;
    EXPECT_TRUE(first.compare(second));
}

} // namespace
} // namespace quor::core
