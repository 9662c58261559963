/*
 * Reports whose turn it is to the service, with the overlay up while the request is out. The
 * reply's content is ignored: any reply completes the command, and an error goes to fail once the
 * overlay is down.
 */
#include "solitaire/commands/service/PutNextTurnCommand.h"

#include "core/service/Authentication.h"
#include "core/service/QuorvaneService.h"
#include "solitaire/commands/service/ServiceCommandView.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/services/SolitaireService.h"

namespace quor::solitaire {

PutNextTurnCommand::PutNextTurnCommand(std::shared_ptr<GameModel> gameModel, Callback onComplete)
    : AbstractServiceCommand(std::move(onComplete)), _gameModel(std::move(gameModel))
{
}

void PutNextTurnCommand::run()
{
    ServiceCommandView::showLoading();
    // Worked out anew at each attempt, so a retry names the player whose turn it is by then, even
    // if the turn has passed on since the first attempt.
    const auto next = _gameModel->isMyTurn()
        ? SolitaireService::authentication().getUserId()
        : _gameModel->matchModel().getTheirUserId().value_or(MatchModel::UNKNOWN_USER);
    SolitaireService::request()->putNextTurnPlayers(_gameModel->id(), next, keep(&PutNextTurnCommand::onReply),
        keep(&PutNextTurnCommand::onError), std::string(OFFLINE_RESPONSE));
}

void PutNextTurnCommand::onReply(const serial::Value& /*reply*/)
{
    ServiceCommandView::hideLoading();
    done();
}

void PutNextTurnCommand::onError(const serial::Value& error)
{
    // Hiding comes first because a retry shows the overlay again; hiding after fail could take
    // down the new attempt's overlay.
    ServiceCommandView::hideLoading();
    fail(ERROR_MESSAGE_ID, error);
}

} // namespace quor::solitaire
