/*
 * Drives a Button with simulated touches on a real stage and checks its state, its current skin
 * and how often it triggers. The fixture puts one 100 by 40 button at (50, 50), so it covers x 50
 * to 150 and y 50 to 90, with (100, 70) at its centre. Tests change the button, run a frame where
 * its looks must catch up, and then read the result. The trigger count lives in the fixture and
 * runs on through a test, so later expectations build on earlier taps.
 */
#include "engine/controls/Button.h"
#include "engine/controls/ScrollContainer.h"
#include "engine/display/Quad.h"

#include "Scene.h"
#include "engine/text/TestFont.h"

using namespace quor;

namespace {

struct ButtonScene : fixtures::Scene {
    std::shared_ptr<Button> button;
    std::shared_ptr<display::Quad> upSkin;
    std::shared_ptr<display::Quad> downSkin;
    std::shared_ptr<display::Quad> disabledSkin;
    int triggered = 0;

    void SetUp() override
    {
        fixtures::Scene::SetUp();
        // A fatal failure in the base SetUp() returns from that function alone, so a null engine
        // is the sign to stop here; stage() below would dereference it.
        if (!engine) {
            return;
        }
        button = create<Button>();
        upSkin = create<display::Quad>(100, 40, 0x00FF00);
        downSkin = create<display::Quad>(100, 40, 0xFF0000);
        disabledSkin = create<display::Quad>(100, 40, 0x808080);
        // Up gets no skin of its own, so the button falls back to this default one whenever no
        // state skin applies.
        button->setDefaultSkin(upSkin);
        button->setSkin(ButtonState::Down, downSkin);
        button->setSkin(ButtonState::Disabled, disabledSkin);
        button->setPosition(50, 50);
        button->onTriggered.add([this] { ++triggered; });
        stage().addChild(button);
        // The size comes from the skin, as none is set explicitly; this frame lets the button take
        // it before a test sends touches.
        frame();
    }
};

} // namespace

TEST_F(ButtonScene, TriggersOnlyWhenTheTouchEndsOverIt)
{
    EXPECT_DOUBLE_EQ(button->width(), 100);
    EXPECT_DOUBLE_EQ(button->height(), 40);
    tap(100, 70);
    EXPECT_EQ(triggered, 1);

    down(100, 70);
    frame();
    EXPECT_EQ(button->state(), ButtonState::Down);
    EXPECT_EQ(button->currentSkin(), downSkin);
    // y 200 is well below the button's bottom edge at 90, so the state returns to Up while the
    // finger is still down.
    move(100, 200);
    frame();
    EXPECT_EQ(button->state(), ButtonState::Up);
    EXPECT_EQ(button->currentSkin(), upSkin);
    up(100, 200);
    EXPECT_EQ(triggered, 1) << "dragged out before the release";

    // No frame runs inside this gesture, so the result rests on the touch events alone. The
    // release at (110, 65) is inside the button again, and leaving it on the way does not cancel
    // the press.
    down(100, 70);
    move(100, 200);
    move(110, 65);
    up(110, 65);
    EXPECT_EQ(triggered, 2) << "came back before the release";

    down(10, 10);
    up(100, 70);
    EXPECT_EQ(triggered, 2) << "began elsewhere";
}

TEST_F(ButtonScene, ADisabledButtonShowsItsLookAndTakesNoTouches)
{
    button->setEnabled(false);
    frame();
    EXPECT_EQ(button->currentSkin(), disabledSkin);
    tap(100, 70);
    EXPECT_EQ(triggered, 0);
    button->setEnabled(true);
    frame();
    EXPECT_EQ(button->currentSkin(), upSkin);
    tap(100, 70);
    EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonScene, AToggleFlipsItsSelectionAndShowsTheSelectedSkin)
{
    auto selectedSkin = create<display::Quad>(100, 40, 0x0000FF);
    button->setDefaultSelectedSkin(selectedSkin);
    button->setToggle(true);
    int changes = 0;
    bool selectedWhenTriggered = false;
    button->onChange.add([&] { ++changes; });
    // Reads the selection while the trigger is being dispatched, which pins the order: the toggle
    // flips first, then onTriggered runs.
    button->onTriggered.add([&] { selectedWhenTriggered = button->isSelected(); });
    tap(100, 70);
    frame();
    EXPECT_TRUE(button->isSelected());
    EXPECT_TRUE(selectedWhenTriggered);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(button->currentSkin(), selectedSkin);
    tap(100, 70);
    frame();
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(button->currentSkin(), upSkin);
}

