/*
 * Tests a group that stacks rows inside a background under a title tab and can add a long list in
 * slices, one per frame, so that no single frame does all the work. The first slice is added
 * within setList itself and the rest follow in later frames, which is why some tests check the
 * list before and after frame(). Kept rows, hiding when empty and disposal in the middle of a list
 * are covered as well.
 */
#include "common/ui/widgets/GenericGroup.h"

#include "ComponentScene.h"

namespace quor::common {
namespace {

/// A row with a separator picture, published as the field "line".
class LinedRow : public testing::Box, public serial::Reflected {
public:
    // Published through the field table, so it can be reached by the name "line" without knowing
    // the row's class.
    std::shared_ptr<display::Quad> line = create<display::Quad>(10, 1);
    QUOR_FIELDS(LinedRow, (), (line))
};

struct Groups : testing::ComponentScene {
    std::shared_ptr<GenericGroup> group;
    int slices = 0;

    void SetUp() override
    {
        ComponentScene::SetUp();
        // The background's y of 30 is the offset that the stacking test expects below.
        useWidgets(record(std::string(GenericGroup::QUALIFIED_NAME),
            widget("bg", names::QuorAtlasImage, picture("badge"), R"(y="30")")
                + widget("tab", names::QuorAtlasImage, picture("fill"))
                + widget("tabLabel", names::QuorLabel, "plain")));
        group = create<GenericGroup>();
        stage().addChild(group);
    }

    static std::vector<GenericGroup::Row> rows(int count)
    {
        std::vector<GenericGroup::Row> made;
        for (int each = 0; each < count; ++each) {
            made.push_back(create<LinedRow>());
        }
        return made;
    }

    static bool lineShows(const GenericGroup::Row& row)
    {
        // Takes rows made by rows() above; the cast of another kind of row would give null.
        return std::dynamic_pointer_cast<LinedRow>(row)->line->visible();
    }
};

TEST_F(Groups, AListIsAddedInSlicesOneSliceAnEventAndTheLastRowLosesItsLine)
{
    const auto controls = rows(5);
    group->setList(controls, 3, [this] { ++slices; });
    // With a slice size of 3 the first slice covers indices 0 to 3, which is four rows, and leaves
    // index 4 for the next frame.
    EXPECT_EQ(group->getList().size(), 4u) << "a slice runs through index + slice size";
    EXPECT_EQ(slices, 1);
    EXPECT_EQ(controls[3]->parent(), group);
    EXPECT_FALSE(controls[4]->parent());

    frame();
    EXPECT_EQ(group->getList().size(), 5u);
    EXPECT_EQ(slices, 2);
    EXPECT_FALSE(lineShows(controls[4]));
    EXPECT_TRUE(lineShows(controls[3]));
    // With all five rows added, further frames must not call back again.
    frames(2);
    EXPECT_EQ(slices, 2);
}

TEST_F(Groups, KeptRowsStayAndTheOthersAreReplacedFromTheirIndexOn)
{
    auto controls = rows(4);
    group->setList(controls);
    const auto dropped = controls[3];
    auto next = rows(3);
    next.insert(next.begin(), {controls[0], controls[1]});
    // The last argument keeps the first two rows, so the old rows from index 2 on are replaced. A
    // slice size of 0 adds the whole list at once, with no frame needed.
    group->setList(next, 0, {}, 2);
    ASSERT_EQ(group->getList().size(), 5u);
    EXPECT_EQ(group->getList()[0], controls[0]);
    EXPECT_EQ(group->getList()[1], controls[1]);
    EXPECT_EQ(group->getList()[2], next[2]);
    EXPECT_TRUE(dropped->isDisposed());
    EXPECT_FALSE(controls[1]->isDisposed());
}

TEST_F(Groups, RowsAreStackedInsideTheBackgroundUnderTheTitle)
{
    group->label = "Friends";
    group->setList(rows(3));
    frame();
    const auto& list = group->getList();
    EXPECT_EQ(list[0]->x(), GenericGroup::ROW_INSET);
    EXPECT_EQ(list[0]->y(), 30 + GenericGroup::ROW_INSET);
    EXPECT_EQ(list[1]->y(), list[0]->y() + testing::Box::HEIGHT);
    EXPECT_EQ(list[2]->y(), list[1]->y() + testing::Box::HEIGHT);
    EXPECT_EQ(group->bg->height(), 3 * testing::Box::HEIGHT + 2 * GenericGroup::ROW_INSET);
    EXPECT_EQ(group->tabLabel->text(), "Friends");
    EXPECT_EQ(group->tab->width(), group->tabLabel->width() + group->labelPad);

    group->clearGroup();
    group->invalidate();
    frame();
    EXPECT_TRUE(group->getList().empty());
    EXPECT_EQ(group->bg->height(), 2 * GenericGroup::ROW_INSET);
}

TEST_F(Groups, AnEmptyListHidesTheGroupAndAOneElementListShowsIt)
{
    group->setList({});
    EXPECT_FALSE(group->visible());
    // A plain Box has no "line" field, so the group must also accept a last row without one.
    group->setOneElemList(create<testing::Box>());
    EXPECT_TRUE(group->visible());
    EXPECT_EQ(group->getList().size(), 1u);
}

TEST_F(Groups, ADisposedGroupAddsNoMoreSlices)
{
    // Rows 0 and 1 go in at once and four are still waiting when the group is disposed; the frames
    // after that must not add them.
    group->setList(rows(6), 1, [this] { ++slices; });
    group->dispose();
    frames(3);
    EXPECT_EQ(slices, 1);
}

} // namespace
} // namespace quor::common
