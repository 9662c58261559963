#pragma once

#include "engine/runtime/Signal.h"
#include "solitaire/model/ChatMessageModel.h"
#include "solitaire/model/MatchModel.h"
#include "solitaire/model/submodels/GameBlob.h"
#include "solitaire/model/submodels/GameTable.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor::common {
class QuorAtlasImage;
}

namespace quor::solitaire {

/// One game as everything else reads and changes it: an append-only history of numbered steps
/// over its record (GameBlob) and its match record. Writes go to the head (`moveHead`); the
/// local player's replay cursor walks up to it. Card records answer as of my cursor, the pile
/// index as of the head. "My" is the signed-in player's seat in the match record, read anew on
/// every use. Held by the game registry; all of it runs on the one game thread.
class GameModel : public GameTable {
public:
    static constexpr const char* VERSION = "0.2.0";
    /// The gem pictures and names, by gem id; index 0 is empty.
    static constexpr std::array<const char*, 6> GEM_ICON_IDS = {
        "", "ingame-icon_gem4", "ingame-icon_gem2", "ingame-icon_gem1", "ingame-icon_gem3", "ingame-gemicons_lives_on"};
    static constexpr std::array<const char*, 6> GEM_NAMES = {"", "diamond", "club", "heart", "spade", "life"};
    static constexpr const char* ATLAS_CARDS_00_ID = "cards_00";

    /// Throws as GameBlob::parse does; a game is never made from half a record.
    GameModel(const serial::Value& data, std::shared_ptr<MatchModel> matchModel);
    GameModel(const GameModel&) = delete;
    GameModel& operator=(const GameModel&) = delete;

    Signal<GameModel&> onChange;
    Signal<GameModel&> onNewMessage;
    Signal<std::int32_t> onGemUsed;

    bool warnedAboutNoMoves = false;
    bool warnedAboutNoMovesWithoutUsingGem = false;
    bool autoCompleting = false;
    bool isFUX = false;

    GameBlob& gameBlob() { return _blob; }
    const GameBlob& gameBlob() const { return _blob; }
    MatchModel& matchModel() { return *_matchModel; }
    const std::shared_ptr<MatchModel>& matchModelRef() const { return _matchModel; }

    // Cards, piles and the deal.
    CardAccountant& GetCardAccountant() { return *_accountant; }
    const CardAccountant& GetCardAccountant() const { return *_accountant; }
    const std::vector<std::shared_ptr<CardModel>>& getCardModels() const { return _blob.getCardModels().toArray(); }
    const std::string& id() const { return _blob.id; }
    std::int32_t getPileLength(const std::string& pileId) const { return _accountant->getPileLength(pileId); }
    /// Throws as CardAccountant::getCard does.
    CardModel& getCardModelAt(const std::string& pileId, std::int32_t position) const;
    bool isCompleted() const;
    /// 0 or 1; a seat the match record cannot give reads as 0.
    std::int32_t myPlayerIndex() const;
    std::int32_t theirPlayerIndex() const { return 1 - myPlayerIndex(); }
    void swapPlayerIndex();
    bool amIPlayer1() const { return myPlayerIndex() == 0; }
    bool amIPlayer2() const { return myPlayerIndex() == 1; }
    std::string getMyDeckPileId() const { return getDeckPileIdFor(true); }
    std::string getTheirDeckPileId() const { return getDeckPileIdFor(false); }
    std::string getMyWastePileId() const { return getWastePileIdFor(true); }
    std::string getTheirWastePileId() const { return getWastePileIdFor(false); }
    std::string getDeckPileIdFor(bool forMe) const;
    std::string getWastePileIdFor(bool forMe) const;
    /// Appends the 52 ids, rank by rank, to the deal's pool and gives the pool.
    std::vector<std::string>& initializeCardIds();
    void deal();
    void dealEnd();
    void setStartTime();

    // History, replay cursor and undo.
    void historyIncriment();
    std::int32_t myMoveIndex() const { return _blob.moveIndexes[myPlayerIndex()]; }
    void setMyMoveIndex(std::int32_t moveId) { _blob.moveIndexes[myPlayerIndex()] = moveId; }
    void advanceMove() { setMyMoveIndex(myMoveIndex() + 1); }
    bool onHead() const { return myMoveIndex() == _blob.moveHead; }
    /// Throws std::out_of_range for a card the game does not hold.
    void moveCard(const std::string& cardId, const std::string& pileId, std::int32_t position, bool showing,
        bool doValidate = true);
    void setCardNeedsToMove(const std::string& cardId);
    void setCardAsMoved(const std::string& cardId);
    std::string getCardPileId(const std::string& cardId) const;
    std::int32_t getCardOrder(const std::string& cardId) const;
    bool getCardShowing(const std::string& cardId) const;
    bool hasMoves() const { return _accountant->hasMoves(myMoveIndex()); }
    std::vector<std::string> getMoves() const;
    void setMyWasteIndex(std::int32_t position);
    std::int32_t getMyWasteIndex() const;
    std::int32_t getTheirWasteIndex() const;
    void countDeckFlip();
    void countTableMove();
    bool isDeckFlipsUsedUp() const { return _blob.deckFlipsRemaining == 0 && _blob.extraMoves == 0; }
    bool isTableMovesUsedUp() const { return _blob.tableMovesRemaining == 0 && _blob.extraMoves == 0; }
    bool isUndoMove(std::int32_t moveId) const { return _blob.undoMoves.contains(moveId); }
    bool canUndoLastMove() const { return stepToUndo().has_value(); }
    /// Writes, at a new step, every card of the last step not yet undone back to where it lay
    /// before; takes two move ids. Card places and faces only.
    void undoLastMove();

