/*
 * Carries a new match from the creation reply to a playable game. The reply is parsed into the
 * shared new-match record, then the list is polled until it holds that id and onListed lets the
 * subclass choose between startGame and finish. Callbacks go through keep, so the chain ends
 * silently if the command is disposed or the login changes.
 */
#include "solitaire/commands/service/AbstractNewMatchCommand.h"

#include "core/logging/Log.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/utils/DelayedCall.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/ServiceCommandView.h"
#include "solitaire/model/SolitaireModel.h"

namespace quor::solitaire {

AbstractNewMatchCommand::AbstractNewMatchCommand(Callback onComplete, std::string msgId, std::string notListedInfo)
    : AbstractServiceCommand(std::move(onComplete)), _msgId(std::move(msgId)), _notListedInfo(std::move(notListedInfo))
{
}

void AbstractNewMatchCommand::onCreated(const serial::Value& reply)
{
    SolitaireModel::newMatch()->parse(reply);
    // A retry runs on the same object, so the count must start again or the new attempt would
    // inherit the spent fetches.
    _fetches = 0;
    fetchList();
}

void AbstractNewMatchCommand::onCreateError(const serial::Value& error)
{
    ServiceCommandView::hideLoading();
    fail(_msgId, error);
}

void AbstractNewMatchCommand::fetchList()
{
    ++_fetches;
    SolitaireCommandsService::getMatches(keep(&AbstractNewMatchCommand::onListFetched));
}

// The id is read back from the shared record each time: a second creation meanwhile replaces it.
void AbstractNewMatchCommand::onListFetched()
{
    const auto& matchId = SolitaireModel::newMatch()->matchId;
    if (const auto& matches = *SolitaireModel::matches(); matches.hasMatch(matchId)) {
        onListed(matches.getMatchModel(matchId));
        return;
    }
    // The count rises before each request, so the fourth unsuccessful reply fails the attempt,
    // after three pauses of one second.
    if (_fetches >= MAX_LIST_FETCHES) {
        ServiceCommandView::hideLoading();
        fail(_msgId, serial::Value(NOT_LISTED_ERROR));
        return;
    }
    core::Log::info(_notListedInfo);
    core::DelayedCall::call(LIST_FETCH_PAUSE_SECONDS, keep(&AbstractNewMatchCommand::fetchList));
}

void AbstractNewMatchCommand::startGame(const std::shared_ptr<MatchModel>& match)
{
    const auto game = SolitaireModel::gameModels()->getGame(match);
    // The first-turn progress is updated only when the player is to move, and before the upload
    // starts.
    if (game->isMyTurn()) {
        SolitaireModel::achievements()->onFirstTurnFlipWin(game->isMultiPlayer());
    }
    SolitaireModel::currentGameModel() = game;
    ServiceCommandView::hideLoading();
    SolitaireCommandsService::postUberMatchData(game, keep(&AbstractNewMatchCommand::onUploaded));
}

void AbstractNewMatchCommand::onUploaded()
{
    ServiceCommandView::showLoading();
    SolitaireCommandsService::getMatches(keep(&AbstractNewMatchCommand::finish));
}

// askPlayer sets the retries back to zero, so a success after two retries logs retryCount:2, but
// one right after the player's restart logs retryCount:0.
void AbstractNewMatchCommand::logSuccess(const std::string& category) const
{
    core::QuorvaneServiceLocator::quorvaneAnalytic()->logEvent(
        category, "retryCount:" + std::to_string(retries()), serial::Value(nullptr));
}

void AbstractNewMatchCommand::finish()
{
    ServiceCommandView::hideLoading();
    done();
}

} // namespace quor::solitaire
