/*
 * Decides which cards may be dragged, where they may land, and carries out the drop. dropCard()
 * tries the foundations and then the tableau; the method that succeeds records the moves, turns up
 * the card left on top, closes the history step, and reports reveals and scores. afterDrop() then
 * spends gems and has the host refresh its effects. Piles are read through TableAtHead, changes go
 * through the game model, and the score of a drop is read back from _scoreCounter.lastScoreAmount.
 */
#include "solitaire/view/game/rules/MoveRules.h"

#include "solitaire/model/GameModel.h"
#include "solitaire/view/game/quest/AchievementTracker.h"
#include "solitaire/view/game/rules/ScoreCounter.h"
#include "solitaire/view/game/rules/StackingRule.h"
#include "solitaire/view/game/rules/TableAtHead.h"

#include <vector>

namespace quor::solitaire {

MoveRules::MoveRules(GameModel& game, ScoreCounter& scoreCounter, Host& host)
    : _game(game), _scoreCounter(scoreCounter), _host(host)
{
}

// The id alone is not enough: the gem must also be active.
bool MoveRules::isGemOn(std::int32_t gemId) const
{
    return _game.gemActive() && _game.getGem() == gemId;
}

bool MoveRules::canPlayOtherPlayersWaste() const
{
    return isGemOn(GameTable::GEM_DIAMONDS);
}

bool MoveRules::isThisAnUndoMove() const
{
    return isGemOn(GameTable::GEM_CLUBS);
}

bool MoveRules::canStackAnythingOnOpenSpot() const
{
    return isGemOn(GameTable::GEM_HEARTS);
}

// Returns the first pile in list order that fits. An empty pile takes only an ace; otherwise the
// pile's top card decides. With skipHitTest the host is not asked where the card lies, so an ace
// goes to the first empty foundation.
std::optional<std::string> MoveRules::foundationCheck(const std::string& cardId, bool skipHitTest) const
{
    const TableAtHead table(_game);
    for (const auto pile : GameTable::FOUNDATION_PILE_IDS) {
        const std::string pileId(pile);
        if (const auto top = table.topCard(pileId)) {
            if (StackingRule::canDropOn(cardId, pileId, *top) && (skipHitTest || _host.hitsCard(cardId, *top))) {
                return pileId;
            }
        } else if (StackingRule::isAce(cardId) && (skipHitTest || _host.hitsSlot(cardId, pileId))) {
            return pileId;
        }
    }
    return std::nullopt;
}

// Works like foundationCheck(), but an empty pile takes a king, or any card while the hearts gem
// is active.
std::optional<std::string> MoveRules::tableauCheck(const std::string& cardId, bool skipHitTest) const
{
    const TableAtHead table(_game);
    const bool anyCardOnEmpty = canStackAnythingOnOpenSpot();
    for (const auto pile : GameTable::TABLEAU_PILE_IDS) {
        const std::string pileId(pile);
        if (const auto top = table.topCard(pileId)) {
            if (StackingRule::canDropOn(cardId, pileId, *top) && (skipHitTest || _host.hitsCard(cardId, *top))) {
                return pileId;
            }
        } else if ((anyCardOnEmpty || StackingRule::isKing(cardId))
            && (skipHitTest || _host.hitsSlot(cardId, pileId))) {
            return pileId;
        }
    }
    return std::nullopt;
}

bool MoveRules::canDragCard(const std::string& cardId) const
{
    const TableAtHead table(_game);
    const auto& place = table.placeOf(cardId);
    if (StackingRule::isTableau(place.pileId)) {
        // Any face-up tableau card may be dragged, as tryTableauDrop() takes the cards above it
        // along.
        return table.isFaceUp(place.pileId, place.position);
    }
    const bool top = table.isTop(cardId);
    // Only a foundation's top card comes off: the cards above would follow it onto the tableau.
    if (StackingRule::isFoundation(place.pileId)) {
        return top && table.isFaceUp(place.pileId, place.position);
    }
    if (place.pileId == _game.getMyWastePileId()) {
        return top;
    }
    if (place.pileId == _game.getTheirWastePileId()) {
        return top && canPlayOtherPlayersWaste();
    }
    // Cards in any other pile stay where they are.
    return false;
}

bool MoveRules::dropCard(const std::string& cardId, bool skipHitTest)
{
    // Recording with my cursor behind the head would write over moves not shown yet.
    if (!_game.onHead() || !canDragCard(cardId)) {
        return false;
    }
    // Read before the drop, because afterwards the card's place is its new pile.
    const auto fromPileId = TableAtHead(_game).placeOf(cardId).pileId;
    // Foundations come first, so a card that fits both goes there. A failed foundation try has
    // moved nothing, which leaves the tableau try a clean start.
    if (!tryFoundationDrop(cardId, skipHitTest) && !tryTableauDrop(cardId, skipHitTest)) {
        return false;
    }
    afterDrop(fromPileId);
    return true;
}

// The diamonds gem is spent only by a card from the other player's waste, the clubs gem by any
// successful drop.
void MoveRules::afterDrop(const std::string& fromPileId)
{
    if (fromPileId == _game.getTheirWastePileId()) {
        _game.clearGem(GameTable::GEM_DIAMONDS);
    }
    _game.clearStuckState();
    _game.clearGem(GameTable::GEM_CLUBS);
    _host.toggleEffects();
}

bool MoveRules::tryFoundationDrop(const std::string& cardId, bool skipHitTest)
{
    const TableAtHead table(_game);
    const auto from = table.placeOf(cardId);
    const auto fromLength = table.length(from.pileId);
    // Only a pile's last card can go to a foundation: in a pile of 5, position 3 is refused and 4
    // passes.
    if (from.position < fromLength - 1) {
        return false;
    }
    const auto to = foundationCheck(cardId, skipHitTest);
    if (!to) {
        return false;
    }
    _game.moveCard(cardId, *to, table.length(*to), true);
    if (fromLength >= _cardsBeforeSquishing) {
        // Marks the cards left behind except the one at position 0. After the last of 8 cards
        // leaves, these are positions 1 to 6.
        markForRelayout(from.pileId, 1, fromLength - 2);
    }
    const auto revealed = autoReveal(from.pileId);
    // Called after the reveal, so the drop and the turned card belong to one history step. The
    // quest events wait until both are recorded.
    _game.historyIncriment();
    if (revealed) {
        raiseRevealEvents(*revealed);
    }
    scoreFoundationDrop(cardId, from.pileId);
    return true;
}

void MoveRules::scoreFoundationDrop(const std::string& cardId, const std::string& fromPileId)
{
    if (StackingRule::isTableau(fromPileId)) {
        _scoreCounter.scoreTableauToFountain(cardId);
    } else if (!StackingRule::isFoundation(fromPileId)) {
        _scoreCounter.scoreWasteToFountain(cardId);
    } else {
        // Cleared for a move between foundations, so the previous drop's score is not reported
        // again below.
        _scoreCounter.lastScoreAmount = 0;
    }
    if (_scoreCounter.lastScoreAmount <= 0) {
        return;
    }
    AchievementTracker::onRetire(cardId);
    AchievementTracker::onScore(_scoreCounter.lastScoreAmount);
    if (fromPileId == _game.getTheirWastePileId()) {
        AchievementTracker::onRescue(cardId);
    }
}

bool MoveRules::tryTableauDrop(const std::string& cardId, bool skipHitTest)
{
    const auto to = tableauCheck(cardId, skipHitTest);
    if (!to) {
        return false;
    }
    const TableAtHead table(_game);
    const auto from = table.placeOf(cardId);
    // Both lengths are taken before any card moves, as the positions below are worked out from
    // them.
    const auto fromLength = table.length(from.pileId);
    const auto toLength = table.length(*to);
    std::vector<std::string> run;
    // Collects the dragged card and all above it, from the top down. A drag from position 4 of a
    // 7-card pile gathers positions 6, 5 and 4.
    for (auto position = fromLength - 1; position >= from.position; --position) {
        run.push_back(table.cardAt(from.pileId, position));
    }
    // Top card first: a card that leaves a pile cuts it short at its position.
    for (std::size_t i = 0; i < run.size(); ++i) {
        const auto position = fromLength - 1 - static_cast<std::int32_t>(i);
        // The offset within the run is kept: onto a pile of 3, the cards from 6, 5 and 4 land at
        // 5, 4 and 3.
        _game.moveCard(run[i], *to, toLength + (position - from.position), true);
    }
    if (StackingRule::isTableau(from.pileId) && fromLength >= _cardsBeforeSquishing) {
        markForRelayout(from.pileId, 1, from.position - 1);
    }
    if (table.length(*to) >= _cardsBeforeSquishing) {
        // Covers only cards that were there before the drop; the run itself has just been moved.
        markForRelayout(*to, 1, toLength - 1);
    }
    const auto revealed = autoReveal(from.pileId);
    _game.historyIncriment();
    if (revealed) {
        raiseRevealEvents(*revealed);
    }
    endHeartsIfUsed(cardId, from.pileId, from.position, *to, toLength);
    scoreTableauDrop(cardId, from.pileId, from.position);
    return true;
}

// Spends the hearts gem only when a card other than a king fills an empty pile, coming from my
// waste or from above the base of a tableau pile. Shifting a pile's base card to another empty
// pile keeps the gem. toLength must be the length before the drop.
void MoveRules::endHeartsIfUsed(const std::string& cardId, const std::string& fromPileId, std::int32_t fromPosition,
    const std::string& toPileId, std::int32_t toLength)
{
    if (toLength != 0 || StackingRule::isKing(cardId) || fromPileId == toPileId) {
        return;
    }
    const bool fromInsideAPile = StackingRule::isTableau(fromPileId) && fromPosition != 0;
    if (fromInsideAPile || fromPileId == _game.getMyWastePileId()) {
        _game.clearGem(GameTable::GEM_HEARTS);
    }
}

void MoveRules::scoreTableauDrop(const std::string& cardId, const std::string& fromPileId, std::int32_t fromPosition)
{
    const bool fromAWaste = fromPileId == _game.getMyWastePileId() || fromPileId == _game.getTheirWastePileId();
    // Tested before the origin, so a king from deeper in a waste scores as a king to an empty
    // pile. A king at position 0 of a tableau pile merely changes piles and scores nothing.
    if (StackingRule::isKing(cardId) && fromPosition != 0) {
        _scoreCounter.scoreKingToEmpty(cardId);
    } else if (fromAWaste) {
        _scoreCounter.scoreWasteToTableau(cardId);
    } else if (StackingRule::isFoundation(fromPileId)) {
        _scoreCounter.scoreFoundationToTableau(cardId);
    } else {
        _scoreCounter.lastScoreAmount = 0;
    }
    // Reported even when the move scored nothing, unlike onRetire() for a foundation drop.
    AchievementTracker::onPlant(cardId);
    if (_scoreCounter.lastScoreAmount > 0) {
        AchievementTracker::onScore(_scoreCounter.lastScoreAmount);
    }
    if (fromPileId == _game.getTheirWastePileId()) {
        AchievementTracker::onRescue(cardId);
    }
}

// Both ends are included; when to is below from, nothing is marked.
void MoveRules::markForRelayout(const std::string& pileId, std::int32_t from, std::int32_t to)
{
    const TableAtHead table(_game);
    for (auto position = from; position <= to; ++position) {
        _game.setCardNeedsToMove(table.cardAt(pileId, position));
    }
}

// Gives the id of the card it turned up, or nothing when the pile is empty or its top card already
// lies face up, so callers raise reveal events only for a real turn.
std::optional<std::string> MoveRules::autoReveal(const std::string& pileId)
{
    const TableAtHead table(_game);
    const auto length = table.length(pileId);
    if (length == 0 || table.isFaceUp(pileId, length - 1)) {
        return std::nullopt;
    }
    const auto cardId = table.cardAt(pileId, length - 1);
    // The card is moved onto its own place, so only its facing changes.
    _game.moveCard(cardId, pileId, length - 1, true);
    return cardId;
}

void MoveRules::raiseRevealEvents(const std::string& cardId)
{
    AchievementTracker::onReveal(cardId);
    // A king that is turned up counts as planted as well as revealed.
    if (StackingRule::isKing(cardId)) {
        AchievementTracker::onPlant(cardId);
    }
}

} // namespace quor::solitaire
