/*
 * Feeds raw input events to the engine and checks which display objects hear a touch and what it
 * tells them. Pointer events go through input() to engine->handleInput(), and listeners record
 * into local variables; they have run by the time that call returns, so most tests check at once
 * without drawing a frame. The clock is manual, so time between taps passes only through
 * Clock::advance().
 */
#include "EngineFixture.h"

#include "engine/display/KeyboardEvent.h"
#include "engine/display/Quad.h"
#include "engine/display/TouchEvent.h"
#include "engine/runtime/Clock.h"

#include <string>
#include <vector>

namespace quor::display::testing {
namespace {

class Touches : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Clock::setManual(true);
    }
    void TearDown() override
    {
        // The clock is static and outlives the fixture, so it must go back to real time for the
        // tests that follow.
        Clock::setManual(false);
        EngineFixture::TearDown();
    }

    // x and y are window pixels, which the stage's touch scale turns into points. Pointers are
    // told apart by their number.
    void input(InputEvent::Kind kind, double x, double y, int pointer = 0)
    {
        InputEvent event;
        event.kind = kind;
        event.x = x;
        event.y = y;
        event.pointer = pointer;
        engine->handleInput(event);
    }
    void tap(double x, double y)
    {
        input(InputEvent::Kind::PointerDown, x, y);
        input(InputEvent::Kind::PointerUp, x, y);
    }
};

TEST_F(Touches, ATouchBubblesFromTheObjectUnderItUpThroughItsParents)
{
    auto panel = create<Sprite>();
    panel->setPosition(10, 10);
    auto button = create<Quad>(20, 20);
    button->setPosition(5, 5);
    panel->addChild(button);
    root->addChild(panel);
    std::vector<std::string> reached;
    Point local;
    button->on<TouchEvent>(Event::Touch, [&](TouchEvent& event) {
        reached.push_back("button");
        // The offsets of panel and button add up to (15, 15), so the press at (20, 25) is (5, 10)
        // in the button.
        local = event.getTouch(*button, TouchPhase::Began)->location(*button);
    });
    panel->addEventListener(Event::Touch, [&](Event&) { reached.push_back("panel"); });
    engine->stage()->addEventListener(Event::Touch, [&](Event& event) {
        reached.push_back("stage");
        event.stopPropagation();
    });
    input(InputEvent::Kind::PointerDown, 20, 25);
    EXPECT_EQ(reached, (std::vector<std::string>{"button", "panel", "stage"}));
    EXPECT_EQ(local, (Point{5, 10}));
}

TEST_F(Touches, WindowPixelsBecomePointsThroughTheTouchScale)
{
    auto target = create<Quad>(10, 10);
    target->setPosition(30, 30);
    root->addChild(target);
    engine->stage()->setTouchScale(2);
    int touches = 0;
    target->addEventListener(Event::Touch, [&](Event&) { ++touches; });
    // Pixel 35 is point 17.5, left of the target; pixel 70 is point 35, inside it. The release
    // between them lets the second press start a touch of its own.
    input(InputEvent::Kind::PointerDown, 35, 35);
    EXPECT_EQ(touches, 0);
    input(InputEvent::Kind::PointerUp, 35, 35);
    input(InputEvent::Kind::PointerDown, 70, 70);
    EXPECT_EQ(touches, 1);
}

TEST_F(Touches, ATouchKeepsItsTargetWhileItMovesAway)
{
    auto card = create<Quad>(10, 10);
    root->addChild(card);
    std::vector<TouchPhase> phases;
    card->on<TouchEvent>(Event::Touch, [&](TouchEvent& event) {
        // Still finds the touch at (50, 50), far outside the card, because the target is fixed at
        // the press.
        if (const auto* touch = event.getTouch(*card)) {
            phases.push_back(touch->phase);
        }
    });
    input(InputEvent::Kind::PointerDown, 5, 5);
    input(InputEvent::Kind::PointerMove, 50, 50);
    input(InputEvent::Kind::PointerUp, 60, 60);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
}

