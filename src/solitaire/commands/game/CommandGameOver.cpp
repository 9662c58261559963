/*
 * Hands the turn on before posting, so the upload starts from the changed game; a game already at
 * STATUS_DONE skips that, and done() runs from the upload's callback.
 */
#include "solitaire/commands/game/CommandGameOver.h"

#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/model/GameModel.h"

#include <utility>

namespace quor::solitaire {

CommandGameOver::CommandGameOver(std::shared_ptr<GameModel> game, Callback onComplete)
    : AbstractGameCommand(std::move(onComplete)), _game(std::move(game))
{
}

void CommandGameOver::run()
{
    if (_game->getStatus() != GameModel::STATUS_DONE) {
        _game->nextTurn();
    }
    SolitaireCommandsService::postUberMatchData(_game, keep(&CommandGameOver::done));
}

} // namespace quor::solitaire
