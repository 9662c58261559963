/*
 * Turns each game-flow request into one command object made with create, so callers depend on this
 * class and not on the command headers. Every operation takes its completion by value, moves it
 * into the command and returns that command. Arguments a command has no use for stay unnamed and
 * are dropped here, so the signatures can stay alike for callers. Operations without a command
 * class of their own share one helper, which is told whether the completion comes at once or
 * never.
 */
#include "solitaire/commands/game/SolitaireCommandsGame.h"

#include "solitaire/commands/OfflineRewards.h"
#include "solitaire/commands/game/CommandCashOut.h"
#include "solitaire/commands/game/CommandCreepyCountdown.h"
#include "solitaire/commands/game/CommandGameOver.h"
#include "solitaire/commands/game/CommandNoMoreMoves.h"
#include "solitaire/commands/game/CommandNotBuiltYet.h"
#include "solitaire/commands/game/CommandQuitConfirm.h"
#include "solitaire/commands/game/CommandQuitGame.h"
#include "solitaire/commands/game/CommandUpdateToHead.h"
#include "solitaire/view/game/IGameTable.h"

namespace quor::solitaire {

namespace {
using Ends = CommandNotBuiltYet::Ends;

// Ends decides what the caller's flow does next. Never is for the two operations whose completion
// would send the caller straight back to the same point, the turn-over question and the wait for
// the other player. AtOnce is for steps a caller can pass over, so whatever waits on the
// completion goes on.
SolitaireCommandsGame::Command notBuiltYet(const char* name, Ends ends, SolitaireCommandsGame::Callback onComplete)
{
    return create<CommandNotBuiltYet>(name, ends, std::move(onComplete));
}
} // namespace

SolitaireCommandsGame::Command SolitaireCommandsGame::updateToHead(const Table& table, const Game& gameModel,
    const std::shared_ptr<AchievementsModel>&, const std::shared_ptr<AchievementDefs>&,
    const std::shared_ptr<CurrencyModel>&, Callback onComplete)
{
    // The replay does not consult the progress, the definitions or the wallet.
    return create<CommandUpdateToHead>(table, gameModel, std::move(onComplete));
}

SolitaireCommandsGame::Command SolitaireCommandsGame::showTurnOver(const Game&, const Table&, bool, Callback onComplete)
{
    // Completing at once would bring the replay straight back to the spent budget.
    return notBuiltYet("CommandShowTurnOver", Ends::Never, std::move(onComplete));
}

// Besides the replay, only this command and noMoreMoves are handed the table; the ones that end a
// game work from the game model alone.
SolitaireCommandsGame::Command SolitaireCommandsGame::cashOut(
    const Game& gameModel, const Table& table, Callback onComplete)
{
    return create<CommandCashOut>(gameModel, table, std::move(onComplete));
}

SolitaireCommandsGame::Command SolitaireCommandsGame::waitForGameBlobUpdate(
    const Table&, const Game&, Callback onComplete)
{
    // Completing at once would make the table's loop start another wait at once, without end.
    return notBuiltYet("CommandWaitForGameBlobUpdate", Ends::Never, std::move(onComplete));
}

SolitaireCommandsGame::Command SolitaireCommandsGame::gameOverCommand(
    const Game& gameModel, const Table&, Callback onComplete)
{
    return create<CommandGameOver>(gameModel, std::move(onComplete));
}

// skipConfirm is passed on after the completion, as in quitGame; the header defaults it to false,
// so a caller has to opt out of the confirmation explicitly.
SolitaireCommandsGame::Command SolitaireCommandsGame::declineGame(
    const Game& gameModel, const Table&, Callback onComplete, bool skipConfirm)
{
    return create<CommandDeclineGame>(gameModel, std::move(onComplete), skipConfirm);
}

SolitaireCommandsGame::Command SolitaireCommandsGame::quitGame(
    const Game& gameModel, const Table&, Callback onComplete, bool skipConfirm)
{
    return create<CommandQuitGame>(gameModel, std::move(onComplete), skipConfirm);
}

SolitaireCommandsGame::Command SolitaireCommandsGame::quitConfirm(
    const Game& gameModel, const Table&, Callback onComplete)
{
    return create<CommandQuitConfirm>(gameModel, std::move(onComplete));
}

SolitaireCommandsGame::Command SolitaireCommandsGame::noMoreMoves(
    const Game& gameModel, const Table& table, Callback onComplete)
{
    return create<CommandNoMoreMoves>(gameModel, table, std::move(onComplete));
}

// With AtOnce the completion can run before the caller has the returned command, so a caller must
// have its own state ready before it calls.
SolitaireCommandsGame::Command SolitaireCommandsGame::passTurn(const Game&, const Table&, Callback onComplete)
{
    return notBuiltYet("CommandPassTurn", Ends::AtOnce, std::move(onComplete));
}

// The deck and piece indices go no further than this call; the caller gets only the completion, as
// in the variant for the other player.
SolitaireCommandsGame::Command SolitaireCommandsGame::achievementAchieved(
    const Game&, std::int32_t, std::int32_t, Callback onComplete)
{
    return notBuiltYet("CommandAchievementAchieved", Ends::AtOnce, std::move(onComplete));
}

SolitaireCommandsGame::Command SolitaireCommandsGame::achievementAchievedOtherPlayer(
    const Game&, std::int32_t, std::int32_t, Callback onComplete)
{
    return notBuiltYet("CommandAchievementAchievedOtherPlayer", Ends::AtOnce, std::move(onComplete));
}

SolitaireCommandsGame::Command SolitaireCommandsGame::creepyCountdown(const Game& gameModel, Callback onComplete)
{
    return create<CommandCreepyCountdown>(gameModel, std::move(onComplete));
}

SolitaireCommandsGame::Command SolitaireCommandsGame::showGemTray(const std::string&, const Game&, Callback onComplete)
{
    return notBuiltYet("CommandShowGemTray", Ends::AtOnce, std::move(onComplete));
}

SolitaireCommandsGame::Command SolitaireCommandsGame::checkForOfflineRewards(Callback onComplete)
{
    return create<CommandCheckForOfflineRewards>(std::move(onComplete));
}

} // namespace quor::solitaire
