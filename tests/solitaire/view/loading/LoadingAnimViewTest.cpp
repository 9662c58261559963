/*
 * Checks the busy overlay, the touch blocks it shares with other owners, and the stack of back
 * buttons that is silenced by them. Each start adds to a count and each stop takes one off after a
 * delay; touches stay ignored until the count is back at zero. A drain after an uncaught error
 * removes the starts that no waiting stop will answer, and remembers them so that their late stops
 * do no harm. Overlay, blocks and button stack are static state, so every test has to reset them
 * at its end.
 */
#include "solitaire/view/loading/LoadingAnimView.h"

#include "core/utils/AppUtil.h"
#include "engine/controls/Scene.h"
#include "engine/display/KeyboardEvent.h"
#include "engine/display/Sprite.h"
#include "solitaire/view/TouchBlock.h"
#include "solitaire/view/keyboard/CommandHandleKeyboard.h"

#include <gtest/gtest.h>

#include <stdexcept>

// This program makes a GL context, whose driver keeps memory until exit: leak checking would fail.
extern "C" const char* __asan_default_options();
// The sanitizer's runtime looks this function up by its plain C name at start-up, hence the extern
// "C".
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace quor::solitaire {
namespace {

// The delays the tests wait out: a plain stop, then the stop that startAndAutoStop sets for
// itself.
constexpr double kStopMs = 200;
constexpr double kAutoStopMs = 700;
constexpr double kStepMs = 10;

/// The overlay over a bare engine: no layout record, so its effect never arrives.
struct BusyOverlay : fixtures::Scene {
    std::shared_ptr<LoadingAnimView> overlay;

    void SetUp() override
    {
        Scene::SetUp();
        constexpr int kWidth = 320;
        constexpr int kHeight = 568;
        core::AppUtil::init({kWidth, kHeight, kWidth, kHeight}, kWidth, kHeight);
        LoadingAnimView::registerClass();
        overlay = LoadingAnimView::getLoadingAnimView();
        stage().addChild(overlay);
    }

    void TearDown() override
    {
        // The overlay, the blocks and the button stack outlive a fixture; left alone they would
        // carry a count or a hold into the next test.
        LoadingAnimView::reset();
        TouchBlock::reset();
        CommandHandleKeyboard::reset();
        core::AppUtil::reset();
        Scene::TearDown();
    }

    void run(double ms)
    {
        // Moves on in short frames rather than one long one, so events between the start and the
        // end of the wait happen in order. The time is rounded up to whole steps.
        for (double done = 0; done < ms; done += kStepMs) {
            frame(kStepMs);
        }
    }

    // Asks the stage itself, so a block that was recorded but never reached the touches would be
    // noticed.
    bool touchesIgnored() { return stage().touches().ignoreTouches(); }
};

TEST_F(BusyOverlay, IsOneOverlayThatRefusesASecondAndRefusesDisposal)
{
    // Asking again returns the same overlay and just changes its text; asking without a text puts
    // the default back.
    EXPECT_EQ(LoadingAnimView::getLoadingAnimView("in_app_purchase_wait"), overlay);
    EXPECT_EQ(overlay->text(), "in_app_purchase_wait");
    EXPECT_EQ(LoadingAnimView::getLoadingAnimView()->text(), "load_loading");
    EXPECT_THROW(create<LoadingAnimView>(), std::logic_error);
}

// The effect of this overlay never loads: the touches must be blocked all the same, at once.
TEST_F(BusyOverlay, BlocksTouchesFromTheFirstStartWhetherOrNotTheEffectHasLoaded)
{
    ASSERT_FALSE(overlay->loadVFX && overlay->loadVFX->vfxDisplay());
    overlay->start();
    EXPECT_TRUE(overlay->visible());
    EXPECT_TRUE(touchesIgnored());
    overlay->stop();
    // 200 - 20 = 180 ms after the stop the block must still hold; 40 ms more brings it to 220,
    // past the delay.
    run(kStopMs - 2 * kStepMs);
    EXPECT_TRUE(touchesIgnored()) << "a stop waits its delay";
    run(4 * kStepMs);
    EXPECT_FALSE(touchesIgnored());
    EXPECT_FALSE(overlay->visible());
    EXPECT_EQ(overlay->count(), 0);
}

TEST_F(BusyOverlay, AStartWithinTheStopDelayKeepsItUpThroughout)
{
    overlay->start();
    overlay->stop();
    run(kStopMs / 2);
    overlay->start();
    // The first stop falls due 100 ms into this loop and takes the count from 2 to 1. Checking
    // after each frame catches even a short gap in the block.
    for (double done = 0; done < kStopMs; done += kStepMs) {
        frame(kStepMs);
        ASSERT_TRUE(touchesIgnored());
    }
    EXPECT_EQ(overlay->count(), 1);
    EXPECT_TRUE(overlay->visible());
}

TEST_F(BusyOverlay, AStopWithoutAStartLeavesTheCountAtZero)
{
    overlay->stop();
    run(kStopMs + kStepMs);
    EXPECT_EQ(overlay->count(), 0);
    EXPECT_FALSE(touchesIgnored());
}

TEST_F(BusyOverlay, AutoStopAnswersItselfAndSurvivesTheDrain)
{
    overlay->startAndAutoStop();
    EXPECT_TRUE(touchesIgnored());
    run(kAutoStopMs / 2);
    // Halfway through the 700 ms. The automatic stop is already waiting, so the drain has nothing
    // to force.
    LoadingAnimView::dealWithUncaughtError();
    EXPECT_EQ(overlay->count(), 1) << "a waiting stop will answer this count";
    EXPECT_EQ(overlay->forcedStops(), 0);
    run(kAutoStopMs / 2 + kStepMs);
    EXPECT_EQ(overlay->count(), 0);
    EXPECT_FALSE(touchesIgnored());
}

TEST_F(BusyOverlay, TheDrainLeavesTheWaitingStopsAndAbsorbsTheLateOnes)
{
    overlay->start();
    overlay->start();
    overlay->start();
    overlay->stop();
    // Three starts and one waiting stop: the drain takes off 3 - 1 = 2 and leaves 1 for the
    // waiting stop, which brings the count to 0 after its delay.
    LoadingAnimView::dealWithUncaughtError();
    EXPECT_EQ(overlay->count(), 1);
    EXPECT_EQ(overlay->forcedStops(), 2);
    run(kStopMs + kStepMs);
    EXPECT_EQ(overlay->count(), 0);
    EXPECT_FALSE(touchesIgnored());

    // The stops belonging to the two drained starts arrive late. They use up the two forced stops
    // instead of touching the count.
    overlay->stop();
    overlay->stop();
    run(kStopMs + kStepMs);
    EXPECT_EQ(overlay->count(), 0);
    EXPECT_EQ(overlay->forcedStops(), 0);

    overlay->start();
    EXPECT_EQ(overlay->count(), 1) << "nothing of the drain is left over to swallow a new count";
}

TEST_F(BusyOverlay, TheVeilGoesOnTopOfTheParentAndGoesWithTheLastStop)
{
    const auto before = stage().numChildren();
    overlay->start(true, true);
    EXPECT_TRUE(overlay->greyed());
    EXPECT_EQ(stage().numChildren(), before + 1);
    // The second start adds to the count but not a second veil, so two stops are needed before the
    // veil goes.
    overlay->start(true, true);
    EXPECT_EQ(stage().numChildren(), before + 1) << "one veil";
    overlay->stop();
    overlay->stop();
    run(kStopMs + kStepMs);
    EXPECT_FALSE(overlay->greyed());
    EXPECT_EQ(stage().numChildren(), before);
}

TEST_F(BusyOverlay, EachOwnerHoldsItsOwnBlock)
{
    // Touches come back when the last owner lets go, not when any one of them does.
    TouchBlock::hold(TouchBlockOwner::ForcedUpdate);
    overlay->start();
    overlay->stop();
    run(kStopMs + kStepMs);
    EXPECT_TRUE(touchesIgnored()) << "the overlay ending leaves the forced update's block";
    TouchBlock::hold(TouchBlockOwner::Cutscene);
    TouchBlock::release(TouchBlockOwner::ForcedUpdate);
    EXPECT_TRUE(touchesIgnored());
    TouchBlock::release(TouchBlockOwner::Cutscene);
    EXPECT_FALSE(touchesIgnored());
    // Releasing a block that is not held changes nothing.
    TouchBlock::release(TouchBlockOwner::Cutscene);
    EXPECT_FALSE(TouchBlock::blocked());
}

/// A key down as the runtime sends it to the stage; true when its default was prevented.
struct BackKey : BusyOverlay {
    // Plain sprites are enough here, as a button serves just to tell one stack entry from another.
    std::shared_ptr<display::Sprite> first = create<display::Sprite>();
    std::shared_ptr<display::Sprite> second = create<display::Sprite>();
    std::vector<display::DisplayObject*> pressed;

    void SetUp() override
    {
        BusyOverlay::SetUp();
        CommandHandleKeyboard::registerKeyEvent(stage());
    }

    CommandHandleKeyboard::Handler recorder()
    {
        // Notes which button was handed to the handler, so a test can tell whose turn it was.
        return [this](const CommandHandleKeyboard::Button& button) { pressed.push_back(button.get()); };
    }

    bool press(std::uint32_t key)
    {
        InputEvent event;
        event.kind = InputEvent::Kind::KeyDown;
        event.key = key;
        input(event);
        // Read back from the same event that was sent, after the stage has handled it.
        return event.defaultPrevented;
    }
};

TEST_F(BackKey, GoesToTheNewestButtonAndIsLeftToTheSystemWithAnEmptyStack)
{
    // With no button on the stack the key's default is left in place, so the system can act on it.
    EXPECT_FALSE(press(Key::Back));

    CommandHandleKeyboard::pushBackButton(first, recorder());
    CommandHandleKeyboard::pushBackButton(second, recorder());
    EXPECT_TRUE(press(Key::Back)) << "while both screens of a slide are up, the incoming one has it";
    EXPECT_FALSE(press('a'));
    ASSERT_EQ(pressed.size(), 1U);
    EXPECT_EQ(pressed.back(), second.get());

    CommandHandleKeyboard::popBackButton(second);
    EXPECT_TRUE(press(Key::Back));
    EXPECT_EQ(pressed.back(), first.get());
    CommandHandleKeyboard::popBackButton(second);
    EXPECT_EQ(CommandHandleKeyboard::size(), 1U) << "popping what is not there does nothing";
}

TEST_F(BackKey, AButtonPushedTwiceAndPoppedOnceKeepsItsOlderPair)
{
    CommandHandleKeyboard::pushBackButton(first, recorder());
    CommandHandleKeyboard::pushBackButton(second, recorder());
    CommandHandleKeyboard::pushBackButton(first, recorder());
    // The stack is first, second, first. Popping takes the newest entry of that button, which
    // leaves first and second, so the next press goes to second.
    CommandHandleKeyboard::popBackButton(first);
    EXPECT_TRUE(press(Key::Back));
    EXPECT_EQ(pressed.back(), second.get());
    CommandHandleKeyboard::popBackButton(second);
    EXPECT_TRUE(press(Key::Back));
    EXPECT_EQ(pressed.back(), first.get());
}

TEST_F(BackKey, EveryKeyIsSwallowedWhileTouchesAreBlocked)
{
    CommandHandleKeyboard::pushBackButton(first, recorder());
    overlay->start();
    // The key's default is prevented although no handler runs, so a back press during a wait
    // neither leaves the screen nor reaches the system.
    EXPECT_TRUE(press(Key::Back));
    EXPECT_TRUE(press('a'));
    EXPECT_TRUE(pressed.empty());
    overlay->stop();
    run(kStopMs + kStepMs);
    EXPECT_TRUE(press(Key::Back));
    // Just the press after the block ended was delivered; the swallowed ones are not kept for
    // later.
    EXPECT_EQ(pressed.size(), 1U);
}

} // namespace
} // namespace quor::solitaire
