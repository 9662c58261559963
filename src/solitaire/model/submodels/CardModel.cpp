/*
 * Reads a card's placements and re-layout marks from the record, passes them to the game's pile
 * index, and answers where the card lay at a given move id. Entries arrive in bulk through parse()
 * or one at a time through moveCard() and bumpCard(). Two counters remember how much of each list
 * the index has seen, so nothing is entered twice. The getters do not ask the index; they search
 * the card's own history.
 */
#include "solitaire/model/submodels/CardModel.h"

#include "core/logging/Log.h"
#include "solitaire/model/submodels/BlobFieldTraits.h"

namespace quor::serial {

namespace {
constexpr std::size_t PLACEMENT_SIZE = 4;
constexpr std::size_t PILE_ENTRY = 1;
constexpr std::size_t POSITION_ENTRY = 2;
constexpr std::size_t SHOWING_ENTRY = 3;
} // namespace

Value FieldTraits<solitaire::CardPlacements>::get(const solitaire::CardPlacements& field)
{
    auto out = Value::array();
    auto& items = out.asArray();
    items.reserve(field.size());
    for (const auto& move : field) {
        items.push_back(Value::array({move.moveId, move.pileId, move.position, move.showing}));
    }
    return out;
}

void FieldTraits<solitaire::CardPlacements>::set(solitaire::CardPlacements& field, const Value& value)
{
    if (!value.isArray()) {
        throw FieldError("a list of placements was expected, not " + value.toText());
    }
    solitaire::CardPlacements read;
    read.reserve(value.asArray().size());
    for (const auto& item : value.asArray()) {
        const auto* entry = solitaire::BlobValues::tuple(item, PLACEMENT_SIZE);
        // Only the text and the flag are checked here; toInt() below refuses a bad move id or
        // position. An entry such as [7, "x", 2, true] passes both.
        if (!entry || !(*entry)[PILE_ENTRY].isString() || !(*entry)[SHOWING_ENTRY].isBool()) {
            throw FieldError("a placement was expected, not " + item.toText());
        }
        read.push_back({solitaire::BlobValues::toInt((*entry)[0]), (*entry)[PILE_ENTRY].asString(),
            solitaire::BlobValues::toInt((*entry)[POSITION_ENTRY]), (*entry)[SHOWING_ENTRY].asBool()});
    }
    field = std::move(read);
}

Value FieldTraits<solitaire::MoveIds>::get(const solitaire::MoveIds& field)
{
    auto out = Value::array();
    out.asArray().assign(field.begin(), field.end());
    return out;
}

void FieldTraits<solitaire::MoveIds>::set(solitaire::MoveIds& field, const Value& value)
{
    if (!value.isArray()) {
        throw FieldError("a list of move ids was expected, not " + value.toText());
    }
    solitaire::MoveIds read;
    read.reserve(value.asArray().size());
    for (const auto& item : value.asArray()) {
        read.push_back(solitaire::BlobValues::toInt(item));
    }
    field = std::move(read);
}

} // namespace quor::serial

namespace quor::solitaire {

namespace {
/// A received list replaces the held one unless it is shorter.
template <class List> void takeLonger(const serial::Object& object, const char* key, List& held)
{
    const auto* received = object.find(key);
    if (!received || received->isNullish()) {
        return;
    }
    // Only a shorter list is dropped quietly. A value that is no list at all goes on to set(),
    // which throws.
    if (received->isArray() && received->asArray().size() < held.size()) {
        return;
    }
    serial::FieldTraits<List>::set(held, *received);
}
} // namespace

void CardModel::parse(const serial::Value& data)
{
    if (!data.isObject()) {
        return;
    }
    const auto& object = data.asObject();
    // The id must be in place before enterNew(), which files the card in the index under it.
    if (const auto* received = object.find("id"); received && !received->isNullish()) {
        id = received->toText();
    }
    takeLonger(object, "moves", moves);
    takeLonger(object, "bumps", bumps);
    enterNew();
}

void CardModel::enterNew()
{
    // With 2 placements entered and 5 held, those at indexes 2 and 3 are only listed under their
    // move ids, and the one at index 4 places the card. The card lies in one spot at the head, so
    // the places between never reach the piles.
    if (_movesEntered < moves.size()) {
        for (std::size_t i = _movesEntered; i + 1 < moves.size(); ++i) {
            _accountant->setCardAsMoved(id, moves[i].moveId);
        }
        const auto& last = moves.back();
        // Validation is off because other cards of the same record may not have been placed yet,
        // and the index can disagree with itself until they are.
        _accountant->moveCard(id, last.moveId, last.pileId, last.position, false);
        _movesEntered = moves.size();
    }
    for (std::size_t i = _bumpsEntered; i < bumps.size(); ++i) {
        _accountant->setCardAsMoved(id, bumps[i]);
    }
    _bumpsEntered = bumps.size();
}

void CardModel::moveCard(
    std::int32_t moveId, const std::string& pileId, std::int32_t position, bool showing, bool doValidate)
{
    moves.push_back({moveId, pileId, position, showing});
    // Counts the new entry as entered, or the next parse() would hand it to the index again.
    _movesEntered = moves.size();
    _accountant->moveCard(id, moveId, pileId, position, doValidate);
}

void CardModel::bumpCard(std::int32_t moveId)
{
    bumps.push_back(moveId);
    _bumpsEntered = bumps.size();
    _accountant->setCardAsMoved(id, moveId);
}

// Searches from the newest entry back, so the last of several placements at one move id is found
// first. With placements at 0, 4, 4 and 9, asking for 6 gives the second one at 4. The pointer
// leads into moves and is good until that list changes.
const CardPlacement* CardModel::history(std::int32_t moveId) const
{
    for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
        if (move->moveId <= moveId) {
            return &*move;
        }
    }
    core::Log::error("CardModel::__getHistory - History not found");
    // Before the first placement the card is treated as lying where it was first put; null is left
    // for a card with no placements.
    return moves.empty() ? nullptr : &moves.front();
}

std::string CardModel::getPileId(std::int32_t moveId) const
{
    const auto* move = history(moveId);
    return move ? move->pileId : std::string();
}

std::int32_t CardModel::getOrder(std::int32_t moveId) const
{
    const auto* move = history(moveId);
    return move ? move->position : 0;
}

bool CardModel::getShowing(std::int32_t moveId) const
{
    const auto* move = history(moveId);
    return move ? move->showing : false;
}

} // namespace quor::solitaire
