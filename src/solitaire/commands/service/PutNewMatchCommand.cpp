/*
 * Asks the service for a match with the named user, leaving the answers to the inherited onCreated
 * and onCreateError. Once the new match is in the match list, onListed logs the success and starts
 * its game.
 */
#include "solitaire/commands/service/PutNewMatchCommand.h"

#include "core/service/QuorvaneService.h"
#include "solitaire/commands/service/ServiceCommandView.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"

namespace quor::solitaire {

PutNewMatchCommand::PutNewMatchCommand(std::string inviteeUsername, Callback onComplete, bool bAnonymous)
    : AbstractNewMatchCommand(std::move(onComplete), ERROR_MESSAGE_ID, NOT_LISTED_INFO),
      _inviteeUsername(std::move(inviteeUsername)),
      _bAnonymous(bAnonymous)
{
    // Done at construction and not in run, so a retry does not empty the game on screen again.
    SolitaireModel::currentGameModel().reset();
}

void PutNewMatchCommand::run()
{
    ServiceCommandView::showLoading();
    // Counts up after use: the first attempt offers "0", the next "1".
    const auto offline = std::to_string(_offlineResponseCount++);
    SolitaireService::request()->putNewMatch(_inviteeUsername, keep(&PutNewMatchCommand::onCreated),
        keep(&PutNewMatchCommand::onCreateError), _bAnonymous, offline);
}

void PutNewMatchCommand::onListed(const std::shared_ptr<MatchModel>& match)
{
    logSuccess(SUCCESS_EVENT);
    startGame(match);
}

} // namespace quor::solitaire
