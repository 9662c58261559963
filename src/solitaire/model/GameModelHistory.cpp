/*
 * Records card moves as numbered steps, answers questions about them at the local replay cursor
 * and undoes them. Writes use the head step, so all moves made between two calls of
 * historyIncriment() belong to one step. Undo removes nothing: it appends a new step that puts the
 * cards back and marks both steps as undone. The move counters for a duel's turn are kept here
 * too.
 */
#include "solitaire/model/GameModel.h"

#include "core/logging/Log.h"

namespace quor::solitaire {

void GameModel::historyIncriment()
{
    ++_blob.moveHead;
}

void GameModel::moveCard(
    const std::string& cardId, const std::string& pileId, std::int32_t position, bool showing, bool doValidate)
{
    card(cardId).moveCard(_blob.moveHead, pileId, position, showing, doValidate);
}

void GameModel::setCardNeedsToMove(const std::string& cardId)
{
    card(cardId).bumpCard(_blob.moveHead);
}

void GameModel::setCardAsMoved(const std::string& cardId)
{
    _accountant->setCardAsMoved(cardId, _blob.moveHead);
}

std::string GameModel::getCardPileId(const std::string& cardId) const
{
    return card(cardId).getPileId(myMoveIndex());
}

std::int32_t GameModel::getCardOrder(const std::string& cardId) const
{
    return card(cardId).getOrder(myMoveIndex());
}

bool GameModel::getCardShowing(const std::string& cardId) const
{
    return card(cardId).getShowing(myMoveIndex());
}

std::vector<std::string> GameModel::getMoves() const
{
    // No list exists for a step that touched no card, which reads as an empty result.
    const auto* touched = _accountant->getMoves(myMoveIndex());
    return touched ? *touched : std::vector<std::string>{};
}

void GameModel::setMyWasteIndex(std::int32_t position)
{
    auto& list = amIPlayer1() ? _blob.p0WasteIndexes : _blob.p1WasteIndexes;
    // Entries are appended with the current head, so their steps rise and wasteIndex() can search
    // from the back.
    list.push_back({_blob.moveHead, position});
}

std::int32_t GameModel::getMyWasteIndex() const
{
    return wasteIndex(amIPlayer1() ? _blob.p0WasteIndexes : _blob.p1WasteIndexes, "GameModel::getMyWasteIndex failed");
}

std::int32_t GameModel::getTheirWasteIndex() const
{
    return wasteIndex(
        amIPlayer1() ? _blob.p1WasteIndexes : _blob.p0WasteIndexes, "GameModel::getTheirWasteIndex failed");
}

// Finds the newest entry not later than my cursor. With entries {0,0}, {4,2} and {7,1}, cursor 5
// skips the last one and gives 2. An empty list, or one with only later steps, logs the failure
// and gives 0.
std::int32_t GameModel::wasteIndex(const IntPairs& list, const char* failure) const
{
    const auto cursor = myMoveIndex();
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry) {
        if ((*entry)[0] <= cursor) {
            return (*entry)[1];
        }
    }
    core::Log::error(failure);
    return 0;
}

// Solo games and infinite flips cost nothing. Otherwise an extra move is spent first, and the flip
// budget drops only when none is left.
void GameModel::countDeckFlip()
{
    if (!isMultiPlayer() || _blob.infiniteFlips) {
        return;
    }
    if (_blob.extraMoves > 0) {
        --_blob.extraMoves;
        return;
    }
    _blob.deckFlipsRemaining = BlobValues::add(_blob.deckFlipsRemaining, -1);
}

void GameModel::countTableMove()
{
    if (!isMultiPlayer()) {
        return;
    }
    // Set before the early return below, so a move paid for with an extra move still counts as
    // made.
    _blob.madeAMoveThisTurn = true;
    if (_blob.extraMoves > 0) {
        --_blob.extraMoves;
        return;
    }
    _blob.tableMovesRemaining = BlobValues::add(_blob.tableMovesRemaining, -1);
}

std::optional<std::int32_t> GameModel::stepToUndo() const
{
    // Walking the steps that touched cards, not every step number, keeps a huge head cheap.
    const auto& index = _accountant->moveIndex();
    // The first step beyond the head; stepping back from it starts the search at the newest step
    // at or before the head.
    auto step = index.upper_bound(_blob.moveHead);
    while (step != index.begin()) {
        --step;
        if (isUndoMove(step->first)) {
            continue;
        }
        // Step 0 is the deal and has no earlier state to return to, so reaching it means there is
        // nothing to undo.
        return step->first > 0 ? std::optional(step->first) : std::nullopt;
    }
    return std::nullopt;
}

// With head 5 and step 4 as the last to touch cards, the head becomes 6, the cards are written
// there as they lay at step 3, and the head ends at 7. Steps 6 and 4 are both marked; without the
// mark on 6, the next undo would reverse this one instead of going further back.
void GameModel::undoLastMove()
{
    const auto step = stepToUndo();
    if (!step) {
        return;
    }
    historyIncriment();
    _blob.undoMoves[_blob.moveHead] = true;
    _blob.undoMoves[*step] = true;
    // A copy, because the loop writes new moves through the accountant that owns the list.
    const auto touched = *_accountant->getMoves(*step);
    const auto before = *step - 1;
    for (const auto& cardId : touched) {
        auto& undone = card(cardId);
        // Validation is off for each card, as the piles are inconsistent while only some cards are
        // back. One check follows the loop.
        undone.moveCard(
            _blob.moveHead, undone.getPileId(before), undone.getOrder(before), undone.getShowing(before), false);
    }
    _accountant->validate();
    historyIncriment();
}

} // namespace quor::solitaire
