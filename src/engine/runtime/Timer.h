#pragma once

#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"

namespace quor {

/// A timer of the runtime's clock. It fires onTimer every delay, repeatCount times (0: for ever),
/// then onComplete. Timers fire between frames, in the order of their due times. The runtime holds
/// only a weak reference: a timer whose owner lets it go stops firing.
class Timer : public Object {
public:
    Timer(double delayMs, int repeatCount = 0) : _delayMs(delayMs), _repeatCount(repeatCount) { }

    Signal<> onTimer;
    Signal<> onComplete;

    void start();
    void stop();
    /// Stops and sets the count of fired ticks back to 0.
    void reset();
    bool running() const { return _running; }
    int currentCount() const { return _currentCount; }
    double delayMs() const { return _delayMs; }
    void setDelayMs(double delayMs);
    int repeatCount() const { return _repeatCount; }
    void setRepeatCount(int count) { _repeatCount = count; }
    double dueMs() const { return _dueMs; }

    /// Fires what is due by the clock's present time. The runtime calls it once per loop.
    static void fireDue();
    /// When the next timer is due, or a negative number when none runs.
    static double nextDueMs();

protected:
    void onDispose() override;

private:
    void tick();

    double _delayMs;
    int _repeatCount;
    int _currentCount = 0;
    bool _running = false;
    double _dueMs = 0;
    std::uint64_t _generation = 0;
};

} // namespace quor
