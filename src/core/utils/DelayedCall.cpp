#include "core/utils/DelayedCall.h"

#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace quor::core {

namespace {
constexpr double msPerSecond = 1000;
constexpr int oneShot = 1;

std::unordered_map<const DelayedCall*, std::shared_ptr<DelayedCall>>& pending()
{
    static std::unordered_map<const DelayedCall*, std::shared_ptr<DelayedCall>> calls;
    return calls;
}
} // namespace

double DelayedCall::toDelayMs(double delaySeconds)
{
    // The timers' schedule is ordered by due time, which a not-a-number would break.
    if (std::isnan(delaySeconds) || delaySeconds < 0) {
        return 0;
    }
    return delaySeconds * msPerSecond;
}

void DelayedCall::onCreate()
{
    _timer = create<Timer>(_delayMs, oneShot);
    _timer->onComplete.add(bind([this] { fire(); }));
    pending()[this] = self<DelayedCall>();
    _timer->start();
}

void DelayedCall::onDispose()
{
    if (_timer) {
        _timer->dispose();
        _timer.reset();
    }
    _function = nullptr;
    // Object::dispose keeps this alive until the end of the frame, so this is not the last owner.
    pending().erase(this);
}

void DelayedCall::stop()
{
    if (_timer) {
        _timer->stop();
    }
}

void DelayedCall::stopAndFinish()
{
    stop();
    fire();
}

void DelayedCall::restart()
{
    if (isDisposed()) {
        throw std::logic_error(
            "Restarting a Delayed Call that has already finished, create a new delayed call instead");
    }
    if (_timer) {
        _timer->reset();
        _timer->start();
    }
}

std::size_t DelayedCall::pendingCount()
{
    return pending().size();
}

void DelayedCall::fire()
{
    if (isDisposed()) {
        return;
    }
    // The call may dispose or restart this; it ends disposed either way, even when it throws.
    struct DisposeAfter {
        DelayedCall& call;
        ~DisposeAfter() { call.dispose(); }
    } disposeAfter{*this};
    auto function = _function;
    if (function) {
        function();
    }
}

} // namespace quor::core
