/*
 * Pins down how a record fills its declared fields from an XML element: conversion by type,
 * defaults, element text, nested lists, logging and change signals. The two sample records declare
 * their fields through QUOR_FIELDS, and the tests parse short snippets into them and compare the
 * members.
 */
#include "common/assets/defs/DefList.h"
#include "core/logging/Log.h"
#include "engine/serial/Xml.h"

#include <cmath>
#include <gtest/gtest.h>

namespace quor::common {
namespace {

// The defaults differ from zero and false, so a field that kept its default can be told from one
// that was parsed to nothing.
class Sample : public KeyedDef {
public:
    double real = 2.5;
    std::int32_t count = 7;
    std::uint32_t mask = 3;
    bool flag = true;
    std::string label = "none";
    QUOR_FIELDS(Sample, (KeyedDef), (real, count, mask, flag, label))
};

/// A record whose text may come from the element's content, and one with a nested list.
class Texted : public KeyedDef {
public:
    std::string value;
    std::shared_ptr<DefList> children = std::make_shared<DefList>(DefClass::of<Sample>());
    QUOR_FIELDS(Texted, (KeyedDef), (value, children))
};

serial::XmlElement element(const std::string& xml)
{
    return serial::XmlDocument::parse(xml).root();
}

std::shared_ptr<Sample> parsed(const std::string& attributes)
{
    auto record = std::make_shared<Sample>();
    record->parse(element("<def " + attributes + "/>"));
    return record;
}

TEST(AbstractDef, ConvertsAttributeTextByTheFieldsDeclaredType)
{
    struct Case {
        const char* attributes;
        double real;
        std::int32_t count;
        std::uint32_t mask;
        bool flag;
    };
    // A row without an attribute expects the default, as with 2.5 for real. "010" is decimal 10,
    // not octal. 4294967297 is 2^32 + 1 and wraps to 1, and "-1" wraps to the largest unsigned
    // value. Trailing letters are dropped for count, where "-7apples" gives -7, but turn mask to
    // 0, as "12abc" shows. For flag, "1" and "yes" are false.
    const Case cases[] = {
        {R"(real=".5" count="0x10" mask="0xFF" flag="True")", 0.5, 16, 255, true},
        {R"(real="-1.5e2kg" count="010" mask=" 255 " flag="TRUE")", -150, 10, 255, true},
        {R"(real="12px" count="12.7" mask="12.7" flag="1")", 12, 12, 12, false},
        {R"(count="-7apples" mask="#FF" flag="yes")", 2.5, -7, 0, false},
        {R"(count="4294967297" mask="-1" flag="false")", 2.5, 1, 4294967295u, false},
        {R"(count="abc" mask="12abc")", 2.5, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto record = parsed(c.attributes);
        EXPECT_DOUBLE_EQ(record->real, c.real);
        EXPECT_EQ(record->count, c.count);
        EXPECT_EQ(record->mask, c.mask);
        EXPECT_EQ(record->flag, c.flag);
    }
    // Kept out of the table because NaN equals nothing, itself included.
    EXPECT_TRUE(std::isnan(parsed(R"(real="abc")")->real));
}

TEST(AbstractDef, KeepsDefaultsForEmptyAndUnknownAttributesAndReparsesOverEarlierValues)
{
    auto record = parsed(R"(id="a" real="" label="" stray="x" count="3")");
    EXPECT_DOUBLE_EQ(record->real, 2.5);
    EXPECT_EQ(record->label, "none");
    EXPECT_EQ(record->count, 3);

    // Parsing again changes only what the new element names, so count stays 3 from the first pass.
    record->parse(element(R"(<def label="second"/>)"));
    EXPECT_EQ(record->count, 3);
    EXPECT_EQ(record->label, "second");
}

TEST(AbstractDef, TakesValueFromTextAndListsFromChildren)
{
    Texted record;
    // The blanks around and inside the CDATA section are trimmed, while its angle brackets stay
    // plain text.
    record.parse(element("<def id=\"t\">  <![CDATA[ Hello <world> ]]>\n</def>"));
    EXPECT_EQ(record.value, "Hello <world>");

    record.parse(element(R"(<def><children><def id="x" count="5"/></children></def>)"));
    ASSERT_TRUE(record.children->has("x"));
    EXPECT_EQ(record.children->getAs<Sample>("x")->count, 5);
    EXPECT_EQ(record.value, "Hello <world>") << "an element with children gives no text";
}

TEST(AbstractDef, LogsAChildThatIsNotAListAndGoesOn)
{
    std::vector<std::string> lines;
    // The target holds a reference to the local vector, so it must be removed before the function
    // returns. That happens ahead of the ASSERT below, which can return early.
    core::Log::addTarget([&](const std::string& line) { lines.push_back(line); });
    const auto record = parsed("");
    record->parse(element(R"(<def count="4"><label>text</label></def>)"));
    core::Log::removeTarget();

    // The string field is not filled from a child element; the attribute beside it is still read.
    EXPECT_EQ(record->label, "none");
    EXPECT_EQ(record->count, 4);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("unknown xml format"), std::string::npos);
}

TEST(AbstractDef, TellsWhatChangedAndRefreshes)
{
    Sample record;
    std::vector<std::string> changed;
    int refreshed = 0;
    record.onPropertyChange.add([&](const std::string& name) { changed.push_back(name); });
    record.onChange.add([&] { ++refreshed; });
    record.parse(element(R"(<def id="a" count="2"/>)"));
    record.refresh();
    // parse reports each field it set, id before count, and does not raise onChange: the single
    // count comes from refresh.
    EXPECT_EQ(changed, (std::vector<std::string>{"id", "count"}));
    EXPECT_EQ(refreshed, 1);
}

} // namespace
} // namespace quor::common
