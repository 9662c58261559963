/*
 * Decides whether a gem may be used and switches gems on and off in the record. Permission depends
 * on the turn's first step and the player's seat, with undo as a special case that depends on the
 * move history. Using a gem also grants an extra move and raises the turn's multiplier.
 */
#include "solitaire/model/GameModel.h"

#include <stdexcept>

namespace quor::solitaire {

bool GameModel::canIUseGem(std::int32_t gemId) const
{
    if (gemId == GEM_CLUBS) {
        // Undo may be used again and again while it is on, as long as there is a move to undo.
        return (!gemActive() || getGem() == GEM_CLUBS) && canUndoLastMove();
    }
    return !gemActive() && _blob.getGems().canPlayerUseGem(turnStart(), myPlayerIndex(), gemId, isMultiPlayer());
}

bool GameModel::canTheyUseGem(std::int32_t gemId) const
{
    return _blob.getGems().canPlayerUseGem(turnStart(), theirPlayerIndex(), gemId, isMultiPlayer());
}

std::int32_t GameModel::gemsUsedThisTurn() const
{
    return _blob.getGems().gemCountFrom(turnStart(), myPlayerIndex());
}

void GameModel::useGem(std::int32_t gemId)
{
    if (!isMyTurn()) {
        throw std::logic_error("GameBlob::useGem using a gem when it's not your turn");
    }
    _blob.madeAMoveThisTurn = true;
    // countDeckFlip() and countTableMove() spend this extra move before they touch the normal
    // budget.
    _blob.extraMoves = BlobValues::add(_blob.extraMoves, 1);
    _blob.multiplierForTurn = BlobValues::add(_blob.multiplierForTurn, 1);
    // Recorded at the head, whereas gemActive() and getGem() ask at my cursor.
    _blob.getGems().turnOnGem(gemId, myPlayerIndex(), _blob.moveHead);
    onGemUsed.dispatch(gemId);
}

void GameModel::clearGem(std::int32_t gemId)
{
    // gemActive() has to be tested before getGem(), which throws when no gem is on.
    if (!isMyTurn() || !gemActive() || getGem() != gemId) {
        return;
    }
    _blob.getGems().turnOffGem(gemId, myPlayerIndex(), myMoveIndex());
}

} // namespace quor::solitaire
