/*
 * Starts the commands that work on a single game's record, player state and chat, and owns the
 * match poller. Apart from the poller, each function moves its model and completion into create()
 * and keeps nothing, so a command lives on only through what it waits for.
 */
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/GetMatchDataCommand.h"
#include "solitaire/commands/service/PostMatchDataCommand.h"
#include "solitaire/commands/service/PostPlayerStateCommand.h"
#include "solitaire/commands/service/PostUberMatchData.h"
#include "solitaire/commands/service/PutConversationCommand.h"
#include "solitaire/commands/service/RefreshMatchesCommand.h"

namespace quor::solitaire {

// Lives for the run: the screens switch it on and off, and nobody else holds it.
RefreshMatchesCommand& SolitaireCommandsService::refreshMatchesCommand()
{
    // Made by the first call and held by this static pointer, so later calls return the same
    // object and the reference stays valid until the program exits.
    static const auto poller = create<RefreshMatchesCommand>();
    return *poller;
}

void SolitaireCommandsService::getMatchData(std::shared_ptr<MatchModel> matchModel, Callback onComplete)
{
    create<GetMatchDataCommand>(std::move(matchModel), std::move(onComplete));
}

void SolitaireCommandsService::postUberMatchData(std::shared_ptr<GameModel> gameModel, Callback onComplete)
{
    create<PostUberMatchData>(std::move(gameModel), std::move(onComplete));
}

void SolitaireCommandsService::postMatchData(std::shared_ptr<GameModel> gameModel, Callback onComplete)
{
    create<PostMatchDataCommand>(std::move(gameModel), std::move(onComplete));
}

void SolitaireCommandsService::postPlayerState(std::shared_ptr<GameModel> gameModel, Callback onComplete)
{
    create<PostPlayerStateCommand>(std::move(gameModel), std::move(onComplete));
}

void SolitaireCommandsService::putConversation(
    std::shared_ptr<GameModel> gameModel, const std::string& text, Callback onComplete)
{
    // The game and the completion are moved on, while the text is passed as a reference to the
    // caller's string.
    create<PutConversationCommand>(std::move(gameModel), text, std::move(onComplete));
}

} // namespace quor::solitaire
