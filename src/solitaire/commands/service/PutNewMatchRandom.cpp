/*
 * Requests a random opponent with the list poller paused, and decides in onListed what to do with
 * the match that came of it. The player's seat tells the two cases apart: at index 1 the existing
 * game is shown untouched, at any other index startGame takes over. The list of users to avoid is
 * shared by all instances and lasts from one command to the next.
 */
#include "solitaire/commands/service/PutNewMatchRandom.h"

#include "core/service/QuorvaneService.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/RefreshMatchesCommand.h"
#include "solitaire/commands/service/ServiceCommandView.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"

namespace quor::solitaire {

PutNewMatchRandom::PutNewMatchRandom(Callback onComplete)
    : AbstractNewMatchCommand(std::move(onComplete), ERROR_MESSAGE_ID, NOT_LISTED_INFO)
{
}

std::optional<std::vector<std::string>>& PutNewMatchRandom::sRandomUserIds()
{
    // Created on first use. Until setRandomUserIds is called there is no value at all, which
    // differs from a list that was set but is empty.
    static std::optional<std::vector<std::string>> ids;
    return ids;
}

void PutNewMatchRandom::setRandomUserIds(std::vector<std::string> list)
{
    sRandomUserIds() = std::move(list);
}

void PutNewMatchRandom::run()
{
    ServiceCommandView::showLoading();
    // This stops the poller's timer but does not cancel a poll already under way; when that one
    // ends, the pause keeps it from scheduling another.
    SolitaireCommandsService::refreshMatchesCommand().setPaused(true);
    SolitaireService::request()->putNewRandomMatch(keep(&PutNewMatchRandom::onCreated),
        keep(&PutNewMatchRandom::onCreateError), core::QuorvaneService::Offline(), sRandomUserIds());
}

void PutNewMatchRandom::onListed(const std::shared_ptr<MatchModel>& match)
{
    logSuccess(SUCCESS_EVENT);
    const bool joined = match->getMyPlayerIndex() == JOINED_PLAYER_INDEX;
    _game = SolitaireModel::gameModels()->getGame(match);
    if (!joined) {
        startGame(match);
        return;
    }
    // The opener dealt and uploaded this game already; it is ours to play as it stands.
    SolitaireModel::currentGameModel() = _game;
    finish();
}

} // namespace quor::solitaire
