/*
 * Keeps an index of the cards at the head of the game, held from both sides: _piles leads from a
 * pile and position to a card, _places from a card to its place. moveCard() updates the two
 * together with the pile lengths and lists the card under its move id. validate() then compares
 * the sides, and fixLengths() counts the lengths anew after placements written out of order.
 */
#include "solitaire/model/submodels/CardAccountant.h"

#include "solitaire/model/submodels/GameTable.h"

#include <algorithm>
#include <stdexcept>

namespace quor::solitaire {

const std::string& CardAccountant::getCard(const std::string& pileId, std::int32_t position) const
{
    const auto pile = _piles.find(pileId);
    if (pile == _piles.end()) {
        throw std::out_of_range("CardAccountant says this pile doesn't exist");
    }
    const auto card = pile->second.find(position);
    if (card == pile->second.end()) {
        throw std::out_of_range("CardAccountant says this card doesn't exist");
    }
    return card->second;
}

std::int32_t CardAccountant::getPileLength(const std::string& pileId) const
{
    const auto length = _lengths.find(pileId);
    return length == _lengths.end() ? 0 : length->second;
}

void CardAccountant::moveCard(
    const std::string& cardId, std::int32_t moveId, const std::string& pileId, std::int32_t position, bool doValidate)
{
    // The references stay good while the lookups below add piles, because an unordered_map does
    // not relocate its elements when it grows.
    auto& pile = _piles[pileId];
    auto& length = _lengths[pileId];
    const Place target{pileId, position};
    if (const auto old = _places.find(cardId); old != _places.end() && !(old->second == target)) {
        auto& oldPile = _piles[old->second.pileId];
        const auto held = oldPile.find(old->second.position);
        // The old spot may already hold another card placed there since; that entry belongs to the
        // newcomer and must stay.
        if (held != oldPile.end() && held->second == cardId) {
            oldPile.erase(held);
            auto& oldLength = _lengths[old->second.pileId];
            // Taking the card at position 2 from a pile of 5 leaves length 2. Cards still at 3 and
            // 4 then lie beyond the end, which validate() reports until they are moved too.
            oldLength = std::min(oldLength, old->second.position);
        }
    }
    setCardAsMoved(cardId, moveId);
    _places[cardId] = target;
    pile[position] = cardId;
    // The length reaches past the new card even over gaps: a first card at position 4 gives length
    // 5.
    length = std::max(length, position + 1);
    if (doValidate) {
        validate();
    }
}

void CardAccountant::validate() const
{
    if (!_errorChecking) {
        return;
    }
    std::unordered_map<std::string, std::int32_t> tally;
    for (const auto& [cardId, place] : _places) {
        if (place.position >= getPileLength(place.pileId)) {
            throw std::logic_error("bad pile length");
        }
        // A card whose spot was overwritten by another still has its old place here, so this
        // throws until that card is moved as well.
        if (!holds(place, cardId)) {
            throw std::logic_error("bad map");
        }
        ++tally[place.pileId];
    }
    for (const auto& [pileId, count] : tally) {
        // Cards that pass the checks above have distinct positions below the length, so the count
        // can exceed it only through a negative position.
        if (count > getPileLength(pileId)) {
            throw std::logic_error("bad pile length");
        }
    }
}

bool CardAccountant::holds(const Place& place, const std::string& cardId) const
{
    const auto pile = _piles.find(place.pileId);
    if (pile == _piles.end()) {
        return false;
    }
    const auto card = pile->second.find(place.position);
    return card != pile->second.end() && card->second == cardId;
}

void CardAccountant::setCardAsMoved(const std::string& cardId, std::int32_t moveId)
{
    auto& touched = _moveIndex[moveId];
    if (std::find(touched.begin(), touched.end(), cardId) == touched.end()) {
        touched.push_back(cardId);
    }
}

bool CardAccountant::hasMoves(std::int32_t moveId) const
{
    return _moveIndex.contains(moveId);
}

const std::vector<std::string>* CardAccountant::getMoves(std::int32_t moveId) const
{
    const auto touched = _moveIndex.find(moveId);
    return touched == _moveIndex.end() ? nullptr : &touched->second;
}

void CardAccountant::fixLengths()
{
    for (const auto pileId : GameTable::PILE_IDS) {
        const auto pile = _piles.find(std::string(pileId));
        if (pile == _piles.end()) {
            continue;
        }
        std::int32_t length = 0;
        // Counting stops at the first gap: cards at 0, 1 and 3 give length 2, and validate() then
        // throws for the card at 3.
        while (pile->second.contains(length)) {
            ++length;
        }
        _lengths[pile->first] = length;
    }
    validate();
}

const CardAccountant::Place* CardAccountant::placeOf(const std::string& cardId) const
{
    const auto place = _places.find(cardId);
    return place == _places.end() ? nullptr : &place->second;
}

} // namespace quor::solitaire
