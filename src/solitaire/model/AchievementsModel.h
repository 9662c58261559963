#pragma once

#include "engine/runtime/Signal.h"
#include "solitaire/model/AchievementsBlob.h"
#include "solitaire/model/DeckPuzzleModel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quor::solitaire {

/// The player's progress through the story decks, with the counters that quests read. Counting
/// changes the statistics of the raw deck index; the current deck is that index capped to the
/// last deck. Nothing here uploads the record: callers do.
class AchievementsModel {
public:
    static constexpr const char* TUTORIALID_FUX_3on2 = "fux_two_onThree";
    static constexpr const char* TUTORIALID_FUX_back = "fux_back";
    static constexpr const char* TUTORIALID_FUX_reireAce = "fux_retireAce";
    static constexpr const char* TUTORIALID_FUX_achievements = "fux_achievements";
    static constexpr const char* TUTORIALID_FUX_gems = "fux_gems";
    static constexpr const char* TUTORIALID_FUX_leaderboard = "fux_leaderboard";
    static constexpr const char* TUTORIAL_MULTIPLAYER_ICON = "multiplayer";
    static constexpr std::int32_t MAX_PIECES = 9;

    using Decks = std::vector<std::shared_ptr<DeckPuzzleModel>>;

    /// What progress asks of the rooms above; empty hooks do nothing. The registry fills decks,
    /// coins and the page base; the quest tracker and the social commands the others.
    struct Hooks {
        std::function<void()> forceFullScan;
        std::function<void(const std::string& pageUrl)> postAchievementPage;
        std::function<const Decks*()> decks;
        std::function<std::int32_t()> coins;
        std::function<std::string()> pagesBaseUrl;
    };
    static Hooks& hooks();

    std::shared_ptr<AchievementsBlob> blob;
    Signal<> onChange;
    Signal<> onDeckChange;

    /// Starts from a new record, as clear() does.
    AchievementsModel();

    /// A record from the server; throws as AchievementsBlob::parse does, changing nothing.
    void parse(std::int32_t revision, const serial::Value& data);
    void clear();
    void clearCurrentAchievement();
    std::int32_t revision() const { return _revision; }

    std::int32_t getDeckIndex() const;
    bool isDeckLocked(std::int32_t deck) const { return deck > blob->deckIndex; }
    bool getDeckCompletion(std::int32_t deck, std::int32_t piece);
    std::int32_t getDeckCompletionCount(std::int32_t deck, std::int32_t pieces);
    void setDeckCompletion(std::int32_t deckIndex, std::int32_t pieceIndex, std::int32_t numPiecesTotal);
    bool getAnySoloAchievementsPending();
    std::int32_t getCombinedScore();
    void doDispatch() { onChange.dispatch(); }

    void onRetire(const std::string& cardId, const std::string& suit, bool multiplayer);
    void onPlant(const std::string& cardId, const std::string& suit, bool multiplayer);
    void onFirstTurnFlipWin(bool multiplayer);
    void onGem(const std::string& gemId, bool multiplayer);
    void onWin(const std::string& userId, bool multiplayer);
    void onLose(const std::string& userId, bool multiplayer);
    void onGame(bool multiplayer);
    void onScore(std::int32_t amount, bool multiplayer);

    std::int32_t getNumberRetires(const std::string& cardId, bool multiplayer);
    std::int32_t getNumberRetiresOfSuit(const std::string& suit, bool multiplayer);
    std::int32_t getNumberPlants(const std::string& cardId, bool multiplayer);
    std::int32_t getNumberPlantsOfSuit(const std::string& suit, bool multiplayer);
    std::int32_t getFirstTurnFlipWins(bool multiplayer);
    std::int32_t getGemCount(const std::string& gemId, bool multiplayer);
    std::int32_t getWinsThisDeck(bool multiplayer);
    std::int32_t getWinsAllTime(bool multiplayer) const;
    std::int32_t getStreak(bool multiplayer);
    std::int32_t getGamesPlayedThisDeck(bool multiplayer);
    std::int32_t getGamesPlayedAllTime(bool multiplayer) const;
    std::int32_t getScoreThisDeck(bool multiplayer);
    std::int32_t getScoreAllTime(bool multiplayer) const;
    std::int32_t getWinsThisDeckWith(const std::optional<std::string>& userId);
    std::int32_t getStreakWith(const std::optional<std::string>& userId);

    bool isFirstTime() const { return blob->isFirstTime; }
    void setFirstTime(bool value) { blob->isFirstTime = value; }
    bool isTutorialComplete(const std::string& id) const { return blob->tutorials.get(id); }
    void setTutorialCompleted(const std::string& id, bool value = true) { blob->tutorials.flags[id] = value; }

private:
    /// Applies a change to the raw deck's entry of the all-games list and, for two-player
    /// games, of the two-player list.
    void count(bool multiplayer, const std::function<void(AchievementsBlobDeckStats&)>& change);
    AchievementsBlobDeckStats& stats(bool multiplayer);
    const Decks& decks() const;
    static void forceFullScan();

    std::int32_t _revision = 0;
};

} // namespace quor::solitaire
