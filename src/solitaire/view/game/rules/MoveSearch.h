#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quor::solitaire {

class GameModel;
class MoveRules;

/// The table's questions about the player's chances: are this turn's moves spent, is any move
/// left (for me or for the other player), would a gem open one, and may the table finish the game
/// by itself. Fits come from the move rules without the hit test. The searches record nothing and
/// leave behind the card and gem the hint shows; only autoComplete writes to the history.
/// Owned by the table with its game and rules, which must outlive it.
class MoveSearch {
public:
    static constexpr std::int32_t NO_GEM = -1;

    MoveSearch(GameModel& game, MoveRules& rules) : _game(game), _rules(rules) { }

    /// The card the latest search found playable: the hint wobbles it, the tester plays it.
    const std::optional<std::string>& movableCard() const { return _movableCard; }
    /// The gem the latest gem search found useful, or NO_GEM.
    std::int32_t usableGem() const { return _usableGem; }
    /// The tester auto-play and the hint may forget or set the results themselves.
    void setMovableCard(std::optional<std::string> cardId) { _movableCard = std::move(cardId); }
    void setUsableGem(std::int32_t gemId) { _usableGem = gemId; }

    /// Clears both results first; true when the turn's budget is spent.
    bool isMovesUsedUp();
    bool isMoveOnTable();
    /// With withSpadeOffest the deck scan also counts a single-card turn made first.
    bool isNoMoveAvailableAtAll(bool withSpadeOffest = false);
    /// Asked for the other player's seat, reading the table at the head; an error counts as a
    /// move existing. The seat and the results are restored in every case.
    bool isNoMoveAvailableAtAllForNextPlayer();
    bool isNoMoveAvailableAtAllInDeck(bool withSpadeOffest, bool withPulldowns);
    /// `cardIds` is a simulated deck, its last entry on top, turned three cards at a time.
    bool canIPlayFromDeck(const std::vector<std::string>& cardIds, bool withSpadeOffest, bool checkingPulldowns);
    /// Would the card stack on a foundation's top card (a three or higher) once that card went
    /// back to the tableau? Sets movableCard to that foundation card.
    bool canIPlayThisCardOnAFoundationCardIfIMovedTheFoundationCardToTheTableau(const std::string& cardId);
    /// The first useful table move, as a card id.
    std::optional<std::string> getTableMove(bool checkFoundationPulls);
    /// 1 diamonds, 3 hearts or 4 spades (2 clubs only when asked by id) when switching that gem
    /// on now would open a move; else NO_GEM. Asked with no id it renews usableGem.
    std::int32_t canIUseGemToMakeAMove(std::int32_t gemId = NO_GEM);

    /// Both decks and wastes empty and every tableau pile face up. The table answers false itself
    /// while the tester auto-play runs.
    bool isTableInAutoCompleteState() const;
    /// Marks the game as auto-completing and records every remaining tableau card onto the
    /// foundations, each as a player's foundation drop (card step, score step, quest events),
    /// all at once; gives the number of cards moved. The table starts its effect before the first
    /// call and then just runs its loop: the replay shows the moves one by one.
    std::int32_t autoComplete();

private:
    bool fitsFoundation(const std::string& cardId) const;
    bool fitsTableau(const std::string& cardId) const;
    bool fitsAnywhere(const std::string& cardId) const { return fitsFoundation(cardId) || fitsTableau(cardId); }
    std::optional<std::string> topCard(const std::string& pileId) const;
    std::optional<std::string> lowestFaceUpRunMove(const std::string& pileId, bool checkFoundationPulls);
    std::optional<std::string> splitMove(const std::string& pileId) const;
    std::optional<std::string> wasteMove(bool checkFoundationPulls);
    bool canHeartsOpenAPile() const;
    bool canDiamondsRescue();
    std::int32_t autoCompletePass();

    GameModel& _game;
    MoveRules& _rules;
    std::optional<std::string> _movableCard;
    std::int32_t _usableGem = NO_GEM;
};

} // namespace quor::solitaire
