#pragma once

#include "engine/serial/Value.h"
#include "solitaire/model/submodels/CardModel.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace quor::solitaire {

/// The cards of one game, found by id and listed in the order they were added (deal order).
/// Cards are never removed.
class GameModelCards {
public:
    /// Set before any card is read; the game owns the index and outlives its cards.
    CardAccountant* _cardAccountant = nullptr;

    /// Each card object in order: a new id makes a card, a held one re-reads the object. The pile
    /// lengths are repaired and validated once at the end.
    void parse(const serial::Value& list);
    void pushCardModel(std::shared_ptr<CardModel> card);

    const std::unordered_map<std::string, std::shared_ptr<CardModel>>& toDictionary() const { return _byId; }
    const std::vector<std::shared_ptr<CardModel>>& toArray() const { return _cards; }
    /// The card, or null.
    CardModel* find(const std::string& cardId) const;
    /// The list as the record writes it: one object per card.
    serial::Value toValue() const;

private:
    std::unordered_map<std::string, std::shared_ptr<CardModel>> _byId;
    std::vector<std::shared_ptr<CardModel>> _cards;
};

} // namespace quor::solitaire
