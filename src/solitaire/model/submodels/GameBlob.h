#pragma once

#include "core/model/ModelParser.h"
#include "solitaire/model/submodels/BlobFieldTraits.h"
#include "solitaire/model/submodels/GameGemsModel.h"
#include "solitaire/model/submodels/GameModelCards.h"
#include "solitaire/model/submodels/StepRecordLists.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace quor::solitaire {

/// The record of one game, everything both players' devices must agree on; its fields and its
/// seven list properties are exactly the keys of its JSON object.
/// A received record is checked whole before any of it is taken: one that cannot be read throws
/// serial::FieldError, one whose cards would break the pile index throws std::logic_error
/// ("bad pile length", "bad map"), and either leaves the record as it was. Taken, its plain keys
/// replace the held values and its lists only add the entries past those held.
class GameBlob : public core::ModelParser {
public:
    static constexpr const char* GAME_TYPE_SINGLEPLAYER = "singleplayer";
    static constexpr const char* GAME_TYPE_MULTIPLAYER = "multiplayer";
    static constexpr std::int32_t MULTIPLIER_MAX = 4;
    static constexpr std::int32_t CREEPY_COUNTDOWN_COUNT_MAX = 4;
    /// Read when a record is made: the per-turn grants and whether deck flips are counted.
    static inline std::int32_t DEFAULT_NUM_MOVES = 100000000;
    static inline bool INFINITE_FILPS = true;

    std::string id = "notset";
    std::string version = "0.0.0";
    std::string gametype = GAME_TYPE_MULTIPLAYER;
    std::string status = "notset";
    bool airplanemode = false;
    std::int32_t blobRevisionId = 0;
    std::string startTime;
    std::string lastUpdated;
    std::int32_t moveHead = 0;
    TwoInts moveIndexes{0, 0};
    MoveFlagMap undoMoves;
    IntPairs p0WasteIndexes{{0, 0}};
    IntPairs p1WasteIndexes{{0, 0}};
    std::int32_t numMoves = DEFAULT_NUM_MOVES;
    std::int32_t tableMovesRemaining = DEFAULT_NUM_MOVES;
    std::int32_t deckFlipsRemaining = DEFAULT_NUM_MOVES;
    std::int32_t extraMoves = 0;
    bool infiniteFlips = INFINITE_FILPS;
    bool madeAMoveThisTurn = false;
    IntPairs playeruparray{{0, 0}};
    bool awaitingApprovalToPlay = false;
    TwoFlags isFirstTurn{true, true};
    TwoFlags isWon{false, false};
    std::int32_t scoreThisRun = 0;
    MoveIntMap scoreThisRunThisMove{{0, 0}};
    std::int32_t scoreThisTurn = 0;
    TwoInts playersscore{0, 0};
    std::int32_t totalCoinsEarned = 0;
    std::int32_t multiplierForTurn = 0;
    IntPairs multipliers{{0, MULTIPLIER_MAX}};
    std::int32_t creepyCountdownCount = CREEPY_COUNTDOWN_COUNT_MAX;
    std::int32_t numRetiresThisTurn = 0;
    CardMarks plants{{"0", {}}, {"1", {}}};
    CardMarks retires{{"0", {}}, {"1", {}}};
    CardFlags plantsThisTurn;
    CardFlags retiresThisTurn;
    TwoFlags stuckState{false, false};
    TwoInts combinedScore{-1, -1};
    TwoInts playermessageindex{0, 0};

    QUOR_FIELDS(GameBlob, (),
        (id, version, gametype, status, airplanemode, blobRevisionId, startTime, lastUpdated, moveHead, moveIndexes,
            undoMoves, p0WasteIndexes, p1WasteIndexes, numMoves, tableMovesRemaining, deckFlipsRemaining, extraMoves,
            infiniteFlips, madeAMoveThisTurn, playeruparray, awaitingApprovalToPlay, isFirstTurn, isWon, scoreThisRun,
            scoreThisRunThisMove, scoreThisTurn, playersscore, totalCoinsEarned, multiplierForTurn, multipliers,
            creepyCountdownCount, numRetiresThisTurn, plants, retires, plantsThisTurn, retiresThisTurn, stuckState,
            combinedScore, playermessageindex))
    static void describeFields(serial::FieldTableBuilder<GameBlob>& fields);

    /// The index belongs to the game, which outlives its record.
    explicit GameBlob(CardAccountant& cardAccountant);

    /// The merge described above. Data that is not an object throws serial::FieldError.
    void parse(const serial::Value& data) override;

    GameModelCards& getCardModels() { return _cards; }
    const GameModelCards& getCardModels() const { return _cards; }
    GameAnimationsModel& getAnimations() { return _animations; }
    const GameAnimationsModel& getAnimations() const { return _animations; }
    GameModelCashOuts& getCashOuts() { return _cashOuts; }
    const GameModelCashOuts& getCashOuts() const { return _cashOuts; }
    GameModelCreepyCountdowns& getCreepyCountdowns() { return _countdowns; }
    const GameModelCreepyCountdowns& getCreepyCountdowns() const { return _countdowns; }
    GameGemsModel& getGems() { return _gems; }
    const GameGemsModel& getGems() const { return _gems; }
    /// Player 0's list for 0, player 1's for any other index.
    GameAchievementsModel& getAchievements(std::int32_t playerIndex) { return _achievements[playerIndex == 0 ? 0 : 1]; }
    const GameAchievementsModel& getAchievements(std::int32_t playerIndex) const
    {
        return _achievements[playerIndex == 0 ? 0 : 1];
    }
    const CardAccountant& cardAccountant() const { return *_cards._cardAccountant; }

    serial::Value gamestate() const { return _cards.toValue(); }
    void setGamestate(serial::Value list) { _cards.parse(list); }
    serial::Value gameachievementsP0() const { return _achievements[0].toArray(); }
    void setGameachievementsP0(serial::Value list) { _achievements[0].parse(list); }
    serial::Value gameachievementsP1() const { return _achievements[1].toArray(); }
    void setGameachievementsP1(serial::Value list) { _achievements[1].parse(list); }
    serial::Value gameanimations() const { return _animations.toArray(); }
    void setGameanimations(serial::Value list) { _animations.parse(list); }
    serial::Value gamecashouts() const { return _cashOuts.toArray(); }
    void setGamecashouts(serial::Value list) { _cashOuts.parse(list); }
    serial::Value gamecreeypcountdowns() const { return _countdowns.toArray(); }
    void setGamecreeypcountdowns(serial::Value list) { _countdowns.parse(list); }
    serial::Value gamegems() const { return _gems.toArray(); }
    void setGamegems(serial::Value list) { _gems.parse(list); }

private:
    using ListReader = void (GameBlob::*)(serial::Value);
    static const std::unordered_map<std::string, ListReader>& listReaders();

    GameModelCards _cards;
    std::array<GameAchievementsModel, 2> _achievements;
    GameAnimationsModel _animations;
    GameModelCashOuts _cashOuts;
    GameModelCreepyCountdowns _countdowns;
    GameGemsModel _gems;
};

} // namespace quor::solitaire
