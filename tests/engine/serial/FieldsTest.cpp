/*
 * Checks the tables that let code read and write the fields of C++ structs by name, and the
 * registry that makes such structs from a class name or alias. Badge, Card and TrumpCard give the
 * tables plain fields, properties, inheritance and a nested record to work on. Values go in
 * through set, which converts them to the declared type, and come out through get or toValue. The
 * last registry test sends a record through AMF3 bytes and back, which needs its aliases
 * registered first.
 */
#include "engine/serial/Fields.h"
#include "engine/serial/Amf3.h"
#include "engine/serial/ClassRegistry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace serial = quor::serial;
using serial::FieldType;
using serial::Value;

namespace {

// Serves as the nested record. The default level of 1 differs from the values the tests set, so a
// fill that did nothing would show.
struct Badge : serial::Reflected {
    std::string label;
    std::int32_t level = 1;
    QUOR_FIELDS(Badge, (), (label, level))
};

// Objects that are not Reflected. A Picture is a Slot but a Slot is not a Picture, which gives the
// picture field one type that fits and one that does not.
struct Slot : quor::Object { };
struct Picture : Slot { };

struct Card : serial::Reflected {
    std::string id;
    std::int32_t rank = 0;
    std::uint32_t flags = 0;
    bool faceUp = false;

    std::int32_t score() const { return _score; }
    void setScore(std::int32_t score) { _score = score; }
    std::string kind() const { return "card"; }

    // Adds the entries that member functions back, which the QUOR_FIELDS list of data members
    // cannot express. A property given without a setter refuses writes.
    static void describeFields(serial::FieldTableBuilder<Card>& table)
    {
        table.property("score", &Card::score, &Card::setScore).readOnly("kind", &Card::kind);
    }
    QUOR_FIELDS(Card, (), (id, rank, flags, faceUp))

private:
    std::int32_t _score = 0;
};

// Its members cover the remaining field types, so a new FieldType would get its sample member
// here.
struct TrumpCard : Card {
    double power = 0;
    std::optional<std::string> note;
    std::shared_ptr<serial::Array> tags;
    Value extra;
    std::shared_ptr<Badge> badge;
    std::shared_ptr<Picture> picture;
    std::string cache;

    const Value& setup() const { return _setup; }
    void setSetup(const Value& setup) { _setup = setup; }

