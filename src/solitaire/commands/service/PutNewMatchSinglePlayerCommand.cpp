/*
 * Starts the solo game locally first and registers it afterwards, so the game is on screen while
 * the request is out. _game carries the dealt game from run to onReply, which gives it the
 * server's id. As each attempt replaces _game, the id goes to the game dealt last.
 */
#include "solitaire/commands/service/PutNewMatchSinglePlayerCommand.h"

#include "core/service/QuorvaneService.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"

namespace quor::solitaire {

PutNewMatchSinglePlayerCommand::PutNewMatchSinglePlayerCommand(Callback onComplete, DealFunction dealFunction)
    : AbstractServiceCommand(std::move(onComplete)), _customDealFunction(std::move(dealFunction))
{
}

void PutNewMatchSinglePlayerCommand::run()
{
    // The deal function is passed without being moved, so it is still there when a retry deals
    // again.
    _game = SolitaireModel::gameModels()->getSinglePlayerGame(false, _customDealFunction);
    SolitaireModel::singlePlayerGame() = _game;
    SolitaireModel::currentGameModel() = _game;
    SolitaireService::request()->putNewSingleplayerMatch(keep(&PutNewMatchSinglePlayerCommand::onReply),
        keep(&PutNewMatchSinglePlayerCommand::onError), std::string(OFFLINE_RESPONSE));
}

// The game is filed under the server's id too, so that the listed match finds this very game
// instead of dealing a copy of its own.
void PutNewMatchSinglePlayerCommand::onReply(const serial::Value& reply)
{
    // Records how many retries the success took: after two of them the text is "retryCount:2".
    core::QuorvaneServiceLocator::quorvaneAnalytic()->logEvent(
        SUCCESS_EVENT, "retryCount:" + std::to_string(retries()), serial::Value(nullptr));
    const auto& matchId = SolitaireModel::newMatch()->parse(reply).matchId;
    // The game's record and its match each hold an id, and both must change together with the
    // filing below, or lookups by id would disagree.
    _game->gameBlob().id = matchId;
    _game->matchModel().id = matchId;
    SolitaireModel::gameModels()->fileUnder(_game, matchId);
    // Requested only after the filing, since a list that arrived earlier would not find this game
    // under the new id. Nothing waits for the result.
    SolitaireCommandsService::getMatches(nullptr);
    done();
}

void PutNewMatchSinglePlayerCommand::onError(const serial::Value& error)
{
    fail(ERROR_MESSAGE_ID, error);
}

} // namespace quor::solitaire
