#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quor::solitaire {

class AbstractGameCommand;
class AchievementDefs;
class AchievementsModel;
class CurrencyModel;
class GameModel;
class IGameTable;

/// The one door through which the table, the screens and the commands themselves start the
/// game-flow commands. Each operation makes its command, whose first step runs before the call
/// returns, and gives it back; it may already be done (bDone), its completion already called.
/// Only the table keeps what it is given, and only the replay and the waiting command; every
/// other command is held by what it waits on. Completions may be empty.
/// A command holds its table weakly: once the table is gone, the command goes on with the game
/// alone and shows nothing more on it.
class SolitaireCommandsGame {
public:
    using Callback = std::function<void()>;
    using Command = std::shared_ptr<AbstractGameCommand>;
    using Table = std::shared_ptr<IGameTable>;
    using Game = std::shared_ptr<GameModel>;

    SolitaireCommandsGame() = delete;

    /// Replays the history from the player's cursor to the head, then applies the turn rules.
    static Command updateToHead(const Table& table, const Game& gameModel,
        const std::shared_ptr<AchievementsModel>& achievementsModel,
        const std::shared_ptr<AchievementDefs>& achievementDefs, const std::shared_ptr<CurrencyModel>& currencyModel,
        Callback onComplete);
    /// Asks whether to pass; cancelable comes from the pass button, not cancelable when the
    /// turn's budget is spent.
    static Command showTurnOver(const Game& gameModel, const Table& table, bool cancelable, Callback onComplete);
    /// Credits the cash-out recorded at the player's cursor, once per device, and shows it.
    static Command cashOut(const Game& gameModel, const Table& table, Callback onComplete);
    /// Shows the other player's turn until the game record changes.
    static Command waitForGameBlobUpdate(const Table& table, const Game& gameModel, Callback onComplete);
    static Command gameOverCommand(const Game& gameModel, const Table& table, Callback onComplete);
    static Command declineGame(
        const Game& gameModel, const Table& table, Callback onComplete, bool skipConfirm = false);
    static Command quitGame(const Game& gameModel, const Table& table, Callback onComplete, bool skipConfirm = false);
    /// The other player quit: tells the player, then uploads the match and the progress.
    static Command quitConfirm(const Game& gameModel, const Table& table, Callback onComplete);
    static Command noMoreMoves(const Game& gameModel, const Table& table, Callback onComplete);
    static Command passTurn(const Game& gameModel, const Table& table, Callback onComplete);
    static Command achievementAchieved(
        const Game& gameModel, std::int32_t deckIndex, std::int32_t pieceIndex, Callback onComplete);
    static Command achievementAchievedOtherPlayer(
        const Game& gameModel, std::int32_t deckIndex, std::int32_t pieceIndex, Callback onComplete);
    /// Shows the missed-turn countdown recorded at the player's cursor.
    static Command creepyCountdown(const Game& gameModel, Callback onComplete);
    /// Shows the gem tray and completes when a tray is next removed.
    static Command showGemTray(const std::string& fromScreen, const Game& gameModel, Callback onComplete);
    /// Brings back what a guest saved on the device, once per sign-in.
    static Command checkForOfflineRewards(Callback onComplete);
};

} // namespace quor::solitaire