    static void describeFields(serial::FieldTableBuilder<TrumpCard>& table)
    {
        // Marking cache transient keeps it in the table, where find still returns it, but leaves
        // it out of the value made by toValue.
        table.property("setup", &TrumpCard::setup, &TrumpCard::setSetup).transient("cache");
    }
    QUOR_FIELDS(TrumpCard, (Card), (power, note, tags, extra, badge, picture, cache))

private:
    Value _setup;
};

TEST(FieldTables, ListInheritedFieldsFirstThenPropertiesInDeclarationOrder)
{
    const TrumpCard card;
    const auto& table = card.fieldTable();
    EXPECT_EQ(&table, &serial::FieldTable::of<TrumpCard>());
    // Plain fields come first, base before derived, and properties follow in the same order. That
    // is why score and kind, which belong to Card, stand after TrumpCard's own cache.
    EXPECT_EQ(table.keys(),
        (std::vector<std::string>{"id", "rank", "flags", "faceUp", "power", "note", "tags", "extra", "badge", "picture",
            "cache", "score", "kind", "setup"}));

    // badge and picture are both shared pointers, but the Reflected target gives Record and the
    // other one gives Object.
    const std::pair<const char*, FieldType> types[]
        = {{"id", FieldType::String}, {"rank", FieldType::Int32}, {"flags", FieldType::UInt32},
            {"faceUp", FieldType::Bool}, {"power", FieldType::Double}, {"note", FieldType::OptionalString},
            {"tags", FieldType::Array}, {"extra", FieldType::Untyped}, {"badge", FieldType::Record},
            {"picture", FieldType::Object}, {"score", FieldType::Int32}, {"setup", FieldType::Untyped}};
    for (const auto& [name, type] : types) {
        // ASSERT stops the test here, because the next line dereferences the result of find.
        ASSERT_TRUE(table.find(name)) << name;
        EXPECT_EQ(table.find(name)->type, type) << name;
    }
    EXPECT_FALSE(table.find("rank")->isProperty);
    EXPECT_TRUE(table.find("score")->isProperty);
    EXPECT_FALSE(table.find("kind")->writable());
    EXPECT_FALSE(table.find("cache")->serialised);
    EXPECT_EQ(table.find("picture")->cppType, typeid(Picture));
    EXPECT_EQ(Card().fieldTable().keys(), (std::vector<std::string>{"id", "rank", "flags", "faceUp", "score", "kind"}));
}

TEST(FieldTables, SetConvertsByTheDeclaredType)
{
    TrumpCard card;
    const auto& table = card.fieldTable();
    // Numbers lose their fraction, 3.9 becoming 3, and text that is no number gives 0 in an
    // integer field. The same kind of text gives NaN in the double field power below.
    table.set(card, "rank", 3.9);
    EXPECT_EQ(card.rank, 3);
    table.set(card, "rank", "abc");
    EXPECT_EQ(card.rank, 0);
    table.set(card, "flags", "0xFF");
    EXPECT_EQ(card.flags, 255u);
    // A text turns true by not being empty, whatever it says, so "false" sets the flag.
    table.set(card, "faceUp", "false");
    EXPECT_TRUE(card.faceUp);
    table.set(card, "id", 12.5);
    EXPECT_EQ(card.id, "12.5");
    table.set(card, "power", "x");
    EXPECT_TRUE(std::isnan(card.power));
    // Empty text and null stay apart in an optional field: the first stores "", the second clears
    // it.
    table.set(card, "note", "");
    EXPECT_EQ(card.note, "");
    table.set(card, "note", nullptr);
    EXPECT_EQ(card.note, std::nullopt);
    table.set(card, "score", "7");
    EXPECT_EQ(card.score(), 7);

    const auto list = Value::array({1, 2});
    table.set(card, "tags", list);
    // Compares pointers: the field shares the list it was given, so a later change through either
    // is seen by both. Text is not split into a list but refused.
    EXPECT_EQ(card.tags, list.arrayRef());
    EXPECT_THROW(table.set(card, "tags", "1,2"), serial::FieldError);

    const auto untyped = Value::object();
    table.set(card, "extra", untyped);
    EXPECT_TRUE(card.extra.same(untyped));
    table.set(card, "setup", untyped);
    EXPECT_TRUE(card.setup().same(untyped));

    EXPECT_THROW(table.set(card, "kind", "x"), serial::FieldError);
    EXPECT_THROW(table.set(card, "missing", 1), serial::FieldError);
}

TEST(FieldTables, GetGivesValuesAsJsonCarriesThem)
{
    TrumpCard card;
    card.rank = -4;
    // The largest 32-bit unsigned value does not fit a signed one, so the check below reads it as
    // a double.
    card.flags = 4294967295u;
    card.setScore(9);
    const auto& table = card.fieldTable();
    EXPECT_TRUE(table.get(card, "rank").isInt());
    EXPECT_EQ(table.get(card, "flags").toNumber(), 4294967295.0);
    EXPECT_TRUE(table.get(card, "note").isNull());
    EXPECT_TRUE(table.get(card, "tags").isNull());
    EXPECT_EQ(table.get(card, "score").toInt32(), 9);
    EXPECT_EQ(table.get(card, "kind").asString(), "card");
    EXPECT_TRUE(table.get(card, "badge").isNull());
}

TEST(FieldTables, FillNestedRecordsFromObjects)
{
    TrumpCard card;
    auto badgeData = Value::object();
    badgeData.asObject().set("label", "gold");
    badgeData.asObject().set("level", "3");
    // The badge pointer is still null, so set has to create the record before filling it. The text
    // "3" is converted by the nested field's own type.
    card.fieldTable().set(card, "badge", badgeData);
    ASSERT_TRUE(card.badge);
    EXPECT_EQ(card.badge->label, "gold");
    EXPECT_EQ(card.badge->level, 3);

    // A later fill keeps the same nested record and what the data leaves out.
    const auto kept = card.badge;
    auto levelOnly = Value::object();
    levelOnly.asObject().set("level", 5);
    card.fieldTable().set(card, "badge", levelOnly);
    // Equal pointers show that the second fill changed the existing record in place, so other
    // holders of it see level 5 as well.
    EXPECT_EQ(card.badge, kept);
    EXPECT_EQ(card.badge->label, "gold");
    EXPECT_EQ(card.badge->level, 5);

    const auto* field = card.fieldTable().find("badge");
    EXPECT_EQ(field->getRecord(card), kept);
    EXPECT_EQ(&field->recordTable(), &serial::FieldTable::of<Badge>());
    // A record of the wrong class is reported by a false result, while set with a value that is no
    // object throws.
    EXPECT_FALSE(field->setRecord(card, std::make_shared<Card>()));
    EXPECT_THROW(field->set(card, "gold"), serial::FieldError);
}

TEST(FieldTables, ObjectSlotsTakeOnlyObjectsThatFitTheirType)
{
    TrumpCard card;
    const auto* field = card.fieldTable().find("picture");
    const auto picture = quor::create<Picture>();
    EXPECT_TRUE(field->setObject(card, picture));
    EXPECT_EQ(card.picture, picture);
    EXPECT_EQ(field->getObject(card), picture);
    // A refused object leaves the slot as it was, which the next line confirms. A field that holds
    // no object, such as rank, also answers false.
    EXPECT_FALSE(field->setObject(card, quor::create<Slot>()));
    EXPECT_EQ(card.picture, picture);
    EXPECT_FALSE(card.fieldTable().find("rank")->setObject(card, picture));
}

TEST(FieldTables, RefuseAnInstanceOfAnotherClass)
{
    Card plain;
    // The table checks the instance itself: a plain Card has no power member, so writing through
    // TrumpCard's table would reach outside the object.
    EXPECT_THROW(serial::FieldTable::of<TrumpCard>().set(plain, "power", 1), serial::FieldError);
}

TEST(ClassRegistry, MakesClassesByQualifiedNameWithTheirFields)
{
    serial::ClassRegistry::add<TrumpCard>("quorvane.solitaire.test::TrumpCard");
    const auto* info = serial::ClassRegistry::find("quorvane.solitaire.test::TrumpCard");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->fields, &serial::FieldTable::of<TrumpCard>());
    const auto made = serial::ClassRegistry::make("quorvane.solitaire.test::TrumpCard");
    ASSERT_TRUE(dynamic_cast<TrumpCard*>(made.get()));
    made->fieldTable().set(*made, "power", 2);
    EXPECT_EQ(dynamic_cast<TrumpCard&>(*made).power, 2);
    EXPECT_EQ(serial::ClassRegistry::find(*made), info);
    // An unregistered name yields null, so callers must test the result before using it.
    EXPECT_EQ(serial::ClassRegistry::make("quorvane.solitaire.test::Nothing"), nullptr);
}

