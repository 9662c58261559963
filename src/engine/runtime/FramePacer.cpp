/*
 * Splits the pause after a turn into a fixed sleep and an interruptible wait, using only the times
 * passed in.
 */
#include "engine/runtime/FramePacer.h"

#include <algorithm>

namespace quor {

FramePacer::Rest FramePacer::rest(double nowMs, double turnStartMs, bool busy, double nextTimerMs)
{
    Rest rest;
    rest.sleepMs = std::clamp(turnStartMs + FrameMs - nowMs, 0.0, FrameMs);
    if (busy) {
        return rest;
    }
    const double wakeMs = nowMs + rest.sleepMs;
    // With wakeMs 116 and a timer due at 150 the wait is 34; an overdue timer gives 0.
    const double untilTimer = nextTimerMs < 0 ? MaxIdleMs : nextTimerMs - wakeMs;
    rest.waitMs = std::clamp(untilTimer, 0.0, MaxIdleMs);
    return rest;
}

} // namespace quor
