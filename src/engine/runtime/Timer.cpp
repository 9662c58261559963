/*
 * Keeps running timers in one queue ordered by due time, which fireDue() empties up to the present
 * and tick() refills. Entries are not removed when a timer stops or restarts; each carries the
 * generation it was queued with, and one that no longer matches its timer is skipped when it
 * surfaces.
 */
#include "engine/runtime/Timer.h"

#include "engine/runtime/Clock.h"
#include "engine/runtime/Uncaught.h"

#include <queue>
#include <vector>

namespace quor {

namespace {
struct Due {
    double dueMs;
    std::uint64_t order;
    std::uint64_t generation;
    std::weak_ptr<Timer> timer;
};

struct Later {
    bool operator()(const Due& a, const Due& b) const
    {
        // priority_queue puts its greatest element on top, so "later" has to compare as greater to
        // bring the earliest timer up. Equal times fire in the order they were queued.
        if (a.dueMs != b.dueMs) {
            return a.dueMs > b.dueMs;
        }
        return a.order > b.order;
    }
};

struct Schedule {
    std::priority_queue<Due, std::vector<Due>, Later> queue;
    std::uint64_t order = 0;
    std::uint64_t generation = 0;
};

Schedule& schedule()
{
    static Schedule timers;
    return timers;
}
} // namespace

void Timer::start()
{
    if (_running || isDisposed()) {
        return;
    }
    _running = true;
    _dueMs = Clock::nowMs() + _delayMs;
    _generation = ++schedule().generation;
    schedule().queue.push({_dueMs, ++schedule().order, _generation, self<Timer>()});
}

void Timer::stop()
{
    _running = false;
    // Generations handed out start at 1, so 0 matches no queued entry.
    _generation = 0;
}

void Timer::reset()
{
    stop();
    _currentCount = 0;
}

void Timer::setDelayMs(double delayMs)
{
    _delayMs = delayMs;
    if (_running) {
        stop();
        start();
    }
}

void Timer::onDispose()
{
    stop();
    onTimer.removeAll();
    onComplete.removeAll();
}

void Timer::tick()
{
    ++_currentCount;
    const bool last = _repeatCount > 0 && _currentCount >= _repeatCount;
    if (last) {
        stop();
    } else {
        // Counted from the last due time, not from now, so small delays do not add up.
        _dueMs += _delayMs;
        _generation = ++schedule().generation;
        schedule().queue.push({_dueMs, ++schedule().order, _generation, self<Timer>()});
    }
    onTimer.dispatch();
    if (last) {
        onComplete.dispatch();
    }
}

void Timer::fireDue()
{
    auto& timers = schedule();
    const double now = Clock::nowMs();
    // Each timer fires at most once per call, so one with a zero delay cannot starve the frame.
    std::vector<Due> due;
    while (!timers.queue.empty() && timers.queue.top().dueMs <= now) {
        due.push_back(timers.queue.top());
        timers.queue.pop();
    }
    for (auto& entry : due) {
        auto timer = entry.timer.lock();
        // Checked at firing time because an earlier timer of this batch may have stopped,
        // restarted or disposed this one.
        if (!timer || !timer->_running || timer->_generation != entry.generation || timer->isDisposed()) {
            continue;
        }
        // With a delay of 100 and now at 1350, a timer due at 1000 is moved to 1350 and next fires
        // at 1450; one due at 1260 keeps its rhythm and is next due at 1360.
        if (timer->_dueMs < now - timer->_delayMs && timer->_delayMs > 0) {
            // After a long stall fire once and carry on from now, not a burst of missed ticks.
            timer->_dueMs = now;
        }
        Uncaught::guard([&] { timer->tick(); });
    }
}

double Timer::nextDueMs()
{
    auto& timers = schedule();
    while (!timers.queue.empty()) {
        const auto& top = timers.queue.top();
        auto timer = top.timer.lock();
        if (timer && timer->_running && timer->_generation == top.generation) {
            return top.dueMs;
        }
        timers.queue.pop();
    }
    return -1;
}

} // namespace quor
