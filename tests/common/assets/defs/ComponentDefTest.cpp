/*
 * Covers component definitions: the order of their skinnable slots, the typed values of their
 * exposed fields, and the descriptors built from declared arguments. Slots and fields are lists of
 * records parsed from XML or filled in by hand, and a field's text is converted when getValue is
 * called. The descriptors take a name, a type and key-value arguments, and an argument can replace
 * what was declared.
 */
#include "common/assets/defs/ComponentDef.h"
#include "common/assets/defs/ExposedDef.h"
#include "common/assets/defs/SkinnableDef.h"
#include "common/assets/defs/VariableDescriptors.h"
#include "engine/serial/Xml.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quor::common {
namespace {

std::vector<std::string> ids(const DefList& list)
{
    std::vector<std::string> out;
    for (const auto& record : list.list()) {
        out.push_back(record->id);
    }
    return out;
}

TEST(ComponentDef, SortsSlotsByDepthThenById)
{
    const ComponentDef component(serial::XmlDocument::parse(R"(<def id="a.b::C"><skinnables>
        <def id="two" depth="2"/><def id="zero" depth="0"/><def id="one" depth="1"/>
        <def id="b"/><def id="a"/></skinnables></def>)")
                                     .root());

    // Parsing keeps document order, and sort() has to be called for depth order. The slots a and b
    // state no depth and land ahead of zero, in id order.
    EXPECT_EQ(ids(*component.skinnables), (std::vector<std::string>{"two", "zero", "one", "b", "a"}));
    EXPECT_TRUE(component.exposed->list().empty());
    component.skinnables->sort();
    EXPECT_EQ(ids(*component.skinnables), (std::vector<std::string>{"a", "b", "zero", "one", "two"}));
    EXPECT_EQ(component.skinnables->getAs<SkinnableDef>("a")->assetId, "default");
}

TEST(ComponentDef, ATunableReadsAsItsType)
{
    struct Case {
        const char* type;
        const char* val;
        serial::Value value;
    };
    // Numeric text is read as far as it makes sense: 0x10px is hexadecimal and stops at the p,
    // giving 16, and 1e2s gives 100. An int drops its fraction towards zero, so -3.9 becomes -3.
    // An empty type leaves the text as a string.
    const Case cases[] = {
        {"int", "5", 5},
        {"int", "0x10px", 16},
        {"int", " -3.9", -3},
        {"Number", ".25", 0.25},
        {"Number", "1e2s", 100.0},
        {"", "5", "5"},
        {"String", "0x10", "0x10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.val);
        ExposedDef tunable("field");
        tunable.type = c.type;
        tunable.val = c.val;
        const auto value = tunable.getValue();
        EXPECT_EQ(value.isString(), c.value.isString());
        EXPECT_TRUE(value.same(c.value)) << value.toText();
    }
    // Text with no number in it gives NaN for both types, even int, so a caller that needs a whole
    // number must allow for it.
    for (const char* type : {"int", "Number"}) {
        ExposedDef broken("field");
        broken.type = type;
        broken.val = "wide";
        EXPECT_TRUE(std::isnan(broken.getValue().toNumber())) << type;
    }
}

TEST(ComponentDef, DescriptorsTakeTheirDeclaredArguments)
{
    const SkinnableVariableDescriptor plain({"background", "quorvane.common.ui::QuorImage", {}});
    EXPECT_EQ(plain.depth, std::numeric_limits<std::int32_t>::max());
    EXPECT_FALSE(plain.delayParenting);
    EXPECT_EQ(plain.type, "quorvane.common.ui::QuorImage");

    // delayParenting goes by its value and not by its presence, so "false" leaves it off. The name
    // argument replaces the member's own name, and an unknown argument is ignored.
    const SkinnableVariableDescriptor declared(
        {"title", "T", {{"depth", "3"}, {"delayParenting", "false"}, {"name", "renamed"}, {"other", "x"}}});
    EXPECT_EQ(declared.depth, 3);
    EXPECT_FALSE(declared.delayParenting);
    EXPECT_EQ(declared.name, "renamed");
    EXPECT_TRUE(SkinnableVariableDescriptor({"t", "T", {{"delayParenting", "true"}}}).delayParenting);

    const ExposedVariableDescriptor tunable({"rowCount", "int", {{"type", "Number"}}});
    EXPECT_EQ(tunable.name, "rowCount");
    EXPECT_EQ(tunable.type, "Number");
}

} // namespace
} // namespace quor::common
