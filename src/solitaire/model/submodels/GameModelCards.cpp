/*
 * Holds each card by shared pointer in a map for lookup and a vector for order, which
 * pushCardModel() fills together. parse() updates or adds cards, then has the accountant settle
 * the pile lengths.
 */
#include "solitaire/model/submodels/GameModelCards.h"

namespace quor::solitaire {

void GameModelCards::parse(const serial::Value& list)
{
    if (!list.isArray()) {
        return;
    }
    for (const auto& object : list.asArray()) {
        const auto id = object.get("id").toText();
        if (auto* held = find(id)) {
            held->parse(object);
            continue;
        }
        auto card = std::make_shared<CardModel>(*_cardAccountant);
        // Parsed before it is pushed, because pushCardModel() files the card under the id it has
        // at that moment.
        card->parse(object);
        pushCardModel(std::move(card));
    }
    _cardAccountant->fixLengths();
}

void GameModelCards::pushCardModel(std::shared_ptr<CardModel> card)
{
    // The map copies the pointer first; the move below leaves it null.
    _byId[card->id] = card;
    _cards.push_back(std::move(card));
}

CardModel* GameModelCards::find(const std::string& cardId) const
{
    const auto card = _byId.find(cardId);
    return card == _byId.end() ? nullptr : card->second.get();
}

serial::Value GameModelCards::toValue() const
{
    auto out = serial::Value::array();
    out.asArray().reserve(_cards.size());
    for (const auto& card : _cards) {
        out.asArray().push_back(card->toValue());
    }
    return out;
}

} // namespace quor::solitaire
