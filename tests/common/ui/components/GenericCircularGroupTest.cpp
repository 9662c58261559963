/*
 * Tests a scrolling list that shows many items with a small fixed pool of rows, moving rows to new
 * items as the view scrolls. The fixture puts the group in a 320 by 480 scroller and hands it a
 * row factory and a press callback. The rows share one map that counts updates per item, from
 * which the tests tell whether items were served once, while expectWindowCovered checks that the
 * visible stretch has no gaps.
 */
#include "common/ui/widgets/GenericCircularGroup.h"
#include "engine/controls/ScrollContainer.h"

#include "ComponentScene.h"

#include <map>

namespace quor::common {
namespace {

constexpr double ROW_HEIGHT = 57;
constexpr int TOP = 80;
constexpr int BOTTOM = 100;
constexpr int LEFT = 10;

/// A row that counts the items it is given.
class CountingRow : public Control, public IRecyclingRow {
public:
    // Shared with the fixture and the other rows, so counts add up per item whichever row serves
    // it. It is null until the factory sets it, which must happen before the first update.
    std::shared_ptr<std::map<std::int32_t, int>> updates;
    Signal<> onRelease;
    std::int32_t shown = -1;

    void update(const serial::Value& item, std::int32_t index) override
    {
        // The items hold twice their index, so a row handed an item that does not belong to its
        // index fails here.
        EXPECT_EQ(item.toInt32(), index * 2);
        shown = index;
        ++(*updates)[index];
    }
    Signal<>* releaseSignal() override { return &onRelease; }

protected:
    // The group takes its row height from this measured size, which also decides how many rows it
    // needs.
    void draw() override { setMeasuredSize(300, ROW_HEIGHT); }
};

struct RecyclingList : testing::ComponentScene {
    std::shared_ptr<ScrollContainer> scroller;
    std::shared_ptr<GenericCircularGroup> group;
    std::shared_ptr<std::map<std::int32_t, int>> updates = std::make_shared<std::map<std::int32_t, int>>();
    // Kept for comparing identity; the rows themselves belong to the group.
    std::vector<Control*> pressed;

    void SetUp() override
    {
        ComponentScene::SetUp();
        useWidgets(record(std::string(GenericCircularGroup::QUALIFIED_NAME),
            widget("bg", names::QuorAtlasImage, picture("badge")) + widget("tabLabel", names::QuorLabel, "plain")));
        scroller = create<ScrollContainer>();
        scroller->setSize(320, 480);
        group = create<GenericCircularGroup>();
        scroller->addContent(group);
        stage().addChild(scroller);
        // TOP is the space above the first row, BOTTOM the space below the last, and LEFT the x of
        // the rows.
        group->setDeltaTopAndBottom(TOP, BOTTOM, LEFT);
        group->setRecylclingBaseElement(
            [this] {
                auto row = create<CountingRow>();
                row->updates = updates;
                return row;
            },
            [this](Control& row) { pressed.push_back(&row); });
        // Drops anything counted while the pool was being made, so a test sees just the updates
        // its own list causes.
        updates->clear();
    }

    static serial::Array items(int count)
    {
        serial::Array made;
        for (int each = 0; each < count; ++each) {
            made.emplace_back(each * 2);
        }
        return made;
    }

    void scrollTo(double position)
    {
        scroller->setVerticalScrollPosition(position);
        frame();
    }