TEST_F(ButtonScene, TheTouchAreaGrowsToTheMinimumTouchSize)
{
    auto small = create<Button>();
    small->setDefaultSkin(create<display::Quad>(20, 20));
    // The skin is 20 wide and the minimum is 44, so the touch area gains 12 on each side and spans
    // x 188 to 232. The tap at 190 hits, the one at 187 misses.
    small->setMinTouchSize(44, 44);
    small->setPosition(200, 300);
    int smallTriggered = 0;
    small->onTriggered.add([&] { ++smallTriggered; });
    stage().addChild(small);
    frame();
    tap(200 - 10, 300 + 10);
    EXPECT_EQ(smallTriggered, 1);
    tap(200 - 13, 300 + 10);
    EXPECT_EQ(smallTriggered, 1);
}

TEST_F(ButtonScene, ButtonDisposedByItsOwnTriggerGoesQuietly)
{
    int after = 0;
    // The button is disposed in the middle of its own dispatch. The fixture's counting handler was
    // added earlier and has run by then, so the count is 1, and the second tap on the empty place
    // must leave it there.
    button->onTriggered.add([this] { button->dispose(); });
    button->onTriggered.add([&] { ++after; });
    tap(100, 70);
    frames(2);
    EXPECT_TRUE(button->isDisposed());
    EXPECT_EQ(button->parent(), nullptr);
    EXPECT_TRUE(upSkin->isDisposed());
    EXPECT_TRUE(downSkin->isDisposed()) << "skins that were not showing go with it";
    tap(100, 70);
    EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonScene, ATouchThatScrollsTheListAroundItDoesNotTrigger)
{
    // The list stays at the stage origin and the button keeps its position inside it, so (100, 70)
    // still hits the button while the list is not scrolled.
    button->removeFromParent();
    auto list = create<ScrollContainer>();
    list->setSize(320, 200);
    list->addContent(button);
    // Makes the content far taller than the list's 200, without which there would be nothing to
    // scroll.
    list->addContent(create<display::Quad>(10, 1000));
    stage().addChild(list);
    int dragEnds = 0;
    list->onDragEnd.add([&] { ++dragEnds; });
    frame();

    // The finger rises by 40 in two moves with time between them. The list takes the gesture as a
    // drag, so lifting the finger ends that drag instead of triggering the button.
    down(100, 70);
    frame(20);
    move(100, 50);
    frame(20);
    move(100, 30);
    up(100, 30);
    EXPECT_EQ(triggered, 0);
    EXPECT_EQ(dragEnds, 1);
    EXPECT_GT(list->verticalScrollPosition(), 0);
    // Gives the throw two seconds to run out; the position is then reset so that the button is
    // back under the tap.
    frames(120);
    list->setVerticalScrollPosition(0);
    tap(100, 70);
    EXPECT_EQ(triggered, 1) << "a still touch still presses it";
}

TEST_F(ButtonScene, IconAndLabelSitByTheGapAndTheLabelTakesItsStatesFormat)
{
    auto icon = create<display::Quad>(20, 20);
    button->setDefaultIcon(icon);
    button->setFont(fixtures::monospacedFont());
    button->setLabel("OK");
    button->setPadding(0, 10, 0, 10);
    TextFormat pressed;
    pressed.color = 0xFF0000;
    pressed.font = fixtures::monospacedFont();
    pressed.font->setLineHeight(30);
    button->setFormat(ButtonState::Down, pressed);

    // The paddings leave 80 of the width. With gap 0 the pair is 40 wide and starts at 10 + (80 -
    // 40) / 2 = 30, the label following at 50. With gap 10 it is 50 wide and starts at 25, the
    // label at 25 + 20 + 10 = 55. InfiniteGap pushes the two to opposite paddings, 10 and 100 - 10
    // - 20 = 70.
    struct Case {
        double gap;
        double iconX;
        double labelX;
    };
    // Icon 20 and label 20 wide in a button 100 wide with paddings of 10.
    const Case cases[] = {{0, 30, 50}, {10, 25, 55}, {Button::InfiniteGap, 10, 70}};
    for (const auto& c : cases) {
        button->setGap(c.gap);
        frame();
        EXPECT_DOUBLE_EQ(icon->x(), c.iconX) << c.gap;
        EXPECT_DOUBLE_EQ(button->labelControl()->x(), c.labelX) << c.gap;
    }
    // The infinite gap of the last case is still set, so the icon and the label simply swap ends.
    button->setIconPosition(IconPosition::Right);
    frame();
    EXPECT_DOUBLE_EQ(icon->x(), 70);
    EXPECT_DOUBLE_EQ(button->labelControl()->x(), 10);

    EXPECT_EQ(button->labelControl()->format().color, 0xFFFFFFu);
    down(100, 70);
    frame();
    EXPECT_EQ(button->labelControl()->format().color, 0xFF0000u);
    EXPECT_DOUBLE_EQ(button->labelControl()->height(), 30) << "the state's own font";
    up(100, 70);
    frame();
    EXPECT_EQ(button->labelControl()->format().color, 0xFFFFFFu);
}
