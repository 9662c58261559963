/*
 * Stores the row's two completion values and reports the bar as finished straight away.
 */
#include "solitaire/view/game/ticker/AchievementItemProgress.h"

#include "core/logging/Log.h"

#include <algorithm>

namespace quor::solitaire {

void AchievementItemProgress::onCreate()
{
    Control::onCreate();
    setName("AchievementItemProgress");
    core::Log::info("not built yet: AchievementItemProgress");
}

void AchievementItemProgress::setCompletion(double oldCompletion, double newCompletion)
{
    // A completion of 0 becomes 0.01; values above 1 are kept.
    _oldCompletion = std::max(oldCompletion, LEAST_COMPLETION);
    _newCompletion = std::max(newCompletion, LEAST_COMPLETION);
}

void AchievementItemProgress::tweenProgressBar(std::function<void()> callback)
{
    // Runs before this method returns, so callers must finish their bookkeeping first.
    if (callback) {
        callback();
    }
}

} // namespace quor::solitaire