    /// Every item that the screen's window shows has a visible row at its place.
    void expectWindowCovered(double position, int count)
    {
        // Clips the 480 high window to the part that can hold rows. At scroll 0 it runs from 80 to
        // 480: item 7 starts at 80 + 7 * 57 = 479 and must be covered, item 8 starts at 536 and is
        // skipped.
        const double top = std::max(position, static_cast<double>(TOP));
        const double bottom = std::min(position + 480, group->height() - BOTTOM);
        for (int item = 0; item < count; ++item) {
            const double y = TOP + item * ROW_HEIGHT;
            if (y + ROW_HEIGHT <= top || y >= bottom) {
                continue;
            }
            bool found = false;
            for (const auto& row : group->rows()) {
                // Exact comparison of doubles works because row places are sums of whole numbers.
                found = found || (row->visible() && row->y() == y);
            }
            EXPECT_TRUE(found) << "item " << item << " at scroll " << position;
        }
    }
};

TEST_F(RecyclingList, AScreenfulOfRowsPlusTwoServesAThousandItems)
{
    EXPECT_EQ(group->rowHeight(), ROW_HEIGHT);
    // 480 / 57 gives 8 whole rows, and two spare ones make 10.
    ASSERT_EQ(group->rows().size(), 10u);
    EXPECT_EQ(group->rows()[0]->x(), LEFT);
    group->setList(items(1000));
    frame();
    EXPECT_EQ(group->bg->height(), ROW_HEIGHT * 1001 + GenericCircularGroup::BOTTOM_INSET);
    expectWindowCovered(0, 1000);
    // Items 0 to 7 touch the first screen and item 8 is the row below it.
    EXPECT_EQ(updates->size(), 9u) << "what the first screen shows, and the row below it";
}

TEST_F(RecyclingList, ScrollingSteadilyDownGivesEachItemToARowOnce)
{
    group->setList(items(1000));
    frame();
    const double end = group->height();
    // A step of 23 is less than half a row, so at most one new item enters the view at a time.
    for (double position = 0; position < end; position += 23) {
        scrollTo(position);
        // 920 is 40 steps of 23, so the costly check runs on every fortieth step.
        if (static_cast<int>(position) % 920 == 0) {
            expectWindowCovered(position, 1000);
        }
    }
    ASSERT_EQ(updates->size(), 1000u);
    for (const auto& [item, count] : *updates) {
        ASSERT_EQ(count, 1) << "item " << item;
    }
}

TEST_F(RecyclingList, AJumpReusesTheRowsWithoutAGap)
{
    group->setList(items(1000));
    frame();
    // The long jumps move by more than the pool covers, so no row can keep its item; the last one,
    // from 100 to 0, moves by less than two rows.
    for (const double position : {30000.0, 29000.0, 50000.0, 100.0, 0.0}) {
        scrollTo(position);
        expectWindowCovered(position, 1000);
        EXPECT_EQ(group->rows().size(), 10u);
    }
}

TEST_F(RecyclingList, ANewListDuringScrollingResetsTheRowsAndRebuildsThemNextFrame)
{
    group->setList(items(1000));
    frame();
    scrollTo(5000);
    group->setList(items(4));
    // No frame has run since setList, so the rows must be hidden by the call itself; scrollTo
    // below runs the frame that fills them again.
    for (const auto& row : group->rows()) {
        EXPECT_FALSE(row->visible());
    }
    scrollTo(0);
    std::vector<std::int32_t> shown;
    for (std::size_t slot = 0; slot < group->rows().size(); ++slot) {
        if (group->rows()[slot]->visible()) {
            // rowItems() runs parallel to rows(): the same slot gives the row and the index of its
            // item.
            shown.push_back(group->rowItems()[slot]);
        }
    }
    // Recycled rows need not stand in item order within the pool.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::int32_t>{0, 1, 2, 3}));
}

TEST_F(RecyclingList, ARowsReleaseCallsThePressCallbackWithThatRow)
{
    group->setList(items(3));
    frame();
    const auto row = std::dynamic_pointer_cast<CountingRow>(group->rows()[1]);
    row->onRelease.dispatch();
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], row.get());
}

TEST_F(RecyclingList, ARowWithoutHeightMakesNoPool)
{
    // A plain Control measures no height, so no pool size can be worked out from it, and the rows
    // made in SetUp are gone too.
    group->setRecylclingBaseElement([] { return create<Control>(); });
    EXPECT_TRUE(group->rows().empty());
    group->setList(items(10));
    frame();
    EXPECT_EQ(logged("row measures no height"), 1);
}

} // namespace
} // namespace quor::common
