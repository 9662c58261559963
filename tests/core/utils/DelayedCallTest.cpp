/*
 * Follows delayed calls through a clock that the tests move by hand, so no test waits for real
 * time. A call is created with a delay in seconds, and pass then moves the clock in milliseconds
 * and runs one turn of the loop. Calls can be restarted, stopped, finished early or disposed, and
 * the counter shows how often the function really ran.
 */
#include "core/utils/DelayedCall.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/MainQueue.h"
#include "engine/runtime/Timer.h"
#include "engine/runtime/Uncaught.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

namespace quor::core {
namespace {

class DelayedCallTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::setManual(true); }
    void TearDown() override
    {
        Clock::setManual(false);
        Graveyard::release();
    }

    /// One turn of the loop after the clock moved on.
    static void pass(double ms)
    {
        // The clock moves first, so timers that have just come due fire in this same turn, and the
        // work they queue is drained after them.
        Clock::advance(ms);
        Timer::fireDue();
        MainQueue::drain();
    }

    int calls = 0;
    std::function<void()> count = [this] { ++calls; };
};

TEST_F(DelayedCallTest, AZeroDelayRunsOnceAfterTheCreatingCodeHasReturned)
{
    // The pending count is shared by all delayed calls, so the test compares it with its starting
    // value and not with zero.
    const auto pendingBefore = DelayedCall::pendingCount();
    DelayedCall::call(0, count);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(DelayedCall::pendingCount(), pendingBefore + 1);

    pass(0);
    EXPECT_EQ(calls, 1);
    pass(1000);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(DelayedCall::pendingCount(), pendingBefore);
}

TEST_F(DelayedCallTest, ASingleListIsSpreadAndASingleNullIsNoArguments)
{
    std::vector<std::vector<int>> received;
    // Takes any number of values and stores them as one list, so a call without arguments leaves
    // an empty list.
    auto record = [&](auto... values) { received.push_back({values...}); };
    DelayedCall::call(1, record, nullptr);
    DelayedCall::call(1, record, std::tuple{3, 4});
    DelayedCall::call(1, record, 3, 4);
    DelayedCall::call(1, record, 5);
    pass(1000);
    const std::vector<std::vector<int>> expected = {{}, {3, 4}, {3, 4}, {5}};
    EXPECT_EQ(received, expected);
}

TEST_F(DelayedCallTest, RestartWaitsTheWholeDelayAgainAndFailsOnceFired)
{
    // The 2.5 seconds already waited are lost on restart: 4900 ms later the call is still 100 ms
    // short of its full 5 seconds.
    auto call = DelayedCall::call(5, count);
    pass(2500);
    call->restart();
    pass(4900);
    EXPECT_EQ(calls, 0);
    pass(100);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(call->canRestart());
    try {
        call->restart();
        FAIL() << "restarting a fired call must fail";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(
            error.what(), "Restarting a Delayed Call that has already finished, create a new delayed call instead");
    }
}

TEST_F(DelayedCallTest, StopPausesUntilRestartAndStopAndFinishFiresNowOnlyOnce)
{
    auto paused = DelayedCall::call(1, count);
    paused->stop();
    pass(5000);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(paused->canRestart());
    paused->restart();
    pass(1000);
    EXPECT_EQ(calls, 1);

    auto early = DelayedCall::call(10, count);
    // The function runs inside this call, without a turn of the loop. The second stopAndFinish and
    // the passing of the whole delay must add nothing.
    early->stopAndFinish();
    EXPECT_EQ(calls, 2);
    early->stopAndFinish();
    pass(10000);
    EXPECT_EQ(calls, 2);
}

TEST_F(DelayedCallTest, ADisposedCallNeverRunsAndADroppedHandleStillDoes)
{
    auto cancelled = DelayedCall::call(1, count);
    pass(500);
    cancelled->dispose();
    // A second dispose has to be harmless.
    cancelled->dispose();
    EXPECT_FALSE(cancelled->canRestart());
    pass(1000);
    EXPECT_EQ(calls, 0);

    // No handle is kept and the graveyard is emptied, so the call must be kept alive by something
    // other than its creator until it fires.
    DelayedCall::call(1, count);
    Graveyard::release();
    pass(1000);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallTest, ACallThatThrowsEndsFinishedAndTheErrorGoesToTheLoop)
{
    const auto errorsBefore = Uncaught::count();
    auto failing = DelayedCall::call(0, [] { throw std::runtime_error("no table"); });
    pass(0);
    EXPECT_EQ(Uncaught::count(), errorsBefore + 1);
    EXPECT_FALSE(failing->canRestart());
}

TEST_F(DelayedCallTest, ADelayThatIsNoNumberOrBelowZeroRunsOnTheNextTick)
{
    // Neither delay can be waited for, so both are treated like zero: nothing runs at once, and
    // both run on the next turn even though the clock stands still.
    DelayedCall::call(std::nan(""), count);
    DelayedCall::call(-3, count);
    EXPECT_EQ(calls, 0);
    pass(0);
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace quor::core
