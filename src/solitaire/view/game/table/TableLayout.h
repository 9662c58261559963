#pragma once

#include "engine/tween/Easing.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor {
class Tween;
}

namespace quor::solitaire {

class Card;
class TableCore;

/// Where the table's pile slots lie and where each card view goes: the game's answer at the
/// player's cursor, turned into design units of the 320 by 480 design. Tableau piles fan their
/// cards downwards and squeeze into the room above the bottom bar; wastes fan their newest cards
/// sideways from the window start. Owned by the table; every delayed call is bound to it.
class TableLayout {
public:
    using Callback = std::function<void()>;

    struct SlotPlace {
        std::string pileId;
        double x = 0;
        double y = 0;
    };

    static constexpr double SLOT_STEP = 44;
    static constexpr double DECK_X = 10;
    static constexpr double DECK_Y = 73;
    static constexpr double WASTE_X = 54;
    static constexpr double FOUNDATION_X = 72;
    static constexpr double FOUNDATION_Y = 121;
    static constexpr double TABLEAU_X = 10;
    static constexpr double TABLEAU_Y = 171;
    static constexpr double THEIR_DECK_FROM_RIGHT = 54;
    static constexpr double THEIR_WASTE_FROM_RIGHT = 99;
    static constexpr double THEIR_PILES_Y = 68;
    static constexpr double WASTE_FAN_STEP = 20;
    static constexpr double FOUNDATION_SECONDS = 0.3;
    static constexpr double AUTO_COMPLETE_SECONDS = 0.2;
    static constexpr double AUTO_COMPLETE_CALLBACK_SECONDS = 0.05;
    static constexpr double STILL_CALLBACK_SECONDS = 0.1;
    static constexpr double HINT_RECHECK_SECONDS = 0.01;
    static constexpr Ease DEFAULT_EASE = Ease::QuintOut;

    explicit TableLayout(TableCore& table) : _table(table) { }

    /// The slots of the table's game, own piles first; the other player's two only in a
    /// two-player game. tableWidth is the logical full width.
    static std::vector<SlotPlace> slotPlaces(bool twoPlayer, const std::string& myDeck, const std::string& myWaste,
        const std::string& theirDeck, const std::string& theirWaste, double tableWidth);
    /// The y of the card at position of a tableau pile of pileLength cards, for a slot at slotY.
    static double tableauY(double slotY, std::int32_t position, std::int32_t pileLength, double spacing,
        double screenHeight, double spacingFromBottom);
    /// How many cards fit a tableau pile before it squeezes.
    static std::int32_t cardsBeforeSquishing(double screenHeight, double spacingFromBottom, double spacing);

    double tableauPosition(double slotY, const std::string& pileId, std::int32_t position) const;
    std::int32_t getNumberOfCardsBeforeSquishing() const;

    void positionCard(Card& card, bool animate, Callback onAnimComplete, bool droppedCard, double animTime,
        double delay, std::optional<Ease> ease);
    void sortCards();
    /// Ends every card tween at once, without its arrival handling; disposal uses it.
    void stopAll();
    bool isMoving(const std::string& cardId) const { return _moves.contains(cardId); }

private:
    struct Target {
        double x = 0;
        double y = 0;
        double animTime = 0;
    };

    Target targetOf(Card& card, const std::string& pileId, bool droppedCard, double animTime) const;
    void finishMove(const std::string& cardId);
    void animateTo(Card& card, const Target& target, Callback onAnimComplete, double delay, Ease ease);
    void onCardPositionComplete(Card& card, const Callback& onComplete);
    void callLater(double seconds, Callback callback);

    TableCore& _table;
    std::map<std::string, std::shared_ptr<Tween>> _moves;
};

} // namespace quor::solitaire