    // Turns, status, scores, multipliers, cash-outs and countdowns.
    bool isMyTurn() const;
    std::int32_t getNumTurns() const { return static_cast<std::int32_t>(_blob.playeruparray.size()); }
    std::int32_t turnStart() const { return _blob.playeruparray.back()[0]; }
    bool isFirstTurn() const;
    void setFirstTurnFalse() { _blob.isFirstTurn[myPlayerIndex()] = false; }
    void nextTurn();
    void resetTurnAchievements();
    const std::string& getStatus() const { return _blob.status; }
    bool isMultiPlayer() const { return _blob.gametype == GameBlob::GAME_TYPE_MULTIPLAYER; }
    bool isAirplaneMode() const { return _blob.airplanemode; }
    void setWon(bool value);
    bool isWon() const { return _blob.isWon[myPlayerIndex()]; }
    void quit();
    void decline();
    bool isQuit() const { return _blob.status == quitStatus(theirPlayerIndex()); }
    bool isMeAQuitter() const { return _blob.status == quitStatus(myPlayerIndex()); }
    bool isDone() const { return _blob.status == STATUS_DONE || isMeAQuitter(); }
    void scoreIndividual(std::int32_t amount);
    void resetIndividualScore();
    std::int32_t getScoreThisMove() const;
    std::int32_t getScoreForRun() const { return _blob.scoreThisRun; }
    std::int32_t getMyScore() const { return _blob.playersscore[myPlayerIndex()]; }
    std::int32_t getMyScoreThisTurn() const { return _blob.scoreThisTurn; }
    std::int32_t getTotalCoinsEarned() const { return _blob.totalCoinsEarned; }
    std::int32_t getMultiplier() const;
    void setMultiplier(std::int32_t value);
    std::int32_t getMultiplierThisTurn() const;
    std::int32_t getMultiplierForNextTurnIfWePassNow() const;
    void addCashOut();
    bool hasCashOut() const { return _blob.getCashOuts().hasCashout(myMoveIndex()); }
    GameModelCashOut getCashOut() const { return _blob.getCashOuts().getCashout(myMoveIndex()); }
    void addCreepyCountdown();
    bool hasCreepyCountdown() const { return _blob.getCreepyCountdowns().hasCreepyCountdown(myMoveIndex()); }
    std::optional<GameModelCreepyCountdown> getCreepyCountdown() const;
    std::int32_t getCreepyCountdownCount() const { return _blob.creepyCountdownCount; }
    bool getHasMadeAMoveThisTurn() const { return _blob.madeAMoveThisTurn; }
    void addAnimation(const std::string& cardId, std::int32_t amount);
    bool hasAnimations() const { return _blob.getAnimations().hasAnimations(myMoveIndex()); }
    const std::vector<GameAnimationModel>& getAnimations() const;
    void addAchievement(std::int32_t deckIndex, std::int32_t pieceIndex, const std::string& cardId);
    bool hasAchievements() const;
    const std::vector<GameAchievementModel>& getAchievements() const;
    bool hasAchievementsOtherPlayer() const;
    const std::vector<GameAchievementModel>& getAchievementsOtherPlayer() const;
    bool isAchievecard(const std::string& cardId) const;
    /// Milliseconds since 1970, or nothing when the start time cannot be read.
    std::optional<double> getStartTime() const;

    // Gem uses.
    bool gemActive() const { return _blob.getGems().gemActive(myMoveIndex()); }
    /// Throws std::logic_error when no gem is on at my cursor.
    std::int32_t getGem() const { return _blob.getGems().getGem(myMoveIndex()); }
    bool canIUseGem(std::int32_t gemId = ANY_GEM) const;
    bool canTheyUseGem(std::int32_t gemId) const;
    bool isGemUsed(std::int32_t gemId) const { return _blob.getGems().isGemUsed(myPlayerIndex(), gemId); }
    std::int32_t numGemsUsed() const { return _blob.getGems().gemCount(myPlayerIndex()); }
    std::int32_t gemsUsedThisTurn() const;
    /// Throws std::logic_error outside my turn.
    void useGem(std::int32_t gemId);
    void clearGem(std::int32_t gemId);

