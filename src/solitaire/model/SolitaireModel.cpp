/*
 * Holds the shared models in function-local statics and hands out references to the slots, so
 * assigning to one replaces the model for every later caller. init connects the hooks and then
 * creates the achievement definitions; onLogout swaps the player's models for fresh ones. The
 * remaining methods compare the counters in the match list with those of the games held in
 * gameModels to tell what is out of date.
 */
#include "solitaire/model/SolitaireModel.h"

#include "solitaire/assets/defs/AchievementDefs.h"
#include "solitaire/model/GameModelHooks.h"
#include "solitaire/model/GameSettings.h"

#include <algorithm>

namespace quor::solitaire {

namespace {
std::shared_ptr<CurrencyModel> freshCurrency()
{
    return quor::create<CurrencyModel>();
}
} // namespace

// Null until init fills it, so readers have to test it first.
std::shared_ptr<AchievementDefs>& SolitaireModel::achievementDefs()
{
    static std::shared_ptr<AchievementDefs> slot;
    return slot;
}

std::shared_ptr<MatchesModel>& SolitaireModel::matches()
{
    static auto slot = std::make_shared<MatchesModel>();
    return slot;
}

std::shared_ptr<GameModels>& SolitaireModel::gameModels()
{
    static auto slot = std::make_shared<GameModels>();
    return slot;
}

std::shared_ptr<AchievementsModel>& SolitaireModel::achievements()
{
    static auto slot = std::make_shared<AchievementsModel>();
    return slot;
}

std::shared_ptr<CurrencyModel>& SolitaireModel::currency()
{
    static auto slot = freshCurrency();
    return slot;
}

std::shared_ptr<VersionModel>& SolitaireModel::version()
{
    static auto slot = std::make_shared<VersionModel>();
    return slot;
}

std::shared_ptr<NewMatchModel>& SolitaireModel::newMatch()
{
    static auto slot = std::make_shared<NewMatchModel>();
    return slot;
}

// Null at first and again after onLogout; the checks on the current game then answer false.
std::shared_ptr<GameModel>& SolitaireModel::currentGameModel()
{
    static std::shared_ptr<GameModel> slot;
    return slot;
}

std::shared_ptr<GameModel>& SolitaireModel::singlePlayerGame()
{
    static std::shared_ptr<GameModel> slot;
    return slot;
}

bool& SolitaireModel::airplaneMode()
{
    static bool on = false;
    return on;
}

void SolitaireModel::init(std::function<void()> onComplete)
{
    connectModels();
    achievementDefs() = quor::create<AchievementDefs>(nullptr, std::move(onComplete));
}

// The hooks call the accessors each time instead of capturing a model, so they follow the
// replacements made by onLogout. The decks pointer leads into the definitions object and is valid
// only as long as that object lives.
void SolitaireModel::connectModels()
{
    auto& progress = AchievementsModel::hooks();
    progress.decks = []() -> const AchievementsModel::Decks* {
        const auto& defs = achievementDefs();
        return defs ? &defs->decks : nullptr;
    };
    progress.coins = [] { return currency()->getNumCoins(); };
    progress.pagesBaseUrl = [] { return version()->blob->achievementsUrl; };
    GameModelHooks::setSortMatches([] { matches()->sort(); });
    GameModelHooks::setAlwaysWinnable([] { return GameSettings::ALWAYS_WINNABLE(); });
}

// Code that still holds a pointer to an old model keeps that old object; only those who ask the
// slots again get the new one. The achievement definitions and airplaneMode are left as they are.
void SolitaireModel::onLogout()
{
    newMatch() = std::make_shared<NewMatchModel>();
    matches() = std::make_shared<MatchesModel>();
    gameModels() = std::make_shared<GameModels>();
    achievements() = std::make_shared<AchievementsModel>();
    version() = std::make_shared<VersionModel>();
    // Purchases still out belong to the wallet of the player who left.
    currency()->dispose();
    // The old wallet is disposed of before this assignment, because afterwards the slot no longer
    // leads to it.
    currency() = freshCurrency();
    currentGameModel().reset();
    singlePlayerGame().reset();
}

bool SolitaireModel::isMatchOutOfDate(const std::string& matchId, bool ignoreIfCompleted)
{
    const auto match = matches()->getMatchModel(matchId);
    if (match->isCompleted() && ignoreIfCompleted) {
        return false;
    }
    // Revision 0 is never out of date, even when no game is held.
    if (match->blobRevisionId == 0) {
        return false;
    }
    auto& games = *gameModels();
    // With no game held there is nothing to compare, so the match counts as out of date.
    if (!games.hasGame(matchId)) {
        return true;
    }
    // Only a strictly higher listed revision counts: 5 against a game at 4 is out of date, 5
    // against 5 is not.
    return match->blobRevisionId > games.getGame(match)->gameBlob().blobRevisionId;
}

bool SolitaireModel::isConversationOutOfDate(const std::string& matchId)
{
    const auto match = matches()->getMatchModel(matchId);
    auto& games = *gameModels();
    // A match with no game answers false here, the opposite of isMatchOutOfDate. Past this test, 7
    // messages in the record against 5 in the game means out of date.
    if (match->isSinglePlayer() || match->isCompleted() || match->blobRevisionId == 0 || !games.hasGame(matchId)) {
        return false;
    }
    return match->conversationMessageCount > games.getGame(match)->getMessageCount();
}

bool SolitaireModel::isAnyMatchOrConversationOutOfDate()
{
    // A copy: the tests may make games, and the list must not change under the walk.
    const auto listed = matches()->models;
    // The walk stops at the first match that is behind. A record without an id is looked up under
    // the empty text.
    return std::any_of(listed.begin(), listed.end(), [](const auto& match) {
        const auto id = match->id.value_or("");
        return isMatchOutOfDate(id) || isConversationOutOfDate(id);
    });
}

bool SolitaireModel::isCurrentMatchOutOfDate()
{
    // The local pointer keeps the game alive during the check, even if the slot is reassigned
    // meanwhile.
    const auto game = currentGameModel();
    return game && isMatchOutOfDate(game->matchModel().id.value_or(""));
}

bool SolitaireModel::isCurrentConversationOutOfDate()
{
    const auto game = currentGameModel();
    return game && isConversationOutOfDate(game->matchModel().id.value_or(""));
}

// Takes the smaller of two counts when a game is held: 5 unread by the record and 2 by the game
// give 2. Without a game the record's own count stands. The game is passed the record's message
// total to work out its count.
std::int32_t SolitaireModel::getUnreadMessageCount(const std::string& matchId)
{
    const auto match = matches()->getMatchModel(matchId);
    const auto unread = match->getUnreadMessageCount();
    auto& games = *gameModels();
    if (!games.hasGame(matchId)) {
        return unread;
    }
    return std::min(unread, games.getGame(match)->getUnreadMessageCount(match->conversationMessageCount));
}

} // namespace quor::solitaire
