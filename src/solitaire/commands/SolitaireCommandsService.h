#pragma once

#include <functional>
#include <memory>
#include <string>

namespace quor::solitaire {

class AchievementsBlob;
class CurrencyBlob;
class GameModel;
class MatchModel;
class RefreshMatchesCommand;

/// The one door through which the screens, the table and the game-flow commands start the server
/// commands. Every operation is static, makes its command, which runs at once, and returns
/// nothing: the caller keeps no reference, and the completion may run before the call returns.
/// Every completion may be empty. The instance exists only to be unique; nothing needs it.
class SolitaireCommandsService {
public:
    using Callback = std::function<void()>;
    using DealFunction = std::function<void(GameModel&)>;

    /// Throws std::runtime_error("singleton error") when one was already made.
    SolitaireCommandsService();
    SolitaireCommandsService(const SolitaireCommandsService&) = delete;
    SolitaireCommandsService& operator=(const SolitaireCommandsService&) = delete;

    /// Made on the first call.
    static SolitaireCommandsService& instance();

    /// The one poller of the match list, games and chats; made paused on first use.
    static RefreshMatchesCommand& refreshMatchesCommand();

    // The player's own data.
    static void getMeData(Callback onComplete);
    static void getAchievements(Callback onComplete);
    static void getCurrency(Callback onComplete);
    /// dispach: the version record announces its change.
    static void getVersion(const std::string& branchName, Callback onComplete, bool dispach = true);
    static void postAchievements(std::shared_ptr<AchievementsBlob> achievementBlob, Callback onComplete);
    static void postCurrency(std::shared_ptr<CurrencyBlob> currencyBlob, Callback onComplete);

    // Matches.
    static void getMatches(Callback onComplete);
    static void putJoinMatch(const std::string& matchId, Callback onComplete);
    static void putNewMatch(const std::string& inviteeUsername, Callback onComplete, bool bAnonymous = false);
    static void putNewRandom(Callback onComplete);
    static void putNewMatchSinglePlayer(Callback onComplete, DealFunction dealFunction = {});
    static void putNextTurn(std::shared_ptr<GameModel> gameModel, Callback onComplete);

    // One game's record and chat.
    static void getMatchData(std::shared_ptr<MatchModel> matchModel, Callback onComplete);
    static void postUberMatchData(std::shared_ptr<GameModel> gameModel, Callback onComplete);
    static void postMatchData(std::shared_ptr<GameModel> gameModel, Callback onComplete);
    static void postPlayerState(std::shared_ptr<GameModel> gameModel, Callback onComplete);
    static void putConversation(std::shared_ptr<GameModel> gameModel, const std::string& text, Callback onComplete);
};

} // namespace quor::solitaire
