/*
 * Checks the LayoutHelper that stacks objects down a frame, gathers them into rows, and fits
 * headers and single controls to it. The helper keeps a cursor, read through height(), which each
 * stacked object or finished row moves down, so the expected numbers depend on the order of the
 * calls. Members of a row get their final places only in endRow(), when the row's full width and
 * height are known.
 */
#include "common/layout/LayoutHelper.h"
#include "engine/controls/Header.h"

#include "common/ui/components/ComponentScene.h"

namespace quor::common {
namespace {

using Placing = testing::ComponentScene;

std::shared_ptr<display::Quad> quad(double width, double height)
{
    return create<display::Quad>(width, height);
}

TEST_F(Placing, ASideNotGivenIsTheLogicalScreens)
{
    const LayoutHelper narrow(200);
    EXPECT_EQ(narrow.layoutWidth, 200);
    EXPECT_EQ(narrow.layoutHeight, 480);
    const LayoutHelper full;
    EXPECT_EQ(full.layoutWidth, 320);
    EXPECT_EQ(full.layoutHeight, 480);
}

TEST_F(Placing, StackedObjectsGoDownTheFrameAlignedBetweenTheMargins)
{
    LayoutHelper layout;
    const auto left = quad(100, 40);
    const auto centre = quad(100, 40);
    const auto right = quad(100, 40);
    layout.stack(left);
    layout.stack(centre, LayoutHelper::DEFAULT_PAD, LayoutHelper::ALIGN_CENTER);
    layout.stack(right, LayoutHelper::DEFAULT_PAD, LayoutHelper::ALIGN_RIGHT);
    // With the default pad of 10 each quad starts 10 below the one before: 10, then 10 + 40 + 10 =
    // 60, then 110. The cursor ends at 110 + 40 = 150, with no pad after the last.
    EXPECT_EQ(left->y(), 10);
    EXPECT_EQ(centre->y(), 60);
    EXPECT_EQ(right->y(), 110);
    EXPECT_EQ(layout.height(), 150);
    EXPECT_EQ(left->x(), 10);
    EXPECT_EQ(centre->x(), 110);
    EXPECT_EQ(right->x(), 210);
    // The width is the furthest right edge reached, 210 + 100, not the width of the frame.
    EXPECT_EQ(layout.width(), 310);

    layout.padX(5);
    const auto narrower = quad(100, 10);
    layout.stack(narrower, 0, LayoutHelper::ALIGN_RIGHT);
    // The right margin is now 10 + 5, so x is 320 - 100 - 15 = 205.
    EXPECT_EQ(narrower->x(), 205) << "padX widens both margins";
}

TEST_F(Placing, AnObjectWithoutASizeIsSkippedButTakesTwiceItsPad)
{
    LayoutHelper layout;
    const auto shapeless = create<testing::Shapeless>();
    shapeless->setPosition(3, 4);
    layout.stack(shapeless, 6);
    // A null object is accepted and leaves the cursor at the 12 that the shapeless one took.
    layout.stack(nullptr);
    EXPECT_EQ(layout.height(), 12);
    EXPECT_EQ(shapeless->x(), 3);
    EXPECT_EQ(layout.width(), 0);
}

TEST_F(Placing, ARowIsPlacedAsAWholeWhenItEnds)
{
    LayoutHelper layout;
    const auto narrow = quad(30, 20);
    const auto wide = quad(50, 40);
    layout.startRow(10);
    EXPECT_EQ(layout.height(), 10);
    layout.stackVector({narrow, wide}, 8);
    layout.endRow(LayoutHelper::ALIGN_CENTER);
    // The row is 30 + 8 + 50 = 88 wide, the pad counting only between members, so it starts at
    // (320 - 88) / 2 = 116. The narrow quad sits at 10 + (40 - 20) / 2 = 20.
    EXPECT_EQ(narrow->x(), 116);
    EXPECT_EQ(wide->x(), 154);
    EXPECT_EQ(narrow->y(), 20) << "centred on the row's height";
    EXPECT_EQ(wide->y(), 10);
    EXPECT_EQ(layout.height(), 50);
}

TEST_F(Placing, ARowAlignsItsMembersBottomsOrElseTheirTops)
{
    // The first element spells out std::pair because the list's type is deduced from it alone. An
    // unknown word such as "sideways" acts as top; bottom puts the short quad at 10 + 30 - 10 =
    // 30.
    for (const auto& [vertical, shortY] : {std::pair{"bottom", 30.0}, {"sideways", 10.0}, {"top", 10.0}}) {
        SCOPED_TRACE(vertical);
        LayoutHelper layout;
        const auto low = quad(30, 10);
        const auto tall = quad(30, 30);
        layout.startRow(10);
        layout.stack(low, 0);
        layout.stack(tall, 0);
        layout.endRow(LayoutHelper::ALIGN_RIGHT, vertical);
        EXPECT_EQ(low->y(), shortY);
        EXPECT_EQ(tall->y(), 10);
        EXPECT_EQ(tall->x(), 280);
    }
}

TEST_F(Placing, AHeaderSpansTheFrameAndTheCursorGoesBelowIt)
{
    LayoutHelper layout(300);
    const auto header = create<Header>();
    stage().addChild(header);
    header->setY(5);
    header->setHeight(Header::DefaultHeight);
    layout.header(*header);
    EXPECT_EQ(header->width(), 300);
    EXPECT_EQ(layout.height(), 5 + Header::DefaultHeight);
}

TEST_F(Placing, ControlsAreCentredOnEitherAxis)
{
    LayoutHelper layout;
    const auto box = create<testing::Box>();
    stage().addChild(box);
    layout.centerX(*box);
    layout.centerY(*box);
    EXPECT_EQ(box->x(), (320 - testing::Box::WIDTH) / 2) << "measured after validating";
    EXPECT_EQ(box->y(), (480 - testing::Box::HEIGHT) / 2);
}

} // namespace
} // namespace quor::common
