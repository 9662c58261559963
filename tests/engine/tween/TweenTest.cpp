/*
 * Drives tweens, a juggler and a timeline by hand-fed time steps, so each expected value follows
 * from the sum of the advances and no real clock is involved. Listeners record what fires, and in
 * what order, while a sprite's x shows the interpolated value. The later tests change the set of
 * tweens from inside a listener, dispose a target in mid-run and chain tweens in a timeline.
 */
#include "engine/tween/Tween.h"
#include "engine/tween/Juggler.h"
#include "engine/tween/Timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quor;

namespace {
struct Sprite : Object {
    double x = 0;
    double y = 0;
};

// Linear easing keeps the expected values simple: progress is elapsed time over duration. Both
// closures capture a raw pointer, so they do not keep the sprite alive themselves.
std::shared_ptr<Tween> moveX(Juggler& juggler, const std::shared_ptr<Sprite>& sprite, double to, double seconds)
{
    auto tween = juggler.tween(sprite, seconds, Ease::Linear);
    tween->animate(
        [sprite = sprite.get()] { return sprite->x; }, [sprite = sprite.get()](double v) { sprite->x = v; }, to);
    return tween;
}
} // namespace

TEST(Tween, WaitsForItsDelayReadsStartValuesThenAndCompletesOnceAtTheEnd)
{
    Juggler juggler;
    auto sprite = create<Sprite>();
    auto tween = moveX(juggler, sprite, 100, 1.0);
    tween->setDelay(0.5);
    std::vector<std::string> events;
    tween->onStart.add([&] { events.push_back("start@" + std::to_string(int(sprite->x))); });
    tween->onComplete.add([&] { events.push_back("complete"); });

    juggler.advance(0.25);
    sprite->x = 20; // moved during the delay: the tween starts from here
    // The two advances add up to the delay of exactly 0.5 s, so the start fires here and reads x =
    // 20 rather than the 0 the sprite had when the tween was made.
    juggler.advance(0.25);
    EXPECT_EQ(events, std::vector<std::string>{"start@20"});
    // Half of the 1 s run has passed: 20 + (100 - 20) * 0.5 = 60.
    juggler.advance(0.5);
    EXPECT_DOUBLE_EQ(sprite->x, 60);
    // This step is 0.25 s longer than what is left of the run; x must stop at 100 and not
    // overshoot.
    juggler.advance(0.75);
    EXPECT_DOUBLE_EQ(sprite->x, 100);
    juggler.advance(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"start@20", "complete"}));
    EXPECT_EQ(juggler.size(), 0u);
}

TEST(Tween, CompletionsComeInTheOrderOfTheirEndsAndTimersNeedNoProperties)
{
    Juggler juggler;
    std::vector<std::string> order;
    juggler.delayCall([&] { order.push_back("late"); }, 0.3);
    auto sprite = create<Sprite>();
    // The delay counts towards the end time: 0.1 + 0.1 = 0.2 s, between the two timers, although
    // this tween is added after the one that ends last.
    moveX(juggler, sprite, 5, 0.1)->setDelay(0.1).onComplete.add([&] { order.push_back("tween"); });
    juggler.delayCall([&] { order.push_back("early"); }, 0.1);
    for (int frame = 0; frame < 4; ++frame) {
        juggler.advance(0.1);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"early", "tween", "late"}));
}

