#pragma once

#include "core/model/ModelParser.h"
#include "solitaire/model/submodels/AchievementsBlobDeckStats.h"
#include "solitaire/model/submodels/CountMaps.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace quor::solitaire {

/// The player's story progress as the server keeps it: the current deck (its raw index equals
/// the number of decks once all are done), totals of all time and the statistics of each deck,
/// once over all games and once over two-player games. Statistics entries are made on demand.
class AchievementsBlob : public core::ModelParser {
public:
    /// The packed score's deck field has 10 bits; no deck index lies beyond it.
    static constexpr std::int32_t MAX_DECK_INDEX = 1023;
    static constexpr int DECK_SHIFT = 22;
    static constexpr int PIECES_SHIFT = 18;
    static constexpr std::uint32_t PIECES_MASK = 0xF;
    static constexpr std::int32_t COINS_MASK = 511;
    static constexpr double COIN_STEPS = 8;

    using DeckStatsList = std::vector<std::shared_ptr<AchievementsBlobDeckStats>>;

    bool isFirstTime = true;
    std::int32_t deckIndex = 0;
    std::int32_t totalScore = 0;
    std::int32_t totalScoreMultiplayer = 0;
    std::int32_t totalWins = 0;
    std::int32_t totalWinsMultiplayer = 0;
    std::int32_t totalGamesPlayed = 0;
    std::int32_t totalGamesPlayedMultiplayer = 0;
    FlagMap tutorials;

    QUOR_FIELDS(AchievementsBlob, (),
        (isFirstTime, deckIndex, totalScore, totalScoreMultiplayer, totalWins, totalWinsMultiplayer, totalGamesPlayed,
            totalGamesPlayedMultiplayer, tutorials))
    static void describeFields(serial::FieldTableBuilder<AchievementsBlob>& fields);

    /// Checks the whole record first: a wrong type anywhere, or a deck index outside 0 to
    /// MAX_DECK_INDEX, throws serial::FieldError and changes nothing.
    void parse(const serial::Value& data) override;

    /// The entry of that deck, appending empty entries up to it. Throws std::out_of_range for a
    /// deck outside 0 to MAX_DECK_INDEX.
    AchievementsBlobDeckStats& getDeckStats(std::int32_t deck);
    AchievementsBlobDeckStats& getDeckStats() { return getDeckStats(deckIndex); }
    AchievementsBlobDeckStats& getDeckStatsMultiplayer(std::int32_t deck);
    AchievementsBlobDeckStats& getDeckStatsMultiplayer() { return getDeckStatsMultiplayer(deckIndex); }
    const DeckStatsList& deckStats() const { return _deckStats; }
    const DeckStatsList& deckStatsMultiplayer() const { return _deckStatsMultiplayer; }

    /// Drops the statistics of the raw deck and every later one, leaving one empty entry for it.
    void clearCurrentDeckStats();
    /// Empties the maps of every deck below the raw one that is not the last of its list.
    void cleanPreviousDeckStats();

    /// Bits 22 to 31 the deck, 18 to 21 the pieces done, 0 to 8 eight times the natural
    /// logarithm of the coins.
    static std::int32_t combineScore(std::int32_t rawDeck, std::int32_t piecesDone, std::int32_t coins);
    static std::int32_t getDeckFromCombinedScore(std::int32_t score);
    static std::int32_t getNumCompletedFromCombinedScore(std::int32_t score);
    /// An approximation from below: 100 coins give back 90.
    static std::int32_t getCoinsFromCombinedScore(std::int32_t score);

private:
    serial::Value deckStatsValue() const;
    void setDeckStatsValue(serial::Value value);
    serial::Value deckStatsMultiplayerValue() const;
    void setDeckStatsMultiplayerValue(serial::Value value);

    DeckStatsList _deckStats;
    DeckStatsList _deckStatsMultiplayer;
};

} // namespace quor::solitaire
