/*
 * Checks how LayoutHelper2 places display objects from XML records: alignment and offset against
 * the screen or a named parent, sizes taken from the record, and its reports of bad input. Each
 * test hands object and record together to stack(), then reads the position back from the object.
 * One layout object must serve all the records that refer to each other, since a child may be
 * stacked before the parent it names.
 */
#include "common/layout/LayoutHelper2.h"
#include "core/logging/DebugTrace.h"

#include <algorithm>

#include "common/ui/components/ComponentScene.h"

namespace quor::common {
namespace {

using RecordPlacing = testing::ComponentScene;

std::shared_ptr<SkinnableDef> slot(const std::string& xml)
{
    return std::make_shared<SkinnableDef>(serial::XmlDocument::parse(xml).root());
}

std::shared_ptr<display::Quad> quad(double width, double height, double x = 0, double y = 0)
{
    auto made = create<display::Quad>(width, height);
    made->setPosition(x, y);
    return made;
}

TEST_F(RecordPlacing, AlignmentsReferToTheWholeLogicalScreenWithoutAPositionParent)
{
    struct Case {
        std::string record;
        double x;
        double y;
    };
    // x and y are offsets from the aligned place on a 320 by 480 screen. Right gives 320 - 100 -
    // 10 = 210, bottom gives 480 - 40 - 5 = 435, and stack starts below the screen, at 480 + 2 =
    // 482. An axis with neither alignment nor offset keeps the quad's own 3 or 7.
    const Case cases[] = {
        {R"(<def id="a" horizontalAlign="right" x="-10"/>)", 210, 7},
        {R"(<def id="a" horizontalAlign="center" verticalAlign="middle"/>)", 110, 220},
        {R"(<def id="a" horizontalAlign="middle" verticalAlign="bottom" y="-5"/>)", 110, 435},
        {R"(<def id="a" horizontalAlign="left" verticalAlign="top" x="4" y="6"/>)", 4, 6},
        {R"(<def id="a"/>)", 3, 7},
        {R"(<def id="a" verticalAlign="stack" y="2"/>)", 3, 482},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        LayoutHelper2 layout;
        const auto object = quad(100, 40, 3, 7);
        layout.stack(object, slot(c.record));
        EXPECT_EQ(object->x(), c.x);
        EXPECT_EQ(object->y(), c.y);
    }
}

TEST_F(RecordPlacing, AChildIsPlacedAgainstItsPositionParentWheneverThatComes)
{
    LayoutHelper2 layout;
    const auto title = quad(50, 10);
    const auto badge = quad(10, 10);
    const auto panel = quad(200, 40);
    // The chain is stacked in reverse, badge on title on panel, so nothing can be placed until the
    // last call.
    layout.stack(title, slot(R"(<def id="title" positionParent="panel" verticalAlign="stack" y="5"/>)"));
    layout.stack(badge, slot(R"(<def id="badge" positionParent="title" horizontalAlign="right"/>)"));
    EXPECT_EQ(title->y(), 0) << "waits for its parent";
    layout.stack(panel, slot(R"(<def id="panel" x="30" y="20"/>)"));
    // The title takes the panel's x, and its y is 20 + 40 + 5 = 65, just below the panel. The
    // badge then ends at the title's right edge: 30 + 50 - 10 = 70.
    EXPECT_EQ(title->x(), 30);
    EXPECT_EQ(title->y(), 65);
    EXPECT_EQ(badge->x(), 70) << "released in turn by its own parent";
    EXPECT_EQ(badge->y(), 65);
}

TEST_F(RecordPlacing, AChildWhoseParentNeverComesKeepsItsPlace)
{
    LayoutHelper2 layout;
    const auto orphan = quad(10, 10, 8, 9);
    layout.stack(orphan, slot(R"(<def id="orphan" positionParent="missing" horizontalAlign="right"/>)"));
    // The arrival of a record with another id must not release the waiting orphan.
    layout.stack(quad(5, 5), slot(R"(<def id="other"/>)"));
    EXPECT_EQ(orphan->x(), 8);
    EXPECT_EQ(orphan->y(), 9);
}

TEST_F(RecordPlacing, RecordSizesAboveZeroAreGivenBeforePlacing)
{
    LayoutHelper2 layout;
    const auto box = create<testing::Box>();
    stage().addChild(box);
    layout.stack(box, slot(R"(<def id="a" width="100" height="0" horizontalAlign="right"/>)"));
    EXPECT_EQ(box->width(), 100);
    EXPECT_EQ(box->height(), testing::Box::HEIGHT) << "a height of 0 is not given";
    EXPECT_EQ(box->x(), 220);
}

TEST_F(RecordPlacing, AnUnknownAlignmentIsReportedAndThatAxisStays)
{
    LayoutHelper2 layout;
    const auto object = quad(10, 10, 3, 7);
    // The offsets of 5 are given so that the test would notice if they were applied without a
    // known alignment.
    layout.stack(object, slot(R"(<def id="a" horizontalAlign="leftish" verticalAlign="under" x="5" y="5"/>)"));
    EXPECT_EQ(object->x(), 3);
    EXPECT_EQ(object->y(), 7);
    EXPECT_EQ(logged("Unknown horizontalAlignValue: leftish"), 1);
    EXPECT_EQ(logged("Unknown verticalAlign value: under"), 1);
}

TEST_F(RecordPlacing, AParentWithoutASizeIsTracedAndPlacementGoesOn)
{
    std::vector<std::string> trace;
    core::DebugTrace::setSink([&](const std::string& line) { trace.push_back(line); });
    LayoutHelper2 layout;
    const auto child = quad(10, 10);
    layout.stack(create<testing::Shapeless>(), slot(R"(<def id="parent"/>)"));
    layout.stack(child, slot(R"(<def id="child" positionParent="parent" y="4"/>)"));
    // The sink holds a reference to the local trace, so it is removed before the test returns.
    core::DebugTrace::setSink({});
    EXPECT_EQ(child->y(), 4);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "positionParent.height or width is NaN - this is going to be bad"),
        trace.end());
}

} // namespace
} // namespace quor::common
