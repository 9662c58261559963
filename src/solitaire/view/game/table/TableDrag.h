#pragma once

#include "solitaire/view/game/rules/MoveRules.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace quor::display {
class TouchEvent;
struct Point;
} // namespace quor::display

namespace quor::solitaire {

class Card;
class TableCore;

/// The player's hand on the table's card views: which touch drives a drag, the run of cards
/// that follows it, the double tap that sends a card to the first pile it fits, and the commit
/// of a move made by touch. The recording itself is the move rules'; this side answers their
/// hit tests from the views. Touches count only while it is the player's turn and the replay
/// cursor stands at the head. Owned by the table.
class TableDrag : public MoveRules::Host {
public:
    static constexpr double FOLLOW_STEP = 15;
    static constexpr int DOUBLE_TAP = 2;
    static constexpr int DOUBLE_TAP_DESKTOP = 4;

    explicit TableDrag(TableCore& table) : _table(table) { }

    /// The tap count that makes a double tap on this build.
    static int doubleTapCount();

    void card_touchHandler(Card& card, display::TouchEvent& event);
    void onCardStartDrag(Card& card, const display::Point& point);
    void dragTo(const display::Point& point, Card& card);
    void onCardStopDrag(Card& card);
    void onDropFailed(const std::string& pileId);
    bool dropCard(Card& card, bool skipHitTest);
    void commitTouchMove();
    /// Whether touches on cards and the deck count now.
    bool acceptsTouches() const;
    /// Empties the drag list without restacking; disposal uses it.
    void clear();

    int touchPointID() const { return _touchPointID; }
    const std::vector<std::shared_ptr<Card>>& dragCards() const { return _dragCards; }

    bool hitsCard(const std::string& cardId, const std::string& targetCardId) const override;
    bool hitsSlot(const std::string& cardId, const std::string& pileId) const override;
    void toggleEffects() override;
    void runCommands() override;

private:
    void onTouchBegan(Card& card, int touchId, int tapCount, const display::Point& point);
    void onTouchEnded(Card& card);

    TableCore& _table;
    int _touchPointID = -1;
    double _touchStartX = NAN;
    double _touchStartY = NAN;
    double _cardStartX = NAN;
    double _cardStartY = NAN;
    std::vector<std::shared_ptr<Card>> _dragCards;
};

} // namespace quor::solitaire
