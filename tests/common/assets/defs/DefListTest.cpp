/*
 * Tests the keyed record list on small record classes of its own: lookup with language variants,
 * merging, adding, removing, sorting and the AMF round trip. A list keeps its records in order and
 * also indexes them by id, and the tests check that the two stay in step. The record class given
 * to the list decides what it creates, both when parsing and when an unknown id is asked for. The
 * language is class-wide state, so the fixture sets it to French before each test and clears it
 * afterwards.
 */
#include "common/assets/defs/DefList.h"
#include "engine/serial/Amf3.h"
#include "engine/serial/Errors.h"
#include "engine/serial/Xml.h"

#include <gtest/gtest.h>

namespace quor::common {
namespace {

// The smallest useful record: QUOR_FIELDS names the base class and the members that are read from
// XML and carried by AMF.
class Entry : public KeyedDef {
public:
    std::string text;
    std::int32_t size = 0;
    QUOR_FIELDS(Entry, (KeyedDef), (text, size))
};

/// Orders by size, then id, as some record classes do.
class Sized : public Entry {
public:
    // The cast to a reference throws std::bad_cast for another class, so a list sorted this way
    // must hold Sized records throughout. The id settles equal sizes, which keeps the result
    // independent of insertion order.
    bool sortsBefore(const KeyedDef& other) const override
    {
        const auto& sized = dynamic_cast<const Sized&>(other);
        return size != sized.size ? size < sized.size : id < sized.id;
    }
    QUOR_FIELDS(Sized, (Entry), ())
};

// Counts its postAMF calls. The counter is left out of QUOR_FIELDS, so it does not travel in the
// bytes and starts at 0 in a decoded record.
class Rebuilt : public Entry, public IAmf {
public:
    int rebuilt = 0;
    void postAMF() override { ++rebuilt; }
    QUOR_FIELDS(Rebuilt, (Entry), ())
};

serial::XmlElement element(const std::string& xml)
{
    return serial::XmlDocument::parse(xml).root();
}

std::vector<std::string> ids(const DefList& list)
{
    std::vector<std::string> out;
    for (const auto& record : list.list()) {
        out.push_back(record->id);
    }
    return out;
}

class DefListTest : public testing::Test {
protected:
    void SetUp() override { DefList::setLanguage("fr"); }
    void TearDown() override { DefList::setLanguage(std::nullopt); }
};

TEST_F(DefListTest, PrefersTheLanguageVariantBeforeEveryDot)
{
    const DefList list(DefClass::of<Entry>(), element(R"(<list>
        <def id="title" text="Title"/><def id="title_fr" text="Titre"/>
        <def id="ui/title.png" text="plain"/><def id="ui/title_fr.png" text="french"/>
        <def id="only" text="base"/></list>)"));

    // With fr set, title is looked up as title_fr and ui/title.png as ui/title_fr.png. An id
    // without such a variant falls back to itself, and getUnLocalized skips the variant step.
    EXPECT_EQ(list.getAs<Entry>("title")->text, "Titre");
    EXPECT_EQ(list.getAs<Entry>("ui/title.png")->text, "french");
    EXPECT_EQ(list.getAs<Entry>("only")->text, "base");
    EXPECT_EQ(list.getUnLocalized("title")->id, "title");
}

TEST_F(DefListTest, AMissingIdReadsAsAFreshDefaultRecordThatIsNotAdded)
{
    DefList list(DefClass::of<Entry>());
    const auto first = list.getAs<Entry>("missing");
    const auto second = list.getAs<Entry>("missing");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, "missing");
    EXPECT_EQ(first->size, 0);
    // Each miss makes another record, so changes to one are neither shared with the next caller
    // nor stored in the list.
    EXPECT_NE(first, second);
    EXPECT_FALSE(list.has("missing"));
    EXPECT_TRUE(list.list().empty());
}

TEST_F(DefListTest, ARepeatedDefUpdatesTheFirstInItsPlace)
{
    const DefList list(DefClass::of<Entry>(), element(R"(<list><comment>note</comment>
        <def id="a" text="one" size="1"/><def id="title_fr" text="fr"/><def id="b"/>
        <def id="a" size="2"/><def id="title" text="base"/><other id="c"/></list>)"));

    // The second a sets its size to 2 and leaves the text "one", as it gives no text. It keeps the
    // first one's place, and the element that is not a def is passed over.
    EXPECT_EQ(ids(list), (std::vector<std::string>{"a", "title_fr", "b", "title"}));
    EXPECT_EQ(list.comment, "note");
    const auto a = list.getAs<Entry>("a");
    EXPECT_EQ(a->text, "one");
    EXPECT_EQ(a->size, 2);
    EXPECT_EQ(list.getUnLocalized("title_fr")->id, "title_fr");
    EXPECT_EQ(list.getAs<Entry>("title_fr")->text, "fr");
}

TEST_F(DefListTest, AddsRemovesAndSorts)
{
    DefList list(DefClass::of<Sized>());
    for (const auto& [id, size] : std::vector<std::pair<std::string, int>>{{"c", 1}, {"a", 2}, {"b", 1}}) {
        auto record = std::make_shared<Sized>();
        record->id = id;
        record->size = size;
        list.add(record);
    }
    // This duplicate has size 0 and would sort first if it had replaced the original. After
    // sorting, a still comes last with its size of 2, so the first record was kept.
    auto duplicate = std::make_shared<Sized>();
    duplicate->id = "a";
    list.add(duplicate);
    // Removing an unknown id changes nothing.
    list.remove("nothing");
    EXPECT_EQ(ids(list), (std::vector<std::string>{"c", "a", "b"}));

    list.sort();
    EXPECT_EQ(ids(list), (std::vector<std::string>{"b", "c", "a"}));
    list.remove("c");
    EXPECT_EQ(ids(list), (std::vector<std::string>{"b", "a"}));
    EXPECT_FALSE(list.has("c"));
    EXPECT_EQ(list.getMap().size(), 2u);
}

TEST_F(DefListTest, APlaceholderHoldsNothing)
{
    // Made without a record class, the list cannot create records: parsing adds none, and get
    // returns null where a list with a class would give a default.
    DefList placeholder;
    placeholder.parse(element(R"(<list><def id="a"/></list>)"));
    EXPECT_TRUE(placeholder.isPlaceholder());
    EXPECT_FALSE(placeholder.has("a"));
    EXPECT_EQ(placeholder.get("a"), nullptr);
}

TEST_F(DefListTest, RoundTripsThroughAmfWithItsOrderIndexAndClass)
{
    // The alias has to be registered before writing, as the class name in the bytes is what leads
    // the reader back to Rebuilt.
    DefList::registerRecordClass<Rebuilt>("RebuiltEntry");
    const DefList list(DefClass::of<Rebuilt>(), element(R"(<list><comment>c</comment>
        <def id="z" text="last" size="3"/><def id="a" text="first"/></list>)"));

    const auto bytes = DefList::writeAMF(list);
    const auto read = DefList::readAMF(bytes, DefClass::of<Rebuilt>());

    EXPECT_EQ(ids(*read), (std::vector<std::string>{"z", "a"}));
    EXPECT_EQ(read->comment, "c");
    const auto z = read->getAs<Rebuilt>("z");
    ASSERT_TRUE(z);
    EXPECT_EQ(z->size, 3);
    EXPECT_EQ(z->text, "last");
    // postAMF must run exactly once per decoded record, so work done there is not repeated.
    EXPECT_EQ(z->rebuilt, 1);
    EXPECT_EQ(read->getAs<Rebuilt>("missing")->id, "missing");
}

TEST_F(DefListTest, RefusesBytesThatHoldNoList)
{
    DefList::amfInitialize();
    const auto notAList = serial::Amf3::encode(serial::Value::object());
    EXPECT_THROW(DefList::readAMF(notAList, DefClass::of<Entry>()), serial::ParseError);
    EXPECT_THROW(DefList::readAMF({0x0a, 0x0b}, DefClass::of<Entry>()), serial::ParseError);

    // The outer object is a proper DefList, but its entry names an unregistered class. That fails
    // the whole read; the entry is not quietly skipped.
    auto foreign = serial::Value::object("DefList");
    auto items = serial::Value::array({serial::Value::object("NoSuchRecord")});
    foreign.asObject().set("list", items);
    EXPECT_THROW(DefList::readAMF(serial::Amf3::encode(foreign), DefClass::of<Entry>()), serial::ParseError);
}

} // namespace
} // namespace quor::common
