/*
 * Tests how a component builds itself from its configuration record: slots become child widgets
 * stored in fields of the same name, and tunables are written to fields in the field's type. Both
 * happen during construction, so a test loads its record first. The slots become children later,
 * when the component reaches the stage, and the positions in the record are applied with each
 * layout. Slots that cannot be filled are logged and skipped, while a tunable without a field
 * makes construction throw.
 */
#include "common/assets/defs/ConfigDef.h"
#include "engine/serial/Errors.h"

#include "ComponentScene.h"

namespace quor::common {
namespace {

using testing::Box;
using testing::Panel;

struct Components : testing::ComponentScene {
    std::string slot(const std::string& id, const std::string& attributes = {}) const
    {
        return "<def id=\"" + id + "\" type=\"" + testing::BOX + "\" " + attributes + "/>";
    }
};

TEST_F(Components, AClassWithoutARecordIsKnownByItsQualifiedNameAndBuildsNothing)
{
    // The configuration has a record, but for another class, so Bare must not pick it up.
    useComponents(record(Panel::NAME, slot("first")));
    const auto bare = create<testing::Bare>();
    EXPECT_EQ(bare->id(), testing::Bare::NAME);
    // record() still gives an object with an empty list here, so callers need not test for a
    // missing record.
    EXPECT_TRUE(bare->record()->skinnables->list().empty());
    stage().addChild(bare);
    frame();
    EXPECT_EQ(bare->numChildren(), 0);
}

TEST_F(Components, ASlotThatCannotBeFilledIsLoggedAndTheNextSlotsAreStillFilled)
{
    // Three slots fail for different reasons: no field, no class and a field of the wrong type.
    // The good slot stands after two of them, to show that a failure does not end the loop.
    useComponents(record(Panel::NAME,
        slot("nothere") + R"(<def id="first" type="test.widgets::NoSuchClass"/>)" + slot("second") + slot("rows")));
    const auto panel = create<Panel>();
    EXPECT_EQ(logged("QuorComponent, no property: nothere"), 1);
    EXPECT_EQ(logged("QuorComponent, no property: first"), 1) << "no class of that name";
    EXPECT_EQ(logged("QuorComponent, no property: rows"), 1) << "a number field takes no widget";
    EXPECT_FALSE(panel->first);
    EXPECT_TRUE(panel->second);
    EXPECT_EQ(panel->rows, 3);
}

TEST_F(Components, AWidgetOfTheWrongKindLeavesTheFieldAsItWas)
{
    // Tagged derives from Box and not the other way round, so a Box cannot go into this field.
    useComponents(record(Panel::NAME, R"(<def id="tagged" type="test.widgets::Box"/>)"));
    const auto panel = create<Panel>();
    EXPECT_FALSE(panel->tagged);
    EXPECT_EQ(logged("QuorComponent, no property: tagged"), 1);
}

TEST_F(Components, SlotsAreChildrenInRecordOrderAboveTheComponentsOwnAndDelayedOnesArePlacedOnly)
{
    useComponents(record(Panel::NAME,
        slot("second", R"(x="5")") + slot("late", R"(delayParenting="true" x="7" y="9")") + slot("first", R"(y="3")")));
    const auto panel = create<Panel>();
    const auto own = create<Box>();
    panel->addChild(own);
    EXPECT_EQ(panel->numChildren(), 1) << "no slot is a child before the stage";

    stage().addChild(panel);
    frame();
    ASSERT_EQ(panel->numChildren(), 3);
    EXPECT_EQ(panel->getChildAt(0), own);
    EXPECT_EQ(panel->getChildAt(1), panel->second);
    EXPECT_EQ(panel->getChildAt(2), panel->first) << "the later record is drawn over the earlier";
    // Counts the component's own children that were there before the slots, which is also the
    // index of the first slot.
    EXPECT_EQ(panel->initialChildCount(), 1);
    // A delayed slot is created and positioned, but adding it to a parent is left to others.
    EXPECT_FALSE(panel->late->parent());
    EXPECT_EQ(panel->late->x(), 7);
    EXPECT_EQ(panel->late->y(), 9);

    // Moves the widget away so that the next layout has something to put back.
    panel->late->setPosition(0, 0);
    panel->invalidate(Invalidation::Size);
    frame();
    EXPECT_EQ(panel->late->x(), 7) << "placed on every layout";
}

TEST_F(Components, TunablesTakeTheRecordsValueAsTheirFieldsType)
{
    struct Case {
        std::string exposed;
        std::int32_t rows;
        double fade;
        std::string title;
    };
    // Text that is no number gives 0 rather than the class default of 3, while a tunable without a
    // record keeps its default. 0x10 is read as hexadecimal, 16. The last case names no type, and
    // "5" stays text because the field is a string.
    const Case cases[] = {
        {R"(<def id="rows" val="12" type="int"/><def id="fade" val="0.5" type="Number"/>)", 12, 0.5, "untitled"},
        {R"(<def id="rows" val="0x10" type="int"/><def id="fade" val=".25" type="Number"/>)", 16, 0.25, "untitled"},
        {R"(<def id="rows" val="many" type="int"/><def id="title" val="Friends" type="String"/>)", 0, 1, "Friends"},
        {R"(<def id="title" val="5"/>)", 3, 1, "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exposed);
        useComponents(record(Panel::NAME, "", c.exposed));
        const auto panel = create<Panel>();
        EXPECT_EQ(panel->rows, c.rows);
        EXPECT_EQ(panel->fade, c.fade);
        EXPECT_EQ(panel->title, c.title);
    }
}

TEST_F(Components, ATunableNamingNoFieldFailsTheConstruction)
{
    useComponents(record(Panel::NAME, "", R"(<def id="speed" val="2" type="Number"/>)"));
    // Stricter than for slots, where an unknown name is just logged.
    EXPECT_THROW(create<Panel>(), serial::FieldError);
}

TEST_F(Components, OnlyALayoutChangeRunsTheRecordLayoutAgain)
{
    useComponents(record(Panel::NAME, slot("first", R"(x="5")") + slot("second", R"(positionParent="first" y="4")")));
    const auto panel = create<Panel>();
    stage().addChild(panel);
    frame();
    EXPECT_EQ(panel->second->y(), 4);
    // A value the record would never give: it survives for as long as the layout does not run.
    panel->first->setX(99);

    panel->invalidate(Invalidation::Data);
    frame();
    EXPECT_EQ(panel->first->x(), 99);

    // Without an argument the call covers the layout too, so the record's x of 5 comes back.
    panel->invalidate();
    frame();
    EXPECT_EQ(panel->first->x(), 5);
    EXPECT_EQ(panel->second->x(), 5) << "placed against its position parent";
}

TEST_F(Components, ItMeasuresToItsChildrensFarthestEdgesSkippingShapelessOnes)
{
    useComponents("");
    const auto bare = create<testing::Bare>();
    const auto left = create<display::Quad>(50, 10);
    left->setX(-20);
    const auto right = create<display::Quad>(30, 25);
    right->setX(10);
    const auto shapeless = create<testing::Shapeless>();
    shapeless->setX(500);
    bare->addChild(left);
    bare->addChild(right);
    bare->addChild(shapeless);
    bare->calculateSize();
    // The right edges are -20 + 50 = 30 and 10 + 30 = 40, and the farther one is the width; the
    // part left of the origin adds nothing. The shapeless child at 500 has no usable width and is
    // passed over.
    EXPECT_EQ(bare->width(), 40);
    EXPECT_EQ(bare->height(), 25);

    bare->setWidth(12);
    bare->calculateSize();
    EXPECT_EQ(bare->width(), 12) << "an explicit size wins";
}

TEST_F(Components, ItsFieldsAreReachedByName)
{
    useComponents("");
    const auto panel = create<Panel>();
    const auto box = create<Box>();
    // The result tells whether the field took the object; a wrong type or a number field gives
    // false instead of throwing.
    EXPECT_TRUE(panel->setFieldObject("second", box));
    EXPECT_EQ(panel->second, box);
    EXPECT_EQ(panel->fieldObject("second"), box);
    EXPECT_FALSE(panel->setFieldObject("tagged", box)) << "a Box is not a Tagged";
    EXPECT_FALSE(panel->setFieldObject("rows", box));
    EXPECT_FALSE(panel->fieldObject("nothere"));
}

} // namespace
} // namespace quor::common