TEST_F(Touches, TapsCloseInTimeAndPlaceCountUp)
{
    auto target = create<Quad>(64, 64);
    root->addChild(target);
    std::vector<int> counts;
    target->on<TouchEvent>(Event::Touch, [&](TouchEvent& event) {
        if (const auto* touch = event.getTouch(*target, TouchPhase::Began)) {
            counts.push_back(touch->tapCount);
        }
    });
    // The second tap is 100 ms and under 3 points away, so it counts 2. The third comes too late
    // and the fourth lands too far off, so both start again at 1.
    tap(10, 10);
    Clock::advance(100);
    tap(12, 12);
    Clock::advance(TouchProcessor::MultiTapTimeMs + 1);
    tap(12, 12);
    Clock::advance(100);
    tap(12 + TouchProcessor::MultiTapDistance + 5, 12);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 1}));
}

TEST_F(Touches, HoverLeavingAnObjectTellsIt)
{
    auto left = create<Quad>(20, 20);
    auto right = create<Quad>(20, 20);
    right->setX(30);
    root->addChild(left);
    root->addChild(right);
    std::vector<bool> hovering;
    // An event without a hover touch on the object is how it learns that the pointer has left;
    // getTouch() then gives null and false is recorded.
    left->on<TouchEvent>(Event::Touch,
        [&](TouchEvent& event) { hovering.push_back(event.getTouch(*left, TouchPhase::Hover) != nullptr); });
    input(InputEvent::Kind::PointerHover, 5, 5);
    input(InputEvent::Kind::PointerHover, 35, 5);
    EXPECT_EQ(hovering, (std::vector<bool>{true, false}));
}

TEST_F(Touches, IgnoringTouchesAndSingleTouchDropPointers)
{
    auto target = create<Quad>(64, 64);
    root->addChild(target);
    std::vector<int> ids;
    target->on<TouchEvent>(Event::Touch, [&](TouchEvent& event) {
        for (const auto* touch : event.getTouches(*target, TouchPhase::Began)) {
            ids.push_back(touch->id);
        }
    });
    engine->setIgnoreTouches(true);
    tap(5, 5);
    engine->setIgnoreTouches(false);
    // With single touch, pointer 1 is dropped while pointer 0 is down, so this round adds one 0.
    // The round after setMultiTouch(true) adds 0 and 1.
    input(InputEvent::Kind::PointerDown, 5, 5, 0);
    input(InputEvent::Kind::PointerDown, 6, 6, 1);
    input(InputEvent::Kind::PointerUp, 5, 5, 0);
    engine->setMultiTouch(true);
    input(InputEvent::Kind::PointerDown, 5, 5, 0);
    input(InputEvent::Kind::PointerDown, 6, 6, 1);
    EXPECT_EQ(ids, (std::vector<int>{0, 0, 1}));
}

TEST_F(Touches, AnObjectDisposedInItsOwnHandlerIsSafeAndStopsListening)
{
    auto popup = create<Sprite>();
    auto button = create<Quad>(20, 20);
    popup->addChild(button);
    root->addChild(popup);
    int parentHeard = 0;
    int buttonHeard = 0;
    popup->addEventListener(Event::Touch, [&](Event&) { ++parentHeard; });
    button->addEventListener(Event::Touch, [&](Event&) {
        ++buttonHeard;
        // Disposes the parent, and with it the button whose handler is running. The event must
        // then not bubble to the popup, and the later release must find no button to hear it.
        popup->dispose();
    });
    input(InputEvent::Kind::PointerDown, 5, 5);
    input(InputEvent::Kind::PointerUp, 5, 5);
    frame();
    EXPECT_EQ(buttonHeard, 1);
    EXPECT_EQ(parentHeard, 0);
    EXPECT_EQ(root->numChildren(), 0);
    EXPECT_TRUE(button->isDisposed());
}

TEST_F(Touches, TheBackKeyReachesTheStageWhichMayPreventItsDefault)
{
    engine->stage()->addEventListener(Event::KeyDown, [](Event& event) {
        auto* key = event.as<KeyboardEvent>();
        if (key && key->key() == Key::Back) {
            key->preventDefault();
        }
    });
    InputEvent back;
    back.kind = InputEvent::Kind::KeyDown;
    back.key = Key::Back;
    // The engine writes the listener's verdict back into this event, where the caller can read it.
    engine->handleInput(back);
    EXPECT_TRUE(back.defaultPrevented);
}

} // namespace
} // namespace quor::display::testing
