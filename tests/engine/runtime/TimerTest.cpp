/*
 * Checks timers and the main-thread queue without waiting for real time. Timer tests move a manual
 * clock and then fire what is due, all on the test's thread, so the tick counts are exact. The
 * queue tests need no clock: they post or defer work and drain it by hand.
 */
#include "engine/runtime/Timer.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/MainQueue.h"
#include "engine/runtime/Uncaught.h"

#include <gtest/gtest.h>

#include <thread>

using namespace quor;

namespace {
struct ManualClock : testing::Test {
    void SetUp() override { Clock::setManual(true); }
    void TearDown() override { Clock::setManual(false); }

    // Plays one turn of a main loop: the clock moves first so that fireDue sees the new time, and
    // work queued by timer handlers is then drained in the same turn.
    static void run(double ms)
    {
        Clock::advance(ms);
        Timer::fireDue();
        MainQueue::drain();
    }
};
} // namespace

TEST_F(ManualClock, RepeatingTimerFiresEachDelayAndCompletesAfterItsCount)
{
    auto timer = create<Timer>(100.0, 3);
    int ticks = 0;
    int completions = 0;
    timer->onTimer.add([&] { ++ticks; });
    timer->onComplete.add([&] { ++completions; });
    timer->start();
    run(99);
    EXPECT_EQ(ticks, 0);
    run(1);
    EXPECT_EQ(ticks, 1);
    run(100);
    run(100);
    // A fourth full delay after the third tick shows that a finished timer stays silent.
    run(100);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(timer->running());
}

TEST_F(ManualClock, TimerLetGoByItsOwnerNeverFires)
{
    int ticks = 0;
    {
        auto timer = create<Timer>(10.0, 1);
        timer->onTimer.add([&] { ++ticks; });
        timer->start();
    }
    run(50);
    EXPECT_EQ(ticks, 0);
}

TEST_F(ManualClock, StoppedAndRestartedTimerWaitsItsWholeDelayAgain)
{
    auto timer = create<Timer>(100.0, 1);
    int ticks = 0;
    timer->onTimer.add([&] { ++ticks; });
    timer->start();
    run(60);
    timer->stop();
    timer->start();
    // By now 120 ms have passed since the first start, but 60 since the restart, so nothing fires.
    // Another 40 completes the new delay of 100.
    run(60);
    EXPECT_EQ(ticks, 0);
    run(40);
    EXPECT_EQ(ticks, 1);
}

TEST_F(ManualClock, TimerDisposedInItsOwnHandlerIsSafe)
{
    auto timer = create<Timer>(10.0, 0);
    int ticks = 0;
    // Capturing the shared pointer itself would make the timer own a listener that owns the timer,
    // and neither would ever be freed. The local still holds the timer, so the lock succeeds.
    timer->onTimer.add([&, weak = std::weak_ptr<Timer>(timer)] {
        ++ticks;
        if (auto self = weak.lock()) {
            self->dispose();
        }
    });
    timer->start();
    run(10);
    run(10);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer->running());
}

TEST_F(ManualClock, ExceptionInATimerReachesTheUncaughtHandlerAndOthersStillFire)
{
    auto failing = create<Timer>(10.0, 1);
    auto healthy = create<Timer>(10.0, 1);
    std::string reported;
    auto listener = Uncaught::onError().add([&](const UncaughtError& error) { reported = error.message; });
    int healthyTicks = 0;
    failing->onTimer.add([] { throw std::runtime_error("boom"); });
    healthy->onTimer.add([&] { ++healthyTicks; });
    failing->start();
    healthy->start();
    run(10);
    // The error signal is global and the listener writes to a local string, so it is cut before
    // the test ends.
    listener.disconnect();
    EXPECT_EQ(reported, "boom");
    EXPECT_EQ(healthyTicks, 1);
}

TEST(MainQueue, WorkPostedFromAnotherThreadRunsOnDrainInOrder)
{
    std::vector<int> seen;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            MainQueue::post([&seen, i] { seen.push_back(i); });
        }
    });
    worker.join();
    EXPECT_TRUE(MainQueue::pending());
    // drain returns how many pieces of work it ran.
    EXPECT_EQ(MainQueue::drain(), 3);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST(MainQueue, WorkDeferredDuringADrainWaitsForTheNextOne)
{
    int runs = 0;
    MainQueue::later([&] {
        ++runs;
        // Deferring from inside a drain must not extend that drain, or work that keeps deferring
        // itself would never let it finish.
        MainQueue::later([&] { ++runs; });
    });
    MainQueue::drain();
    EXPECT_EQ(runs, 1);
    MainQueue::drain();
    EXPECT_EQ(runs, 2);
}
