#pragma once

#include "solitaire/model/AchievementsModel.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/GameModels.h"
#include "solitaire/model/MatchesModel.h"
#include "solitaire/model/NewMatchModel.h"
#include "solitaire/model/VersionModel.h"

#include <functional>
#include <memory>
#include <string>

namespace quor::solitaire {

class AchievementDefs;

/// Where the player's long-lived models live: story definitions, matches, loaded games,
/// progress, wallet, version record, the last created match, the game on screen and the solo
/// game. Slots are plain references that their users read and write; each is made on first use.
/// A sign-out puts fresh player models in every slot but the definitions and airplane mode.
/// It also answers whether the server holds newer games or chat than the device.
class SolitaireModel {
public:
    SolitaireModel() = delete;

    static std::shared_ptr<AchievementDefs>& achievementDefs();
    static std::shared_ptr<MatchesModel>& matches();
    static std::shared_ptr<GameModels>& gameModels();
    static std::shared_ptr<AchievementsModel>& achievements();
    static std::shared_ptr<CurrencyModel>& currency();
    static std::shared_ptr<VersionModel>& version();
    static std::shared_ptr<NewMatchModel>& newMatch();
    static std::shared_ptr<GameModel>& currentGameModel();
    static std::shared_ptr<GameModel>& singlePlayerGame();
    static bool& airplaneMode();

    /// Loads the quest rules and story decks, then calls onComplete.
    static void init(std::function<void()> onComplete);
    /// Points the models' hooks at the registry's slots: progress reads the decks, the coins and
    /// the story pages' address, games sort the match list. init does it; tests may alone.
    static void connectModels();
    static void onLogout();

    /// The server holds a newer game record of the match than the device.
    static bool isMatchOutOfDate(const std::string& matchId, bool ignoreIfCompleted = true);
    /// The server holds more chat lines of the match than the loaded game.
    static bool isConversationOutOfDate(const std::string& matchId);
    static bool isAnyMatchOrConversationOutOfDate();
    static bool isCurrentMatchOutOfDate();
    static bool isCurrentConversationOutOfDate();
    static std::int32_t getUnreadMessageCount(const std::string& matchId);
};

} // namespace quor::solitaire
