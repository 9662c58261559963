/*
 * Turns touches into card moves. A touch that begins can flip a card, drop it at once on a double
 * tap, or start a drag; movement shifts the held run of cards, and the end of the touch tries the
 * drop. An accepted drop leads to onCardStopDrag and then commitTouchMove, while a refused one
 * sends the run back through onDropFailed. _touchPointID ties the drag to one finger, and
 * _dragCards holds the run until the drag stops.
 */
#include "solitaire/view/game/table/TableDrag.h"

#include "core/utils/DeviceUtil.h"
#include "engine/display/TouchEvent.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/view/game/card/Card.h"
#include "solitaire/view/game/card/CardPlaceholder.h"
#include "solitaire/view/game/table/TableCore.h"

#include <algorithm>

namespace quor::solitaire {

namespace {
constexpr double DROP_BACK_SECONDS = 0.1;
} // namespace

int TableDrag::doubleTapCount()
{
    return core::DeviceUtil::isDesktopRuntime() ? DOUBLE_TAP_DESKTOP : DOUBLE_TAP;
}

bool TableDrag::acceptsTouches() const
{
    const auto& game = _table.gameModel();
    // Off the player's turn a pass may still be uploading: a move now would travel with it.
    return game && game->onHead() && game->isMyTurn();
}

void TableDrag::card_touchHandler(Card& card, display::TouchEvent& event)
{
    // Stopped before the turn check, so even an ignored touch does not bubble up to the card's
    // parents.
    event.stopPropagation();
    if (!acceptsTouches()) {
        return;
    }
    const auto* touch = event.getTouch(card);
    // While one finger holds a drag, events from another are dropped; -1 means no finger is
    // claimed and any id passes.
    if (touch == nullptr || (_touchPointID >= 0 && touch->id != _touchPointID)) {
        return;
    }
    const auto point = touch->location(_table);
    switch (touch->phase) {
    case display::TouchPhase::Began:
        // Only the start of a touch looks at bInputBlocked, so a drag already under way can still
        // follow the finger and land after input is blocked.
        if (!_table.bInputBlocked) {
            onTouchBegan(card, touch->id, touch->tapCount, point);
        }
        break;
    case display::TouchPhase::Moved:
        _table.stopHintTimer();
        if (card.dragging()) {
            dragTo(point, card);
        }
        break;
    case display::TouchPhase::Ended:
        onTouchEnded(card);
        break;
    default:
        break;
    }
}

void TableDrag::onTouchBegan(Card& card, int touchId, int tapCount, const display::Point& point)
{
    _table.stopHintTimer();
    // A flip uses up the touch: commands run straight away, without commitTouchMove, and no drag
    // begins.
    if (_table.tryCardFlip(card)) {
        _table.runCommands();
        return;
    }
    if (!_table.canDragCard(card)) {
        return;
    }
    // Exactly the double-tap count: a third tap in a row starts a drag instead.
    if (tapCount == doubleTapCount() && dropCard(card, true)) {
        onCardStopDrag(card);
        commitTouchMove();
        return;
    }
    // Also reached when a double tap finds no pile to take the card, so that same tap can still
    // become a drag.
    if (!card.dragging()) {
        _touchPointID = touchId;
        onCardStartDrag(card, point);
    }
}

void TableDrag::onTouchEnded(Card& card)
{
    if (_table.hintButton && !_table.hintButton->visible()) {
        _table.startHintTimer();
    }
    _touchPointID = -1;
    if (!card.dragging()) {
        return;
    }
    // The order matters: a refused drop needs _dragCards to send the run back, and onCardStopDrag
    // empties it. The commit comes last because it runs commands, which should find the drag flags
    // cleared.
    const bool dropped = dropCard(card, false);
    onCardStopDrag(card);
    if (dropped) {
        commitTouchMove();
    }
}

// Keeps the starting points because dragTo works from the total distance, not step by step. The
// run goes from the card to the end of its pile: order 3 in a pile of 6 gives positions 3, 4 and
// 5, with the held card at index 0. A game model must be present; acceptsTouches has tested that
// on the touch path.
void TableDrag::onCardStartDrag(Card& card, const display::Point& point)
{
    const auto& game = _table.gameModel();
    _cardStartX = card.x();
    _cardStartY = card.y();
    _touchStartX = point.x;
    _touchStartY = point.y;
    _dragCards.clear();
    const auto pileId = game->getCardPileId(card.cardId());
    const auto length = game->getPileLength(pileId);
    for (auto position = game->getCardOrder(card.cardId()); position < length; ++position) {
        if (auto view = _table.cardView(game->getCardModelAt(pileId, position).id)) {
            view->following = true;
            _dragCards.push_back(std::move(view));
        }
    }
    card.setDragging(true);
    _table.sortCards();
}

void TableDrag::dragTo(const display::Point& point, Card& card)
{
    // std::clamp requires an upper bound no lower than its lower one, so the limit stays at 0 when
    // the table is smaller than a card.
    const double maxX = std::max(0.0, _table.actualWidth() - Card::CARD_WIDTH);
    const double maxY = std::max(0.0, _table.actualHeight() - Card::CARD_HEIGHT);
    // A card that started at 200 with the finger at 230 moves to 220 when the finger reaches 250.
    card.setX(std::clamp(_cardStartX + (point.x - _touchStartX), 0.0, maxX));
    card.setY(std::clamp(_cardStartY + (point.y - _touchStartY), 0.0, maxY));
    // Starts at 1 because index 0 is the held card. Index 2 sits 30 below it, two steps of 15;
    // followers are not clamped themselves.
    for (std::size_t i = 1; i < _dragCards.size(); ++i) {
        _dragCards[i]->setX(card.x());
        _dragCards[i]->setY(card.y() + FOLLOW_STEP * static_cast<double>(i));
    }
}

// Leaves a card that is not dragging alone, so the double-tap path can call this without having
// started a drag.
void TableDrag::onCardStopDrag(Card& card)
{
    if (!card.dragging()) {
        return;
    }
    for (const auto& view : _dragCards) {
        view->following = false;
    }
    card.setDragging(false);
    _dragCards.clear();
    _table.sortCards();
}

void TableDrag::onDropFailed(const std::string& pileId)
{
    (void)pileId;
    for (const auto& view : _dragCards) {
        // positionCard takes the pile from the model, not from where the view was let go. After a
        // double tap without a drag the list is empty and only the sort happens.
        _table.positionCard(*view, true, nullptr, true, DROP_BACK_SECONDS);
    }
    _table.sortCards();
}

bool TableDrag::dropCard(Card& card, bool skipHitTest)
{
    const auto& game = _table.gameModel();
    if (!game) {
        return false;
    }
    const auto fromPileId = game->getCardPileId(card.cardId());
    if (_table.moveRules().dropCard(card.cardId(), skipHitTest)) {
        return true;
    }
    onDropFailed(fromPileId);
    return false;
}

void TableDrag::commitTouchMove()
{
    const auto game = _table.gameModel();
    if (!game) {
        return;
    }
    game->countTableMove();
    if (!game->isMultiPlayer()) {
        SolitaireCommandsService::postUberMatchData(game, {});
    }
    _table.runCommands();
}

// Unlike onCardStopDrag, this leaves the dragging and following flags on the views as they are.
void TableDrag::clear()
{
    _dragCards.clear();
}

// A missing view counts as a miss, so the rules get false for an id the table does not show.
bool TableDrag::hitsCard(const std::string& cardId, const std::string& targetCardId) const
{
    const auto card = _table.cardView(cardId);
    const auto target = _table.cardView(targetCardId);
    return card && target && card->hitTestCorners(*target);
}

bool TableDrag::hitsSlot(const std::string& cardId, const std::string& pileId) const
{
    const auto card = _table.cardView(cardId);
    const auto slot = _table.placeHolders.find(pileId);
    return card && slot != _table.placeHolders.end() && card->hitTestCorners(*slot->second);
}

void TableDrag::toggleEffects()
{
    _table.toggleEffects();
}

void TableDrag::runCommands()
{
    _table.runCommands();
}

} // namespace quor::solitaire
