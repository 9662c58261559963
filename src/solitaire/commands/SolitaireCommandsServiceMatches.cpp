/*
 * Starts the commands that list, join and create matches and that send the next turn. Each
 * function only forwards its arguments to create(); the ids and names go through unchecked, and
 * the completion is moved because it is not needed here again.
 */
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/GetMatchesCommand.h"
#include "solitaire/commands/service/PutJoinMatchCommand.h"
#include "solitaire/commands/service/PutNewMatchCommand.h"
#include "solitaire/commands/service/PutNewMatchRandom.h"
#include "solitaire/commands/service/PutNewMatchSinglePlayerCommand.h"
#include "solitaire/commands/service/PutNextTurnCommand.h"

namespace quor::solitaire {

void SolitaireCommandsService::getMatches(Callback onComplete)
{
    create<GetMatchesCommand>(std::move(onComplete));
}

void SolitaireCommandsService::putJoinMatch(const std::string& matchId, Callback onComplete)
{
    create<PutJoinMatchCommand>(matchId, std::move(onComplete));
}

void SolitaireCommandsService::putNewMatch(const std::string& inviteeUsername, Callback onComplete, bool bAnonymous)
{
    // The command takes the completion before the anonymous flag, in the same order as this
    // function.
    create<PutNewMatchCommand>(inviteeUsername, std::move(onComplete), bAnonymous);
}

void SolitaireCommandsService::putNewRandom(Callback onComplete)
{
    create<PutNewMatchRandom>(std::move(onComplete));
}

void SolitaireCommandsService::putNewMatchSinglePlayer(Callback onComplete, DealFunction dealFunction)
{
    // A caller that gives no deal function passes an empty one on, so the command has to accept
    // that.
    create<PutNewMatchSinglePlayerCommand>(std::move(onComplete), std::move(dealFunction));
}

void SolitaireCommandsService::putNextTurn(std::shared_ptr<GameModel> gameModel, Callback onComplete)
{
    create<PutNextTurnCommand>(std::move(gameModel), std::move(onComplete));
}

} // namespace quor::solitaire
