#pragma once

#include "engine/io/HttpClient.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/MainQueue.h"
#include "engine/runtime/Timer.h"

#include <chrono>

namespace quor::testing {

/// One second of the manual clock, then until the requests it started have been answered (at
/// most `maxWaits` waits of `waitStep`) and their completions have run.
inline void passPollingSecond(double secondMs, std::chrono::milliseconds waitStep, int maxWaits)
{
    Clock::advance(secondMs);
    Timer::fireDue();
    for (int i = 0; i < maxWaits && io::HttpClient::active() > 0; ++i) {
        io::HttpClient::wait(waitStep);
        io::HttpClient::pump();
    }
    MainQueue::drain();
}

} // namespace quor::testing
