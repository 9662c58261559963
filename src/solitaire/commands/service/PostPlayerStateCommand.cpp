/*
 * Stamps the game with the current time and posts the player's state from it, then, once answered,
 * has the unsent games sent again before it completes.
 */
#include "solitaire/commands/service/PostPlayerStateCommand.h"

#include "core/service/QuorvaneService.h"
#include "solitaire/commands/service/UnsentGames.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/services/SolitaireService.h"

#include <string>

namespace quor::solitaire {

PostPlayerStateCommand::PostPlayerStateCommand(std::shared_ptr<GameModel> game, Callback onComplete)
    : AbstractServiceCommand(std::move(onComplete)), _game(std::move(game))
{
}

void PostPlayerStateCommand::run()
{
    _game->touchLastUpdatedTime();
    // Widened to 64 bits before the addition, so that a revision at the 32-bit limit does not
    // wrap: 4294967295 gives "4294967296", not "0".
    const auto canned = std::to_string(static_cast<std::int64_t>(_game->gameBlob().blobRevisionId) + 1);
    SolitaireService::request()->postPlayerState(_game->id(), _game->getMyPlayerState()->toValue(),
        keep(&PostPlayerStateCommand::onReply), keep(&PostPlayerStateCommand::onError), canned);
}

void PostPlayerStateCommand::onReply(const serial::Value& /*reply*/)
{
    UnsentGames::resendAll();
    done();
}

void PostPlayerStateCommand::onError(const serial::Value& error)
{
    fail(MESSAGE_ID, error);
}

} // namespace quor::solitaire
