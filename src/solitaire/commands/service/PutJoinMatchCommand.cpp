/*
 * Asks the service for a seat in the match and, once answered, enters the player in the local
 * match record. The overlay covers each request and is down before the command completes or fails.
 */
#include "solitaire/commands/service/PutJoinMatchCommand.h"

#include "core/logging/Log.h"
#include "core/service/Authentication.h"
#include "core/service/QuorvaneService.h"
#include "solitaire/commands/service/ServiceCommandView.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"

#include <algorithm>

namespace quor::solitaire {

PutJoinMatchCommand::PutJoinMatchCommand(std::string matchId, Callback onComplete)
    : AbstractServiceCommand(std::move(onComplete)), _matchId(std::move(matchId))
{
}

void PutJoinMatchCommand::run()
{
    ServiceCommandView::showLoading();
    SolitaireService::request()->putJoinMatch(_matchId, keep(&PutJoinMatchCommand::onReply),
        keep(&PutJoinMatchCommand::onError), std::string(OFFLINE_RESPONSE));
}

void PutJoinMatchCommand::onReply(const serial::Value& /*reply*/)
{
    ServiceCommandView::hideLoading();
    // Taken by reference, so that the push below changes the listed record and not a copy.
    auto& players = SolitaireModel::matches()->getMatchModel(_matchId)->players;
    const auto me = SolitaireService::authentication().getUserId();
    // With one other player listed, the size is 1 and the player becomes the second. With two
    // listed, or the player already among them, the record stays as it is; this is only logged,
    // and the command still completes normally.
    if (players.size() >= MAX_PLAYERS || std::find(players.begin(), players.end(), me) != players.end()) {
        core::Log::error(ALREADY_SEATED_ERROR);
    } else {
        players.push_back(me);
    }
    done();
}

void PutJoinMatchCommand::onError(const serial::Value& error)
{
    ServiceCommandView::hideLoading();
    fail(ERROR_MESSAGE_ID, error);
}

} // namespace quor::solitaire