TEST(Tween, FinishJumpsToTheEndAndRunsTheCompletionOnlyOnce)
{
    Juggler juggler;
    auto sprite = create<Sprite>();
    auto tween = moveX(juggler, sprite, 40, 1.0);
    tween->setDelay(2.0);
    int completions = 0;
    tween->onComplete.add([&] {
        ++completions;
        tween->finish(); // a completion that finishes again must not re-enter
    });
    juggler.advance(0.1);
    // Only 0.1 s of the 2 s delay has passed, so finishing has to skip the rest of the delay as
    // well as the whole run.
    tween->finish();
    tween->finish();
    EXPECT_DOUBLE_EQ(sprite->x, 40);
    EXPECT_EQ(completions, 1);
    // Time well past the natural end at 3 s must not complete the finished tween again.
    juggler.advance(5.0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(juggler.contains(*tween));
}

TEST(Tween, ReversedRepeatsSwingBackAndAnEvenCountEndsWhereItBegan)
{
    Juggler juggler;
    auto sprite = create<Sprite>();
    auto tween = moveX(juggler, sprite, 10, 1.0);
    // The count covers both passes: the first goes from 0 to 10, the second, reversed, from 10
    // back to 0. An odd count would end at 10.
    tween->setRepeatCount(2).setReverse(true);
    int repeats = 0;
    tween->onRepeat.add([&] { ++repeats; });
    juggler.advance(1.0);
    EXPECT_DOUBLE_EQ(sprite->x, 10);
    // A quarter of the way back: 10 - 10 * 0.25 = 7.5.
    juggler.advance(0.25);
    EXPECT_DOUBLE_EQ(sprite->x, 7.5);
    tween->finish();
    EXPECT_DOUBLE_EQ(sprite->x, 0);
    // The repeat listener runs between passes, so two passes give one call.
    EXPECT_EQ(repeats, 1);
}

TEST(Juggler, ListenersMayKillAndAddTweensDuringAnAdvance)
{
    Juggler juggler;
    auto a = create<Sprite>();
    auto b = create<Sprite>();
    // Added before the victim, so that it fires first within the same advance; the other way
    // round, the victim would get one update before its removal.
    auto killer = juggler.delayCall([&] { juggler.removeTweens(*b); }, 0.1);
    auto victim = moveX(juggler, b, 50, 1.0);
    int victimUpdates = 0;
    victim->onUpdate.add([&] { ++victimUpdates; });

    int added = 0;
    auto adder = moveX(juggler, a, 10, 0.1);
    // The completion adds a tween while the juggler is still advancing. The new one moves a from
    // 10 to 20 and completes in the next advance.
    adder->onComplete.add([&] { moveX(juggler, a, 20, 0.1)->onComplete.add([&] { ++added; }); });

    juggler.advance(0.1);
    // The victim came after the killer in the same advance: it never moved.
    EXPECT_EQ(victimUpdates, 0);
    EXPECT_FALSE(juggler.containsTweens(*b));
    EXPECT_DOUBLE_EQ(a->x, 10);
    juggler.advance(0.1);
    EXPECT_EQ(added, 1);
    EXPECT_DOUBLE_EQ(a->x, 20);
}

TEST(Juggler, ATweenWhoseTargetIsDisposedStopsSilently)
{
    Juggler juggler;
    auto sprite = create<Sprite>();
    auto tween = moveX(juggler, sprite, 100, 1.0);
    int completions = 0;
    tween->onUpdate.add([&] {
        // The advance of 0.5 s brings x to 50, so the very first update disposes the sprite while
        // its tween is still being advanced.
        if (sprite->x >= 50) {
            sprite->dispose(); // from inside its own tween's listener
        }
    });
    tween->onComplete.add([&] { ++completions; });
    juggler.advance(0.5);
    const double frozen = sprite->x;
    juggler.advance(0.25);
    // Neither more time nor an explicit finish may move x or report a completion once the target
    // is disposed.
    tween->finish();
    EXPECT_DOUBLE_EQ(sprite->x, frozen);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(juggler.size(), 0u);

    auto gone = create<Sprite>();
    auto orphan = juggler.tween(gone, 1.0);
    orphan->onComplete.add([&] { ++completions; });
    // Drops the test's only reference to the target while the tween itself is still held, so the
    // juggler meets a tween whose target has gone without an explicit dispose.
    gone.reset();
    juggler.advance(2.0);
    EXPECT_EQ(completions, 0);
}

TEST(Timeline, RunsItsTweensOneAfterAnotherEachAfterItsOwnDelay)
{
    Juggler juggler;
    auto sprite = create<Sprite>();
    std::vector<std::string> log;
    auto step = [&](double to, double delay, const std::string& name) {
        auto tween = create<Tween>(sprite, 1.0, Ease::Linear);
        tween->animate([&] { return sprite->x; }, [&](double v) { sprite->x = v; }, to).setDelay(delay);
        // The name is captured by value because the parameter ends with the call to step, long
        // before the listener runs; sprite and log are locals of the test and outlive the
        // listeners.
        tween->onStart.add([&, name] { log.push_back(name + "+"); });
        tween->onComplete.add([&, name] { log.push_back(name + "-"); });
        return tween;
    };
    auto timeline = create<Timeline>();
    timeline->append(step(10, 0.5, "a")).append(step(30, 1.0, "b"));
    timeline->onComplete.add([&] { log.push_back("all"); });
    juggler.add(timeline);

    juggler.advance(0.5);
    EXPECT_EQ(log, std::vector<std::string>{"a+"});
    juggler.advance(1.5); // a ends at 1.5 s; b waits its own second, from 1.5 s to 2.5 s
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-"}));
    EXPECT_DOUBLE_EQ(sprite->x, 10);
    // The total is now 3.0 s and b has run since 2.5 s, so x is halfway from 10 to 30.
    juggler.advance(1.0);
    EXPECT_DOUBLE_EQ(sprite->x, 20);
    // Appended while b is still running: finish must complete b, then start and complete c, before
    // the timeline reports its own end.
    timeline->append(step(0, 0, "c"));
    timeline->finish();
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "b+", "b-", "c+", "c-", "all"}));
    EXPECT_DOUBLE_EQ(sprite->x, 0);
    EXPECT_FALSE(timeline->targets(*sprite));
}
