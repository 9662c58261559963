/*
 * Answers both clocks from one shared state, either out of the system's clocks or out of stored
 * values that stand still until moved. Setting the wall clock leaves nowMs() as it is.
 */
#include "engine/runtime/Clock.h"

#include <chrono>

namespace quor {

namespace {
struct ClockState {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bool manual = false;
    double manualNow = 0;
    std::int64_t manualWall = 0;
    std::int64_t wallOffset = 0;
};

ClockState& state()
{
    // Built on the first call, which is the moment realNowMs() counts from.
    static ClockState clock;
    return clock;
}

double realNowMs()
{
    using Ms = std::chrono::duration<double, std::milli>;
    return std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now() - state().start).count();
}

std::int64_t realWallMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
} // namespace

double Clock::nowMs()
{
    return state().manual ? state().manualNow : realNowMs();
}

std::int64_t Clock::wallMs()
{
    return state().manual ? state().manualWall : realWallMs() + state().wallOffset;
}

void Clock::setManual(bool manual)
{
    auto& clock = state();
    // Without this, a second setManual(true) would overwrite the time advanced so far with the
    // real one.
    if (manual == clock.manual) {
        return;
    }
    if (manual) {
        clock.manualNow = realNowMs();
        clock.manualWall = realWallMs() + clock.wallOffset;
    } else {
        // Lets the wall clock run on from where it stood: manual 5000 and real 3000 give an offset
        // of 2000.
        clock.wallOffset = clock.manualWall - realWallMs();
    }
    clock.manual = manual;
}

bool Clock::isManual()
{
    return state().manual;
}

void Clock::advance(double ms)
{
    auto& clock = state();
    if (!clock.manual || ms <= 0) {
        return;
    }
    clock.manualNow += ms;
    clock.manualWall += static_cast<std::int64_t>(ms);
}

void Clock::setWallMs(std::int64_t ms)
{
    auto& clock = state();
    if (clock.manual) {
        clock.manualWall = ms;
    } else {
        clock.wallOffset = ms - realWallMs();
    }
}

} // namespace quor
