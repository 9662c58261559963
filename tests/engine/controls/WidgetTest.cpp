/*
 * Puts a label, a toggle switch and a header on a test stage and checks their layout and their
 * answer to touches. The steps repeat: change a property or send a touch, run a frame, then read
 * sizes and positions. The sums rest on the fixed character size of the test font.
 */
#include "engine/controls/Header.h"
#include "engine/controls/Label.h"
#include "engine/controls/ToggleSwitch.h"
#include "engine/display/Quad.h"

#include "Scene.h"
#include "engine/text/TestFont.h"

using namespace quor;

namespace {

using WidgetScene = fixtures::Scene;

std::shared_ptr<Label> label(const std::string& text)
{
    auto made = create<Label>();
    made->setFont(fixtures::monospacedFont());
    made->setText(text);
    return made;
}

} // namespace

TEST_F(WidgetScene, ALabelMeasuresItsTextAndWrapsToAnExplicitWidth)
{
    auto line = label("hello world");
    stage().addChild(line);
    frame();
    // Ten points a character and twenty a line in the test font.
    EXPECT_DOUBLE_EQ(line->width(), 110);
    EXPECT_DOUBLE_EQ(line->height(), 20);

    // The 11 characters no longer fit in 60 points, so the text breaks at the space into two lines
    // of 5 characters: 50 wide and 40 high.
    line->setWidth(60);
    line->setWordWrap(true);
    frame();
    EXPECT_DOUBLE_EQ(line->textWidth(), 50);
    EXPECT_DOUBLE_EQ(line->textHeight(), 40);
    EXPECT_DOUBLE_EQ(line->height(), 40);
    EXPECT_EQ(line->textDisplay()->laidOut().lines.size(), 2u);

    // The clip takes the explicit 60 by 20 box, not the 40 points of wrapped text.
    line->setClipContent(true);
    line->setHeight(20);
    frame();
    EXPECT_EQ(line->clipRect(), (display::Rectangle{0, 0, 60, 20}));
}

TEST_F(WidgetScene, AToggleSwitchFlipsOnATapAndSlidesItsThumb)
{
    auto toggle = create<ToggleSwitch>();
    toggle->setOnTrackSkin(create<display::Quad>(74, 33));
    toggle->setThumb(create<display::Quad>(30, 33, 0xFF0000));
    toggle->setOnLabel(label("ON"));
    toggle->setOffLabel(label("OFF"));
    toggle->setPosition(100, 100);
    int changes = 0;
    toggle->onChange.add([&] { ++changes; });
    stage().addChild(toggle);
    frame();
    EXPECT_DOUBLE_EQ(toggle->width(), 74);
    EXPECT_DOUBLE_EQ(toggle->thumb()->x(), 0);

    // The switch covers 100 to 174 across and 100 to 133 down, so this tap lands on it.
    tap(130, 115);
    EXPECT_TRUE(toggle->isSelected());
    EXPECT_EQ(changes, 1);
    frames(3);
    const double sliding = toggle->thumb()->x();
    EXPECT_GT(sliding, 0);
    EXPECT_LT(sliding, 44);
    frames(10);
    // The thumb's travel is the track less the thumb: 74 - 30 = 44.
    EXPECT_DOUBLE_EQ(toggle->thumb()->x(), 44);
    EXPECT_LT(toggle->onLabel()->x() + toggle->onLabel()->width(), 44) << "the on label shows left of the thumb";
    EXPECT_GT(toggle->offLabel()->x(), 74) << "and the off label is clipped away";

    // Selecting from code also counts as a change, and the thumb is back at 0 after a single
    // frame.
    toggle->setSelected(false);
    frame();
    EXPECT_EQ(changes, 2);
    EXPECT_DOUBLE_EQ(toggle->thumb()->x(), 0);

    // The drag covers 40 points, more than half of the 44 points of travel.
    down(110, 115);
    frame();
    move(150, 115);
    frame();
    up(150, 115);
    EXPECT_TRUE(toggle->isSelected()) << "a thumb dragged past the middle";
    EXPECT_EQ(changes, 3);
}

TEST_F(WidgetScene, AHeaderCentresItsTitleBetweenItsItems)
{
    auto header = create<Header>();
    header->setWidth(320);
    header->setPadding(4);
    header->setGap(6);
    header->titleLabel()->setFont(fixtures::monospacedFont());
    header->setTitle("Store");
    auto back = create<display::Quad>(36, 36);
    auto coins = create<display::Quad>(60, 30);
    auto gems = create<display::Quad>(40, 30);
    header->setLeftItems({back});
    header->setRightItems({coins, gems});
    stage().addChild(header);
    frame();
    EXPECT_DOUBLE_EQ(header->height(), Header::DefaultHeight);
    EXPECT_DOUBLE_EQ(back->x(), 4);
    EXPECT_DOUBLE_EQ(back->y(), 4);
    EXPECT_DOUBLE_EQ(gems->x(), 320 - 4 - 40);
    EXPECT_DOUBLE_EQ(coins->x(), 320 - 4 - 40 - 6 - 60);
    EXPECT_DOUBLE_EQ(header->titleLabel()->x(), (320 - 50) / 2);

    // 21 characters take 210 points. Centred they would start at 55 and run to 265, over the coins
    // at 210, so the title starts right after the back button instead.
    header->setTitle("A title much too long");
    frame();
    EXPECT_DOUBLE_EQ(header->titleLabel()->x(), 4 + 36 + 6) << "kept clear of the back button";
    header->setRightItems({});
    frame();
    EXPECT_TRUE(coins->isDisposed());
    EXPECT_EQ(header->numChildren(), 2);
}
