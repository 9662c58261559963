/*
 * Runs one download at a time and turns each failure into a timed new attempt. attempt makes a
 * fresh item and listens to it; failedWith counts the failure and starts the timer, which leads
 * back to attempt. Content that arrives ends the cycle by using up the callback.
 */
#include "common/assets/RetryingFetch.h"

#include "common/assets/loader/AbstractAssetItem.h"
#include "core/logging/Log.h"
#include "engine/runtime/Timer.h"

#include <algorithm>
#include <cmath>

namespace quor::common {

RetryingFetch::RetryingFetch(std::string what, MakeItem makeItem, Arrived onArrived)
    : _what(std::move(what)), _makeItem(std::move(makeItem)), _onArrived(std::move(onArrived))
{
}

void RetryingFetch::onCreate()
{
    attempt();
}

void RetryingFetch::onDispose()
{
    if (_pause)
        _pause->dispose();
    if (_item)
        _item->dispose();
    _item.reset();
    _onArrived = nullptr;
}

double RetryingFetch::nextPauseMs() const
{
    // Failures 1, 2 and 5 give 1000, 2000 and 16000 ms; the sixth would give 32000 and is held to
    // 30000.
    const double doubled = FirstPauseMs * std::pow(2.0, std::max(0, _failures - 1));
    return std::min(doubled, LongestPauseMs);
}

void RetryingFetch::attempt()
{
    if (_item)
        _item->dispose();
    _item = _makeItem();
    _item->failed.add(*this, [this](const std::string& reason) { failedWith(reason); });
    _item->getContent(bind([this](const core::CacheContent& content) {
        if (!_onArrived)
            return;
        // Emptied before the call, so content that comes again finds no receiver and is ignored.
        auto arrived = std::move(_onArrived);
        _onArrived = nullptr;
        // Held here: the receiver may dispose this fetch, and with it the item that owns content.
        const core::CacheContent held = content;
        arrived(held);
    }));
}

void RetryingFetch::failedWith(const std::string& reason)
{
    ++_failures;
    const double pause = nextPauseMs();
    core::Log::error("Could not load ", _what, ": ", reason, "; trying again in ", pause / 1000, " s");
    // One timer serves all the pauses, so attempt is connected to it only once.
    if (!_pause) {
        _pause = create<Timer>(pause, 1);
        _pause->onComplete.add(*this, [this] { attempt(); });
    }
    _pause->reset();
    _pause->setDelayMs(pause);
    _pause->start();
}

} // namespace quor::common