    // The record as a whole.
    /// Merges a received record whole or not at all (see GameBlob), then stamps `lastUpdated`
    /// and signals onChange. Throws what GameBlob::parse throws, and then changes nothing.
    void parse(const serial::Value& data);
    void touchLastUpdatedTime();

    // Quest marks, stuck state, combined score, chat and the player state to post.
    void plantCard(std::int32_t deckIndex, const std::string& cardId);
    void retireCard(std::int32_t deckIndex, const std::string& cardId);
    bool isCardOfSuitPlanted(std::int32_t deckIndex, std::int32_t rank, std::int32_t suit) const;
    bool isCardOfSuitRetired(std::int32_t deckIndex, std::int32_t rank, std::int32_t suit) const;
    bool isCardPlanted(std::int32_t deckIndex, std::int32_t rank) const;
    bool isCardRetired(std::int32_t deckIndex, std::int32_t rank) const;
    bool isCardOfSuitPlantedThisTurn(std::int32_t rank, std::int32_t suit) const;
    bool isCardOfSuitRetiredThisTurn(std::int32_t rank, std::int32_t suit) const;
    bool isCardPlantedThisTurn(std::int32_t rank) const;
    bool isCardRetiredThisTurn(std::int32_t rank) const;
    void setMyStuckState(bool value) { _blob.stuckState[myPlayerIndex()] = value; }
    bool getMyStuckState() const { return _blob.stuckState[myPlayerIndex()]; }
    bool getTheirStuckState() const { return _blob.stuckState[theirPlayerIndex()]; }
    bool getOurStuckState() const { return _blob.stuckState[0] && _blob.stuckState[1]; }
    void clearStuckState();
    void updateMyCombinedScore(std::int32_t score) { _blob.combinedScore[myPlayerIndex()] = score; }
    std::int32_t getTheirCombinedScore() const { return _blob.combinedScore[theirPlayerIndex()]; }
    const std::vector<ChatMessageModel>& getMessages() const { return _messages; }
    std::int32_t getMessageCount() const { return static_cast<std::int32_t>(_messages.size()); }
    /// A line from the server at its place in the conversation; past the end it is appended.
    void recieveMessage(std::int32_t index, const std::string& userId, const std::string& text, double timeStamp);
    /// A line this device sent, shown before the server has confirmed it.
    void appendMyMessage(const std::string& text, double timeStamp);
    /// The lines the server has confirmed: a conversation fetch starts here, so that lines that
    /// crossed one's own are fetched and one's own is replaced by the server's copy.
    std::int32_t getConfirmedMessageCount() const { return _confirmedMessages; }
    void sortMessages();
    void setReadMessageIndex(std::int32_t index);
    std::int32_t getReadMessageIndex() const;
    std::int32_t getUnreadMessageCount(std::int32_t expectedMessageCount = 0) const;
    /// My state in the match record, filled for posting.
    std::shared_ptr<MatchModelPlayerState> getMyPlayerState();

    // Card and gem pictures.
    /// The picture name of a card as quest texts write it ("A♥" gives "013"), or nothing.
    static std::optional<std::string> getCardIdFromCardName(const std::optional<std::string>& name);
    /// The atlas image id of that picture, or nothing.
    static std::optional<std::string> getCardImageIdFromName(const std::optional<std::string>& name);
    /// Empty for an id outside 1 to 5.
    static std::string getIconGemImageIdFromGemId(std::int32_t gemId);
    static std::string getGemNameFromId(std::int32_t gemId);
    /// -1 for a name of no gem.
    static std::int32_t getIconGemIndexFromGemName(const std::string& name);
    /// New pictures from the loaded configuration, owned by the caller; null where the name or id
    /// names no picture.
    static std::shared_ptr<common::QuorAtlasImage> getCardImageFromName(const std::optional<std::string>& name);
    static std::shared_ptr<common::QuorAtlasImage> getIconGemImageFromGemId(std::int32_t gemId);
    static std::shared_ptr<common::QuorAtlasImage> getIconGemImageFromGemName(const std::string& name);

private:
    std::optional<std::int32_t> stepToUndo() const;
    CardModel& card(const std::string& cardId) const;
    std::int32_t wasteIndex(const IntPairs& list, const char* failure) const;
    std::string quitStatus(std::int32_t playerIndex) const;
    void endQuit();
    CardFlags* marksOf(CardMarks& marks, std::int32_t deckIndex);
    bool isMarked(const CardMarks& marks, std::int32_t deckIndex, const std::string& cardId) const;
    bool anySuit(const std::function<bool(std::int32_t suit)>& marked) const;
    void dealPile(const std::string& pileId, std::int32_t count);

    std::unique_ptr<CardAccountant> _accountant;
    GameBlob _blob;
    std::shared_ptr<MatchModel> _matchModel;
    std::vector<std::string> _cardIds;
    std::vector<ChatMessageModel> _messages;
    std::int32_t _confirmedMessages = 0;
    std::int32_t _readMessageIndex = 0;
};

} // namespace quor::solitaire
