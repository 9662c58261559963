/*
 * Looks for a playable card in a fixed order: the table first, then a simulated deck, then both
 * again with plays that need a foundation card brought back down. MoveRules decides whether a card
 * fits, and TableAtHead reads the piles. The searches share _movableCard, which is both the result
 * for the hint and a cache: once it is set, isMoveOnTable answers from it without searching. After
 * the table has changed it must be cleared for a fresh answer, as isMovesUsedUp does.
 */
#include "solitaire/view/game/rules/MoveSearch.h"

#include "solitaire/model/GameModel.h"
#include "solitaire/view/game/rules/MoveRules.h"
#include "solitaire/view/game/rules/StackingRule.h"
#include "solitaire/view/game/rules/TableAtHead.h"

#include <algorithm>
#include <stdexcept>

namespace quor::solitaire {

namespace {

/// A deck is turned three cards at a time; after each turn the last card turned is playable.
constexpr std::size_t CARDS_PER_TURN = 3;
/// A single-card turn made first shifts the playable cards by one: two blanks on top stand for it.
constexpr std::size_t SPADE_OFFSET_BLANKS = 2;
/// A foundation's top card can come down only from a three up: an ace or a two helps no card.
constexpr std::int32_t MIN_PULLDOWN_LENGTH = 3;

/// Puts the other player in my seat for as long as it lives.
class SwappedSeat {
public:
    explicit SwappedSeat(GameModel& game) : _game(game) { _game.swapPlayerIndex(); }
    ~SwappedSeat() { _game.swapPlayerIndex(); }
    // A copy would swap the seats once more when it died and leave the wrong player seated.
    SwappedSeat(const SwappedSeat&) = delete;
    SwappedSeat& operator=(const SwappedSeat&) = delete;

private:
    GameModel& _game;
};

} // namespace

bool MoveSearch::fitsFoundation(const std::string& cardId) const
{
    return _rules.foundationCheck(cardId, true).has_value();
}

bool MoveSearch::fitsTableau(const std::string& cardId) const
{
    return _rules.tableauCheck(cardId, true).has_value();
}

bool MoveSearch::isMovesUsedUp()
{
    _movableCard.reset();
    _usableGem = NO_GEM;
    if (_game.isTableMovesUsedUp()) {
        return true;
    }
    return _game.isDeckFlipsUsedUp() && !isMoveOnTable();
}

bool MoveSearch::isMoveOnTable()
{
    if (!_movableCard) {
        _movableCard = getTableMove(false);
    }
    return _movableCard.has_value();
}

// The order decides which card is reported: tops that fit a foundation, then whole face-up runs,
// then the waste, and last the splits of a run. With checkFoundationPulls the returned card may be
// one that can move only after a foundation card comes down. That foundation card is then in
// _movableCard, so the return value must not be written over it.
std::optional<std::string> MoveSearch::getTableMove(bool checkFoundationPulls)
{
    const TableAtHead table(_game);
    for (const auto pile : GameTable::TABLEAU_PILE_IDS) {
        const auto top = table.topCard(std::string(pile));
        if (top && fitsFoundation(*top)) {
            return top;
        }
    }
    for (const auto pile : GameTable::TABLEAU_PILE_IDS) {
        if (auto card = lowestFaceUpRunMove(std::string(pile), checkFoundationPulls)) {
            return card;
        }
    }
    if (auto card = wasteMove(checkFoundationPulls)) {
        return card;
    }
    for (const auto pile : GameTable::TABLEAU_PILE_IDS) {
        if (auto card = splitMove(std::string(pile))) {
            return card;
        }
    }
    return std::nullopt;
}

std::optional<std::string> MoveSearch::lowestFaceUpRunMove(const std::string& pileId, bool checkFoundationPulls)
{
    const TableAtHead table(_game);
    const auto length = table.length(pileId);
    for (std::int32_t position = 0; position < length; ++position) {
        if (!table.isFaceUp(pileId, position)) {
            continue;
        }
        // The first face-up card carries the whole run, and the search of this pile ends with it
        // whether it fits or not.
        const auto& cardId = table.cardAt(pileId, position);
        // A king already at the bottom of its pile gains nothing by moving.
        if (position == 0 && StackingRule::isKing(cardId)) {
            return std::nullopt;
        }
        if (fitsTableau(cardId)
            || (checkFoundationPulls
                && canIPlayThisCardOnAFoundationCardIfIMovedTheFoundationCardToTheTableau(cardId))) {
            return cardId;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> MoveSearch::wasteMove(bool checkFoundationPulls)
{
    const auto top = TableAtHead(_game).topCard(_game.getMyWastePileId());
    if (!top) {
        return std::nullopt;
    }
    if (fitsAnywhere(*top)
        || (checkFoundationPulls && canIPlayThisCardOnAFoundationCardIfIMovedTheFoundationCardToTheTableau(*top))) {
        return top;
    }
    return std::nullopt;
}

std::optional<std::string> MoveSearch::splitMove(const std::string& pileId) const
{
    const TableAtHead table(_game);
    const auto length = table.length(pileId);
    for (std::int32_t position = 0; position < length; ++position) {
        const auto& cardId = table.cardAt(pileId, position);
        if (!table.isFaceUp(pileId, position) || !fitsTableau(cardId)) {
            continue;
        }
        if (position == 0) {
            if (!StackingRule::isKing(cardId)) {
                return cardId;
            }
            continue;
        }
        // Lifting part of a run counts only if the card beneath gains by it. For example, with 054
        // lying on 063 and another red six open, 054 is reported only when 063 fits a foundation.
        const auto& below = table.cardAt(pileId, position - 1);
        if (!table.isFaceUp(pileId, position - 1) || fitsFoundation(below)) {
            return cardId;
        }
    }
    return std::nullopt;
}

bool MoveSearch::canIPlayThisCardOnAFoundationCardIfIMovedTheFoundationCardToTheTableau(const std::string& cardId)
{
    const TableAtHead table(_game);
    for (const auto pile : GameTable::FOUNDATION_PILE_IDS) {
        const std::string pileId(pile);
        if (table.length(pileId) < MIN_PULLDOWN_LENGTH) {
            continue;
        }
        const auto top = *table.topCard(pileId);
        // Any tableau pile id would do here, as canDropOn looks only at the kind of pile. For
        // example, 022 can use the foundation top 033 when 033 itself fits the tableau, say on a
        // black four.
        if (StackingRule::canDropOn(cardId, GameTable::PILE_TABLEAU_1, top) && fitsTableau(top)) {
            _movableCard = top;
            return true;
        }
    }
    return false;
}

bool MoveSearch::canIPlayFromDeck(const std::vector<std::string>& cardIds, bool withSpadeOffest, bool checkingPulldowns)
{
    if (cardIds.empty()) {
        return false;
    }
    auto deck = cardIds;
    if (withSpadeOffest) {
        deck.resize(deck.size() + SPADE_OFFSET_BLANKS);
    }
    // Seven cards are probed at indexes 4, 1 and 0, the last turn being a short one. With the two
    // blanks the size is 9 and the probes are 6, 3 and 0, so the old top card at index 6 is tried
    // first, as after a single-card turn.
    auto index = deck.size();
    do {
        index = index > CARDS_PER_TURN ? index - CARDS_PER_TURN : 0;
        const auto& cardId = deck[index];
        if (cardId.empty()) {
            continue;
        }
        if (!checkingPulldowns && fitsAnywhere(cardId)) {
            _movableCard = cardId;
            return true;
        }
        if (checkingPulldowns && canIPlayThisCardOnAFoundationCardIfIMovedTheFoundationCardToTheTableau(cardId)) {
            return true;
        }
    } while (index > 0);
    return false;
}

bool MoveSearch::isNoMoveAvailableAtAllInDeck(bool withSpadeOffest, bool withPulldowns)
{
    const TableAtHead table(_game);
    const auto deckId = _game.getMyDeckPileId();
    const auto wasteId = _game.getMyWastePileId();
    std::vector<std::string> deck;
    for (std::int32_t position = 0; position < table.length(deckId); ++position) {
        deck.push_back(table.cardAt(deckId, position));
    }
    if (!deck.empty() && canIPlayFromDeck(deck, withSpadeOffest, withPulldowns)) {
        return false;
    }
    const auto wasteLength = table.length(wasteId);
    if (wasteLength == 0) {
        return true;
    }
    // The deck as it would stand after turning it all over and recycling the waste.
    for (auto position = wasteLength - 1; position >= 0; --position) {
        // With 011, 052 in the deck (052 on top) and 073, 094 in the waste (094 on top) the list
        // becomes 011, 052, 094, 073, so the waste's bottom card is turned first.
        deck.push_back(table.cardAt(wasteId, position));
    }
    return !canIPlayFromDeck(deck, withSpadeOffest, withPulldowns);
}

bool MoveSearch::isNoMoveAvailableAtAll(bool withSpadeOffest)
{
    // With the spade offset a table move does not end the search at once: the shifted deck is
    // scanned first, and a card found there replaces the table's card in _movableCard.
    if (isMoveOnTable() && !withSpadeOffest) {
        return false;
    }
    if (!isNoMoveAvailableAtAllInDeck(withSpadeOffest, false)) {
        return false;
    }
    if (getTableMove(true)) {
        return false;
    }
    return isNoMoveAvailableAtAllInDeck(withSpadeOffest, true);
}

bool MoveSearch::isNoMoveAvailableAtAllForNextPlayer()
{
    const auto kept = _movableCard;
    // A card kept from my own search would make isMoveOnTable answer yes for the other seat.
    _movableCard.reset();
    bool noMove = false;
    try {
        // The guard dies before the handler runs, so a search that throws, for instance on an
        // unknown card id, still swaps the players back.
        const SwappedSeat seat(_game);
        noMove = isNoMoveAvailableAtAll();
    } catch (const std::exception&) {
        noMove = false;
    }
    _movableCard = kept;
    return noMove;
}

bool MoveSearch::canHeartsOpenAPile() const
{
    const TableAtHead table(_game);
    bool sawEmpty = false;
    bool sawHiddenBottom = false;
    for (const auto pile : GameTable::TABLEAU_PILE_IDS) {
        const std::string pileId(pile);
        if (table.isEmpty(pileId)) {
            sawEmpty = true;
        } else if (!table.isFaceUp(pileId, 0)) {
            sawHiddenBottom = true;
        }
        if (sawEmpty && sawHiddenBottom) {
            return true;
        }
    }
    return false;
}

bool MoveSearch::canDiamondsRescue()
{
    const auto top = TableAtHead(_game).topCard(_game.getTheirWastePileId());
    if (!top || !fitsAnywhere(*top)) {
        return false;
    }
    _movableCard = top;
    return true;
}

std::int32_t MoveSearch::canIUseGemToMakeAMove(std::int32_t gemId)
{
    // Only the open question clears the old result; asking about one gem that turns out useless
    // leaves it standing.
    if (gemId == NO_GEM) {
        _usableGem = NO_GEM;
    }
    if (!_game.canIUseGem(gemId)) {
        return NO_GEM;
    }
    // With no id each kind counts as asked, so the first of hearts, diamonds and spades that helps
    // wins; with GEM_SPADES only the spades search runs.
    const auto asked = [gemId](std::int32_t kind) { return gemId == NO_GEM || gemId == kind; };
    if (asked(GameTable::GEM_HEARTS) && _game.canIUseGem(GameTable::GEM_HEARTS) && canHeartsOpenAPile()) {
        return _usableGem = GameTable::GEM_HEARTS;
    }
    if (asked(GameTable::GEM_DIAMONDS) && _game.canIUseGem(GameTable::GEM_DIAMONDS) && canDiamondsRescue()) {
        return _usableGem = GameTable::GEM_DIAMONDS;
    }
    if (asked(GameTable::GEM_SPADES) && _game.canIUseGem(GameTable::GEM_SPADES) && !isNoMoveAvailableAtAll(true)) {
        return _usableGem = GameTable::GEM_SPADES;
    }
    // Clubs depends on an undo rather than on a card, so it is answered only by id and is not
    // stored in _usableGem.
    if (gemId == GameTable::GEM_CLUBS) {
        return _game.canUndoLastMove() ? GameTable::GEM_CLUBS : NO_GEM;
    }
    return NO_GEM;
}

} // namespace quor::solitaire
