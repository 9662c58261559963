/*
 * Works out where a card belongs and takes it there, at once or with a tween. positionCard reads
 * the pile from the game model, ends any move still running for that card, asks targetOf for the
 * place, and then sets it or calls animateTo. _moves holds the running tween for each card id
 * until it completes, is finished early or is stopped. Tweened cards arrive through
 * onCardPositionComplete, while callbacks for cards placed directly come through callLater.
 * Stacking order is a separate step that callers request with sortCards.
 */
#include "solitaire/view/game/table/TableLayout.h"

#include "core/utils/AppUtil.h"
#include "core/utils/DelayedCall.h"
#include "engine/tween/DisplayTweens.h"
#include "engine/tween/Juggler.h"
#include "engine/tween/Tween.h"
#include "solitaire/assets/macros/Constants.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/view/game/card/Card.h"
#include "solitaire/view/game/card/CardPlaceholder.h"
#include "solitaire/view/game/rules/StackingRule.h"
#include "solitaire/view/game/table/TableControls.h"
#include "solitaire/view/game/table/TableCore.h"
#include "solitaire/view/sound/GameSounds.h"

#include <algorithm>
#include <cmath>

namespace quor::solitaire {

namespace {
constexpr int FOUNDATION_COUNT = 4;
constexpr int TABLEAU_COUNT = 7;
constexpr std::int32_t CLUBS = 2;

// A tween needs shared ownership but callers pass a reference. The card must already be owned by a
// shared_ptr, or shared_from_this throws.
std::shared_ptr<Card> shared(Card& card)
{
    return std::static_pointer_cast<Card>(card.shared_from_this());
}
} // namespace

// Foundation ids run from f1 to f4 and tableau ids from t1 to t7, each one SLOT_STEP right of the
// last. The other player's piles are measured from the right edge, so they alone depend on
// tableWidth.
std::vector<TableLayout::SlotPlace> TableLayout::slotPlaces(bool twoPlayer, const std::string& myDeck,
    const std::string& myWaste, const std::string& theirDeck, const std::string& theirWaste, double tableWidth)
{
    std::vector<SlotPlace> places{{myDeck, DECK_X, DECK_Y}, {myWaste, WASTE_X, DECK_Y}};
    for (int i = 0; i < FOUNDATION_COUNT; ++i) {
        places.push_back({"f" + std::to_string(i + 1), FOUNDATION_X + SLOT_STEP * i, FOUNDATION_Y});
    }
    for (int i = 0; i < TABLEAU_COUNT; ++i) {
        places.push_back({"t" + std::to_string(i + 1), TABLEAU_X + SLOT_STEP * i, TABLEAU_Y});
    }
    if (twoPlayer) {
        places.push_back({theirDeck, tableWidth - THEIR_DECK_FROM_RIGHT, THEIR_PILES_Y});
        places.push_back({theirWaste, tableWidth - THEIR_WASTE_FROM_RIGHT, THEIR_PILES_Y});
    }
    return places;
}

// Uses the normal spacing while the pile fits, and otherwise shares the room out evenly. With
// slotY 100, height 600, 50 kept at the bottom and spacing 30, the room is 450: in a pile of 14,
// position 10 lies at 400, but in a pile of 20 it lies at 100 + 10 * 450 / 20 = 325. A length of 0
// or less takes the first branch, which avoids dividing by zero.
double TableLayout::tableauY(double slotY, std::int32_t position, std::int32_t pileLength, double spacing,
    double screenHeight, double spacingFromBottom)
{
    const double room = screenHeight - spacingFromBottom - slotY;
    if (spacing * pileLength < room || pileLength <= 0) {
        return slotY + position * spacing;
    }
    return slotY + std::round(position * room / pileLength);
}

// Room of 450 with spacing 30 gives 15. A pile of exactly 15 already takes the squeezing branch of
// tableauY, but its step is still 450 / 15 = 30, so nothing visibly tightens until the sixteenth
// card. The room is measured from TABLEAU_Y, so the count holds for slots at that height.
std::int32_t TableLayout::cardsBeforeSquishing(double screenHeight, double spacingFromBottom, double spacing)
{
    if (spacing <= 0) {
        // A configuration without spacing never squeezes: every card lies on the slot.
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(std::floor((screenHeight - spacingFromBottom - TABLEAU_Y) / spacing));
}

double TableLayout::tableauPosition(double slotY, const std::string& pileId, std::int32_t position) const
{
    const auto& game = _table.gameModel();
    // Without a game the length counts as 0, which gives the plain, unsqueezed spacing.
    const auto length = game ? game->getPileLength(pileId) : 0;
    return tableauY(slotY, position, length, Constants::CARD_DEFAULT_SPACING(), core::AppUtil::fullSizeHeight(),
        Constants::CARD_SPACING_FROM_BOTTOM());
}

std::int32_t TableLayout::getNumberOfCardsBeforeSquishing() const
{
    return cardsBeforeSquishing(
        core::AppUtil::fullSizeHeight(), Constants::CARD_SPACING_FROM_BOTTOM(), Constants::CARD_DEFAULT_SPACING());
}

// Without a game this returns at once and onAnimComplete is not called. On the other paths the
// callback is run later, never from inside this call. An empty ease means DEFAULT_EASE.
void TableLayout::positionCard(Card& card, bool animate, Callback onAnimComplete, bool droppedCard, double animTime,
    double delay, std::optional<Ease> ease)
{
    const auto& game = _table.gameModel();
    if (!game) {
        return;
    }
    const auto pileId = game->getCardPileId(card.cardId());
    // Runs the earlier move's arrival before a new target is set; otherwise two tweens would pull
    // the same card to different places.
    finishMove(card.cardId());
    const auto slot = _table.placeHolders.find(pileId);
    // The pile has no slot on this table. The card is put at the other player's waste slot if
    // there is one, so a later move sets out from there, and the callback still comes.
    if (slot == _table.placeHolders.end()) {
        card.setVisible(false);
        if (auto theirs = _table.placeHolders.find(game->getTheirWastePileId()); theirs != _table.placeHolders.end()) {
            card.setX(theirs->second->x());
            card.setY(theirs->second->y());
        }
        callLater(STILL_CALLBACK_SECONDS, std::move(onAnimComplete));
        card.toggleVisibility(true);
        return;
    }
    const auto target = targetOf(card, pileId, droppedCard, animTime);
    card.setVisible(true);
    if (animate) {
        animateTo(card, target, std::move(onAnimComplete), delay, ease.value_or(DEFAULT_EASE));
    } else {
        card.setX(target.x);
        card.setY(target.y);
        callLater(STILL_CALLBACK_SECONDS, std::move(onAnimComplete));
    }
    card.toggleVisibility(true);
}

// Although const, this can move the card itself: a card bound for my waste may be put on the slot
// before its slide begins. The slot must exist, since at throws for an unknown pile; positionCard
// has checked it.
TableLayout::Target TableLayout::targetOf(
    Card& card, const std::string& pileId, bool droppedCard, double animTime) const
{
    const auto& game = *_table.gameModel();
    const auto& slot = *_table.placeHolders.at(pileId);
    Target target{slot.x(), slot.y(), animTime};
    const auto order = game.getCardOrder(card.cardId());
    if (StackingRule::isFoundation(pileId)) {
        // Overrides the caller's time, except for an auto-complete move with no effect running,
        // where animateTo sets its own.
        if (!game.autoCompleting || card.isEffectRunning()) {
            target.animTime = FOUNDATION_SECONDS;
        }
    } else if (StackingRule::isTableau(pileId)) {
        target.y = tableauPosition(slot.y(), pileId, order);
    } else if (pileId == game.getMyWastePileId()) {
        const bool undoing = game.gemActive() && game.getGem() == CLUBS;
        // The card starts its slide from the slot, unless it was dropped by hand or the clubs gem
        // is active; then it slides from where it is now.
        if (!droppedCard && !undoing) {
            card.setX(slot.x());
            card.setY(slot.y());
        }
        const auto windowStart = game.getMyWasteIndex();
        // Cards from the window start onward are fanned out: with a start of 5, order 7 lies two
        // fan steps right of the slot. Earlier cards stay stacked on the slot itself.
        if (order >= windowStart) {
            target.x = slot.x() + WASTE_FAN_STEP * (order - windowStart);
        }
    } else if (pileId == game.getTheirWastePileId()) {
        const auto windowStart = game.getTheirWasteIndex();
        if (order >= windowStart) {
            // This fan opens to the left, the mirror image of my waste.
            target.x = slot.x() - WASTE_FAN_STEP * (order - windowStart);
        }
    }
    return target;
}

void TableLayout::finishMove(const std::string& cardId)
{
    const auto found = _moves.find(cardId);
    if (found == _moves.end()) {
        return;
    }
    // The completion handler erases the same id, so the entry is removed first and the iterator is
    // not used again. The local pointer keeps the tween alive through finish.
    auto tween = found->second;
    _moves.erase(found);
    // The card jumps to where that move was going and its arrival runs now.
    tween->finish();
    Juggler::main().remove(*tween);
}

void TableLayout::animateTo(Card& card, const Target& target, Callback onAnimComplete, double delay, Ease ease)
{
    const auto& game = *_table.gameModel();
    auto animTime = target.animTime;
    card.tweening = true;
    if (game.autoCompleting && !card.isEffectRunning()) {
        // Auto-complete does not wait for each card to land.
        callLater(AUTO_COMPLETE_CALLBACK_SECONDS, std::move(onAnimComplete));
        // Cleared because the delayed call now owns the callback; the tween's completion would
        // otherwise run it a second time.
        onAnimComplete = nullptr;
        animTime = AUTO_COMPLETE_SECONDS;
    }
    auto view = shared(card);
    auto tween = create<Tween>(view, animTime, ease);
    tween->setDelay(delay);
    animateX(*tween, view, target.x);
    animateY(*tween, view, target.y);
    const auto cardId = card.cardId();
    std::weak_ptr<Card> weak = view;
    tween->onComplete.add(_table.bind([this, weak, cardId, onAnimComplete] {
        // Erased before the arrival runs, so a callback that positions this card again can
        // register a new tween without losing it here.
        _moves.erase(cardId);
        if (auto arrived = weak.lock()) {
            onCardPositionComplete(*arrived, onAnimComplete);
        }
    }));
    _moves[cardId] = tween;
    Juggler::main().add(tween);
}

void TableLayout::onCardPositionComplete(Card& card, const Callback& onComplete)
{
    const auto& game = _table.gameModel();
    if (game && game->isAchievecard(card.cardId())) {
        card.hideVFX();
    }
    // Cleared before the callback, which may start the card's next move and set the flag again.
    card.tweening = false;
    if (onComplete) {
        onComplete();
    }
    // Deferred so that the stuck state is read after onComplete has made its changes. The game may
    // be gone by then, hence the second test.
    callLater(0, [this] {
        const auto& stuckGame = _table.gameModel();
        if (!stuckGame) {
            return;
        }
        GameSounds::playCardSound(stuckGame->getOurStuckState() ? GameSounds::CARDWHOOSH : GameSounds::CARDPLACE);
        callLater(HINT_RECHECK_SECONDS, [this] { _table.controls().recheckHint(); });
    });
}

// An empty callback is ignored, so callers can pass theirs on without testing it.
void TableLayout::callLater(double seconds, Callback callback)
{
    if (!callback) {
        return;
    }
    core::DelayedCall::call(seconds, _table.bind([callback = std::move(callback)] { callback(); }));
}

void TableLayout::sortCards()
{
    if (!_table.cardsContainer) {
        return;
    }
    // The comparison only reads depth, so every card must be brought up to date before the sort.
    for (const auto& [id, card] : _table.allCards) {
        card->updateDepth();
    }
    _table.cardsContainer->sortChildren([](const display::DisplayObject& a, const display::DisplayObject& b) {
        const auto* first = dynamic_cast<const Card*>(&a);
        const auto* second = dynamic_cast<const Card*>(&b);
        // Children that are not cards go before all cards and count as equal among themselves,
        // which keeps the ordering consistent.
        if (!first || !second) {
            return first == nullptr && second != nullptr;
        }
        return first->depth() < second->depth();
    });
}

// Unlike finishMove, this does not call finish, so cards are not sent on to their targets. The map
// is emptied first, so nothing that touches _moves during disposal can disturb the loop.
void TableLayout::stopAll()
{
    auto moves = std::move(_moves);
    _moves.clear();
    for (auto& [id, tween] : moves) {
        Juggler::main().remove(*tween);
        tween->dispose();
    }
}

} // namespace quor::solitaire
