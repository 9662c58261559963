#include "solitaire/model/GameModel.h"
#include "solitaire/view/game/quest/AchievementTracker.h"
#include "solitaire/view/game/rules/MoveRules.h"
#include "solitaire/view/game/rules/TableAtHead.h"

#include <algorithm>

namespace quor::solitaire {

namespace {

/// However small the old fan, this many of its top cards are placed back on the slot.
constexpr std::int32_t MIN_FAN_RESTACKED = 3;

} // namespace

bool MoveRules::tryCardFlip(const std::string& cardId)
{
    if (!_game.onHead()) {
        return false;
    }
    const TableAtHead table(_game);
    if (table.isFaceUp(cardId)) {
        return false;
    }
    const auto deckId = _game.getMyDeckPileId();
    if (table.placeOf(cardId).pileId != deckId || !table.isTop(cardId) || _game.isDeckFlipsUsedUp()) {
        return false;
    }
    flipFromDeck();
    _game.clearGem(GameTable::GEM_CLUBS);
    if (table.isEmpty(deckId)) {
        _game.clearGem(GameTable::GEM_SPADES);
    }
    return true;
}

void MoveRules::flipFromDeck(std::int32_t count, bool doWasteIncrement)
{
    const TableAtHead table(_game);
    const auto deckId = _game.getMyDeckPileId();
    const auto wasteId = _game.getMyWastePileId();
    const auto deckLength = table.length(deckId);
    if (deckLength == 0 || count <= 0) {
        return;
    }
    count = std::min(count, deckLength);
    const auto wasteLength = table.length(wasteId);
    if (doWasteIncrement || wasteLength == 0) {
        reopenWasteFan(wasteLength);
    }
    for (std::int32_t turned = 1; turned <= count; ++turned) {
        const auto cardId = table.cardAt(deckId, deckLength - turned);
        _game.moveCard(cardId, wasteId, wasteLength + turned - 1, true);
    }
    _game.countDeckFlip();
    _game.historyIncriment();
    AchievementTracker::onFlip();
    _host.toggleEffects();
}

void MoveRules::reopenWasteFan(std::int32_t wasteLength)
{
    const TableAtHead table(_game);
    const auto wasteId = _game.getMyWastePileId();
    const auto fanStart = _game.getMyWasteIndex();
    _game.setMyWasteIndex(wasteLength);
    const auto restacked = std::max(MIN_FAN_RESTACKED, wasteLength - fanStart);
    // One validation after the last card keeps a long waste cheap to re-record.
    for (auto position = std::max(0, wasteLength - restacked); position < wasteLength; ++position) {
        const auto cardId = table.cardAt(wasteId, position);
        _game.moveCard(cardId, wasteId, position, true, position == wasteLength - 1);
        _game.setCardAsMoved(cardId);
    }
}

void MoveRules::flipOverWaste()
{
    const TableAtHead table(_game);
    const auto deckId = _game.getMyDeckPileId();
    const auto wasteId = _game.getMyWastePileId();
    const auto wasteLength = table.length(wasteId);
    if (wasteLength == 0) {
        return;
    }
    // The deck is empty when the player recycles; should it not be, the waste goes on top of it
    // rather than over its cards.
    const auto deckLength = table.length(deckId);
    for (auto position = wasteLength - 1; position >= 0; --position) {
        const auto cardId = table.cardAt(wasteId, position);
        _game.moveCard(cardId, deckId, deckLength + wasteLength - 1 - position, false);
    }
    _game.historyIncriment();
}

void MoveRules::onA1Pressed()
{
    if (!_game.onHead()) {
        return;
    }
    const TableAtHead table(_game);
    if (table.isEmpty(_game.getMyDeckPileId())) {
        if (!table.isEmpty(_game.getMyWastePileId())) {
            flipOverWaste();
            _game.clearGem(GameTable::GEM_SPADES);
            _host.toggleEffects();
        } else {
            // An empty step still brings the replay to the head, where the turn rules run.
            _game.historyIncriment();
        }
        _host.runCommands();
    }
    _game.clearGem(GameTable::GEM_CLUBS);
}

} // namespace quor::solitaire
