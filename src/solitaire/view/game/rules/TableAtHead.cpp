/*
 * Answers questions about the piles by asking the game afresh at each call, so one instance stays
 * current while moves are being recorded. Position 0 is the bottom card and length - 1 the top.
 */
#include "solitaire/view/game/rules/TableAtHead.h"

#include "solitaire/model/GameModel.h"

#include <stdexcept>

namespace quor::solitaire {

std::int32_t TableAtHead::length(const std::string& pileId) const
{
    return _game.getPileLength(pileId);
}

const std::string& TableAtHead::cardAt(const std::string& pileId, std::int32_t position) const
{
    return _game.GetCardAccountant().getCard(pileId, position);
}

std::optional<std::string> TableAtHead::topCard(const std::string& pileId) const
{
    const auto count = length(pileId);
    if (count == 0) {
        return std::nullopt;
    }
    return cardAt(pileId, count - 1);
}

bool TableAtHead::isFaceUp(const std::string& pileId, std::int32_t position) const
{
    // Asks for the side shown at the head of the history, not at the replay cursor.
    return _game.getCardModelAt(pileId, position).getShowing(_game.gameBlob().moveHead);
}

const CardAccountant::Place& TableAtHead::placeOf(const std::string& cardId) const
{
    const auto* place = _game.GetCardAccountant().placeOf(cardId);
    if (place == nullptr) {
        // isFaceUp and isTop by card id pass this exception on, so callers must give an id that is
        // on the table.
        throw std::out_of_range("no such card on the table: " + cardId);
    }
    return *place;
}

bool TableAtHead::isFaceUp(const std::string& cardId) const
{
    const auto& place = placeOf(cardId);
    return isFaceUp(place.pileId, place.position);
}

bool TableAtHead::isTop(const std::string& cardId) const
{
    const auto& place = placeOf(cardId);
    return place.position == length(place.pileId) - 1;
}

} // namespace quor::solitaire
