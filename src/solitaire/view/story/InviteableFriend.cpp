/*
 * Stands in for the invite list's match removal: both ids are ignored and a line is logged.
 */
#include "solitaire/view/story/InviteableFriend.h"

#include "core/logging/Log.h"

namespace quor::solitaire {

void InviteableFriend::gameOverWith(const std::string& userId, const std::string& matchId)
{
    (void)userId;
    (void)matchId;
    core::Log::info("not built yet: InviteableFriend.gameOverWith");
}

} // namespace quor::solitaire
