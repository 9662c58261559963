/*
 * Holds the nudge flag, first set by the constructor; showNudge() only records the new choice for
 * nudgeShown() to return and touches no child of the overlay.
 */
#include "solitaire/view/game/overlay/TheirMovePopup.h"

#include "core/logging/Log.h"

#include <utility>

namespace quor::solitaire {

TheirMovePopup::TheirMovePopup(ShowChat showChat, bool nudgeEnable, std::string theirUserId)
    : _showChat(std::move(showChat)), _nudgeShown(nudgeEnable), _theirUserId(std::move(theirUserId))
{
}

void TheirMovePopup::onCreate()
{
    Control::onCreate();
    setName("TheirMovePopup");
    core::Log::info("not built yet: TheirMovePopup");
}

void TheirMovePopup::showNudge(bool show)
{
    _nudgeShown = show;
}

} // namespace quor::solitaire
