#pragma once

#include "core/platform/CacheContent.h"
#include "engine/runtime/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace quor {
class Timer;
}

namespace quor::common {

class AbstractAssetItem;

/// Fetches one file that start-up cannot do without (the configuration, the string table, a data
/// file) and asks again, after a growing pause, each time the fetch fails, for as long as the
/// fetch is held. Each failure is logged as an error. onArrived runs once, possibly inside the
/// constructor's second step when the file is at hand.
class RetryingFetch : public Object {
public:
    using MakeItem = std::function<std::shared_ptr<AbstractAssetItem>()>;
    using Arrived = std::function<void(const core::CacheContent&)>;

    /// The first pause, doubled after each failure up to the longest.
    static constexpr double FirstPauseMs = 1000;
    static constexpr double LongestPauseMs = 30000;

    RetryingFetch(std::string what, MakeItem makeItem, Arrived onArrived);

    int failures() const { return _failures; }
    /// The pause before the next attempt once one has failed.
    double nextPauseMs() const;

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void attempt();
    void failedWith(const std::string& reason);

    std::string _what;
    MakeItem _makeItem;
    Arrived _onArrived;
    std::shared_ptr<AbstractAssetItem> _item;
    std::shared_ptr<Timer> _pause;
    int _failures = 0;
};

} // namespace quor::common
