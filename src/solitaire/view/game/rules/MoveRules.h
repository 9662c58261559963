#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quor::solitaire {

class GameModel;
class ScoreCounter;

/// The player's hand on the table as the game's history sees it: where a card may be dragged and
/// dropped, what a deck tap and an empty-deck tap do, and how each move is written at the head of
/// the history, scored and reported to the quest tracker. Nothing is animated here; the table's
/// loop replays what was written. Every move expects my replay cursor at the head.
/// Owned by the table with its game, score counter and host, all of which must outlive it.
class MoveRules {
public:
    /// What only the table's view knows. The hit tests are asked only when a check is not told
    /// to skip them.
    class Host {
    public:
        virtual ~Host() = default;
        /// Does the view of `cardId` touch the view of `targetCardId`?
        virtual bool hitsCard(const std::string& cardId, const std::string& targetCardId) const = 0;
        /// Does the view of `cardId` touch the slot of the pile?
        virtual bool hitsSlot(const std::string& cardId, const std::string& pileId) const = 0;
        /// Lights or darkens the cards that can advance a quest.
        virtual void toggleEffects() = 0;
        /// One step of the table's command loop; it may replay at once and move the cursor.
        virtual void runCommands() = 0;
    };

    /// A pile of this many cards or more is squeezed, so its cards are marked for relayout.
    static constexpr std::int32_t DEFAULT_CARDS_BEFORE_SQUISHING = 20;
    static constexpr std::int32_t CARDS_PER_DECK_FLIP = 3;

    MoveRules(GameModel& game, ScoreCounter& scoreCounter, Host& host);

    /// The table's count of cards before a tableau pile starts to squeeze, from its layout.
    void setCardsBeforeSquishing(std::int32_t count) { _cardsBeforeSquishing = count; }
    std::int32_t cardsBeforeSquishing() const { return _cardsBeforeSquishing; }

    // Fits; they record nothing. The move search asks them with skipHitTest.
    std::optional<std::string> foundationCheck(const std::string& cardId, bool skipHitTest = false) const;
    std::optional<std::string> tableauCheck(const std::string& cardId, bool skipHitTest = false) const;

    /// Records the card (with the cards above it) on a foundation, else on a tableau pile, then
    /// the drop's after-effects. A card that may not be dragged, or my cursor behind the head,
    /// gives false too. False records nothing: the table then sends the dragged cards
    /// back (its onDropFailed). A drop made by touch is committed by the table afterwards
    /// (countTableMove, the solo upload, a loop step).
    bool dropCard(const std::string& cardId, bool skipHitTest = false);
    /// Only the top card of its pile; no after-effects (auto-complete records its moves with it).
    bool tryFoundationDrop(const std::string& cardId, bool skipHitTest = false);
    bool tryTableauDrop(const std::string& cardId, bool skipHitTest = false);
    /// Turns the pile's top card face up in the open step when it is face down; gives that card.
    /// Its quest events are the caller's, once the step is closed (raiseRevealEvents).
    std::optional<std::string> autoReveal(const std::string& pileId);
    void raiseRevealEvents(const std::string& cardId);

    /// A tap on a face-down card: true when it was my deck's top card and the deck was turned.
    /// The table then runs a loop step.
    bool tryCardFlip(const std::string& cardId);
    bool canDragCard(const std::string& cardId) const;
    /// Turns up to `count` cards of my deck onto my waste; with doWasteIncrement (or an empty
    /// waste) they start a new fan. Nothing when my deck is empty.
    void flipFromDeck(std::int32_t count = CARDS_PER_DECK_FLIP, bool doWasteIncrement = true);
    /// My waste back onto my deck, face down, its bottom card on top. Nothing when it is empty.
    void flipOverWaste();
    /// The tap on my deck's slot: with an empty deck it recycles the waste (or closes an empty
    /// step when the waste is empty too) and runs a loop step; then, in every case, clubs goes off.
    void onA1Pressed();

    // Gem modes at my cursor.
    bool canPlayOtherPlayersWaste() const;
    bool isThisAnUndoMove() const;
    bool canStackAnythingOnOpenSpot() const;

private:
    bool isGemOn(std::int32_t gemId) const;
    bool hitsTopOrSlot(const std::string& cardId, const std::string& pileId, bool skipHitTest) const;
    void markForRelayout(const std::string& pileId, std::int32_t from, std::int32_t to);
    void scoreFoundationDrop(const std::string& cardId, const std::string& fromPileId);
    void scoreTableauDrop(const std::string& cardId, const std::string& fromPileId, std::int32_t fromPosition);
    void endHeartsIfUsed(const std::string& cardId, const std::string& fromPileId, std::int32_t fromPosition,
        const std::string& toPileId, std::int32_t toLength);
    void reopenWasteFan(std::int32_t wasteLength);
    void afterDrop(const std::string& fromPileId);

    GameModel& _game;
    ScoreCounter& _scoreCounter;
    Host& _host;
    std::int32_t _cardsBeforeSquishing = DEFAULT_CARDS_BEFORE_SQUISHING;
};

} // namespace quor::solitaire
