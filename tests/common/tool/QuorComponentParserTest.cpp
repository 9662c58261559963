/*
 * Exercises the step that, while the editor switch is on, brings a class's configuration record in
 * line with the slots and tunables the class marks in markFields. A test loads component records,
 * constructs a Panel and reads the same ConfigDef back, since construction triggers the rewriting.
 * The switch and the descriptors are static state that outlives a test body, so the fixture turns
 * the switch off and resets the parser in TearDown, and a test that wants the editor must switch
 * it on before it creates a Panel.
 */
#include "common/assets/defs/ConfigDef.h"
#include "common/assets/defs/ExposedDef.h"
#include "common/ui/SlotRecords.h"

#include "common/ui/components/ComponentScene.h"

namespace quor::common {
namespace {

using testing::Panel;

struct Parsing : testing::ComponentScene {
    // Keeps the order of the list, so a comparison with the result checks the sorting as well as
    // the membership.
    static std::vector<std::string> ids(const DefList& list)
    {
        std::vector<std::string> found;
        for (const auto& record : list.list()) {
            found.push_back(record->getId());
        }
        return found;
    }
};

TEST_F(Parsing, OutsideTheEditorRecordsAreLeftAsTheyAre)
{
    const auto config = useComponents(record(Panel::NAME, R"(<def id="stale" type="test.widgets::Box"/>)"));
    create<Panel>();
    const auto panel = config->components->getAs<ComponentDef>(Panel::NAME);
    EXPECT_EQ(ids(*panel->skinnables), std::vector<std::string>{"stale"});
    EXPECT_FALSE(QuorComponentParser::descriptorsOf(Panel::NAME));
}

TEST_F(Parsing, InTheEditorARecordFollowsTheClassesMarks)
{
    QuorComponentParser::setInTool(true);
    const auto config = useComponents(record(Panel::NAME,
        R"(<def id="stale" type="test.widgets::Box"/><def id="second" type="test.widgets::Box" depth="-1"/>)",
        R"(<def id="old" val="1"/><def id="fade" val="0.25" type="Number"/>)"));
    const auto made = create<Panel>();
    const auto& panel = *config->components->getAs<ComponentDef>(Panel::NAME);

    // The depths are -1 for second, 1 for first and the largest int32 for late, which is marked
    // without a depth. The field tagged carries no mark, so it gets no slot.
    EXPECT_EQ(ids(*panel.skinnables), (std::vector<std::string>{"second", "first", "late"}))
        << "unmarked slots go, marked ones come, sorted by depth then id";
    const auto late = panel.skinnables->getAs<SkinnableDef>("late");
    EXPECT_EQ(late->type, testing::BOX);
    EXPECT_EQ(late->depth, std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(late->delayParenting);
    EXPECT_EQ(panel.skinnables->getAs<SkinnableDef>("first")->depth, 1);
    EXPECT_EQ(panel.skinnables->getAs<SkinnableDef>("second")->depth, -1) << "an existing record keeps its values";

    EXPECT_EQ(ids(*panel.exposed), (std::vector<std::string>{"fade", "rows", "title"}));
    const auto rows = panel.exposed->getAs<ExposedDef>("rows");
    EXPECT_EQ(rows->val, "3") << "the class's own default";
    EXPECT_EQ(rows->type, "int");
    EXPECT_EQ(panel.exposed->getAs<ExposedDef>("title")->type, "String");
    EXPECT_EQ(panel.exposed->getAs<ExposedDef>("fade")->val, "0.25");
    // The value comes from the record; the class itself starts fade at 1.
    EXPECT_EQ(made->fade, 0.25);
    EXPECT_TRUE(made->first) << "the added slot is filled in the same construction";
}

TEST_F(Parsing, AClassWithoutARecordGetsOneInTheConfiguration)
{
    QuorComponentParser::setInTool(true);
    const auto config = useComponents("");
    create<Panel>();
    ASSERT_TRUE(config->components->has(Panel::NAME));
    EXPECT_EQ(config->components->getAs<ComponentDef>(Panel::NAME)->skinnables->list().size(), 3u);
}

TEST_F(Parsing, EachClassIsReadOnce)
{
    QuorComponentParser::setInTool(true);
    const auto config = useComponents("");
    create<Panel>();
    auto& skinnables = *config->components->getAs<ComponentDef>(Panel::NAME)->skinnables;
    // Makes a second reading visible: parsing the class again would put the missing marked slot
    // back, as it does for a record that lacks one.
    skinnables.remove("first");
    create<Panel>();
    EXPECT_FALSE(skinnables.has("first"));
    ASSERT_TRUE(QuorComponentParser::descriptorsOf(Panel::NAME));
    EXPECT_EQ(QuorComponentParser::descriptorsOf(Panel::NAME)->skinnables.size(), 3u);
}

} // namespace
} // namespace quor::common
