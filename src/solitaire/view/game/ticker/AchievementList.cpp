/*
 * Names and logs the layer when created; ending its animations simply disposes the whole layer.
 */
#include "solitaire/view/game/ticker/AchievementList.h"

#include "core/logging/Log.h"

namespace quor::solitaire {

void AchievementList::onCreate()
{
    Control::onCreate();
    setName("AchievementList");
    core::Log::info("not built yet: AchievementList");
}

void AchievementList::endAllAnimations()
{
    dispose();
}

} // namespace quor::solitaire