TEST(ClassRegistry, TurnsRecordsIntoAliasedAmf3ObjectsAndBack)
{
    // Both aliases are registered, the nested class included, because toValue puts the alias of
    // each record into className.
    serial::registerClassAlias<Badge>("quor.Badge");
    serial::registerClassAlias<TrumpCard>("quor.TrumpCard");
    TrumpCard card;
    card.id = "ace";
    card.rank = 1;
    card.note = "";
    card.tags = std::make_shared<serial::Array>(serial::Array{"a", "b"});
    card.badge = std::make_shared<Badge>();
    card.badge->label = "gold";
    card.cache = "not for files";
    card.setScore(40);

    const auto value = card.fieldTable().toValue(card);
    EXPECT_EQ(value.asObject().className, "quor.TrumpCard");
    EXPECT_FALSE(value.asObject().dynamic);
    EXPECT_TRUE(value.get("cache").isUndefined());
    EXPECT_EQ(value.get("badge").asObject().className, "quor.Badge");

    const auto decoded = serial::Amf3::decode(serial::Amf3::encode(value));
    // Picks the class by the alias in className and fills a new instance. The cast pointer below
    // refers into record, which must stay alive as long as it is used.
    const auto record = serial::ClassRegistry::makeRecord(decoded);
    const auto* back = dynamic_cast<TrumpCard*>(record.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, "ace");
    EXPECT_EQ(back->rank, 1);
    EXPECT_EQ(back->note, "");
    EXPECT_EQ(back->score(), 40);
    ASSERT_TRUE(back->tags);
    EXPECT_EQ(Value(back->tags).toText(), "a,b");
    ASSERT_TRUE(back->badge);
    EXPECT_EQ(back->badge->label, "gold");
    // The cache was never written to the value, so the new instance keeps its default empty text.
    EXPECT_EQ(back->cache, "");

    EXPECT_EQ(serial::ClassRegistry::makeRecord(Value::object("quor.Unknown")), nullptr);
    EXPECT_EQ(serial::ClassRegistry::makeRecord(Value(1)), nullptr);
}

struct Chain : serial::Reflected {
    std::shared_ptr<Chain> next;
    QUOR_FIELDS(Chain, (), (next))
};

TEST(FieldTables, RefuseToTurnARecordThatHoldsItselfIntoAValue)
{
    auto chain = std::make_shared<Chain>();
    chain->next = chain;
    EXPECT_THROW(chain->fieldTable().toValue(*chain), serial::FieldError);
    // Breaks the cycle so the record can be freed; the local pointer still holds it during the
    // reset.
    chain->next.reset();
}

} // namespace
