/*
 * Stands in for the deck preloading with a single log line; nothing is loaded.
 */
#include "solitaire/view/story/AchievementPreloader.h"

#include "core/logging/Log.h"

namespace quor::solitaire {

void AchievementPreloader::preloadCurrentDeck()
{
    core::Log::info("not built yet: AchievementPreloader");
}

} // namespace quor::solitaire
