#pragma once

#include "engine/runtime/Signal.h"

#include <cstdint>
#include <functional>
#include <string>

namespace quor::solitaire {

/// What the game-flow commands (replay, cash-out, no more moves, game end, turn end) need of the
/// card table that shows their game. TableCore is the one implementation; tests use a small fake.
/// Every operation acts on the table's own game. Callbacks run on the game thread, perhaps
/// before the call returns.
class IGameTable {
public:
    using Callback = std::function<void()>;

    virtual ~IGameTable() = default;

    // Cards, by card id; an id the table does not show is ignored.
    virtual bool hasCard(const std::string& cardId) const = 0;
    /// Face or back as the game says at the player's cursor; a turn to the face is animated when
    /// asked.
    virtual void toggleCardVisibility(const std::string& cardId, bool animate) = 0;
    /// Moves the card's view to its place at the player's cursor; onArrived runs once it is there.
    virtual void positionCard(const std::string& cardId, bool animate, Callback onArrived, bool droppedCard = false,
        double animTime = 0.2, double delay = 0)
        = 0;
    virtual void sortCards() = 0;
    virtual void toggleEffects() = 0;

    // Heads-up display and overlays.
    virtual void updateTableUI() = 0;
    virtual void scoreAnimation(const std::string& cardId, std::int32_t amount) = 0;
    virtual void cashOut(std::int32_t amount, std::int32_t multiplier) = 0;
    /// Dispatched once the coin bar's cash-out popup has closed.
    virtual Signal<>& onCashoutComplete() = 0;
    virtual void blockInput(bool value, bool disableBack = false) = 0;
    virtual void hideHintButton() = 0;
    virtual void showYourMovePopup() = 0;
    virtual bool yourMovePopupDisabledThisTimeAround() const = 0;
    virtual void setYourMovePopupDisabledThisTimeAround(bool value) = 0;
    virtual void toggleTheirMovePopup(bool show) = 0;
    virtual void showEndGamePopup() = 0;
    virtual bool gameWasCompleted() const = 0;

    // Move search.
    virtual bool isMovesUsedUp() = 0;
    virtual bool isNoMoveAvailableAtAll(bool withSpadeOffset = false) = 0;
    virtual bool isNoMoveAvailableAtAllForNextPlayer() = 0;
    virtual bool isTableInAutoCompleteState() = 0;
    virtual void autoComplete() = 0;
    /// The gem that would open a move now, or -1; also renews usableGem().
    virtual std::int32_t canIUseGemToMakeAMove(std::int32_t gemId = -1) = 0;
    virtual std::int32_t usableGem() const = 0;

    /// One step of the table's command loop.
    virtual void runCommands(bool firstTime = false) = 0;
};

} // namespace quor::solitaire
