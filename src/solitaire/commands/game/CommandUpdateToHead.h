#pragma once

#include "solitaire/commands/game/AbstractGameCommand.h"

#include <cstdint>
#include <memory>

namespace quor::solitaire {

class GameModel;
class IGameTable;

/// Brings the table from the player's replay cursor up to the head of the game's history, one
/// move id at a time, showing what each id holds (card moves, score animations, achievements, a
/// cash-out, a missed-turn countdown); at the head it applies the turn rules, which decide what
/// comes next. The table's input is blocked from creation until it completes or is stopped.
/// One replay runs at a time in the whole application: a new one takes the class-wide slot, and
/// continuations of a replay that no longer holds it (stopped, done, replaced) do nothing.
class CommandUpdateToHead : public AbstractGameCommand {
public:
    static constexpr double EMPTY_STEP_SECONDS = 0.1;
    static constexpr double AFTER_MOVES_SECONDS = 0.2;
    static constexpr double AFTER_ANIMATIONS_SECONDS = 0.05;
    static constexpr double CARD_MOVE_SECONDS = 0.2;

    CommandUpdateToHead(std::weak_ptr<IGameTable> table, std::shared_ptr<GameModel> game, Callback onComplete);

    void stop() override;
    /// The replay holding the class-wide slot.
    static bool isRunning(const CommandUpdateToHead& command);

protected:
    void onCreate() override;
    void run() override;
    void done() override;

private:
    bool applyTurnRule(IGameTable& table);
    bool invitationPending() const;
    void showAcceptPopup();
    void acceptInvitation();
    void declineInvitation();
    void playStep(IGameTable& table);
    bool checkOneKind() const;
    void startKind(IGameTable& table);
    void startCardMoves(IGameTable& table);
    void onCardArrived();
    void startAnimations(IGameTable& table);
    bool checkOneAchievement(std::size_t count) const;
    void startMyAchievement();
    void startTheirAchievement();
    void afterAchievement();
    void nextStep();
    void nextStepAfter(double seconds);
    bool holdsSlot() const;

    std::weak_ptr<IGameTable> _table;
    std::shared_ptr<GameModel> _game;
    std::int32_t _moveCount = 0;
    /// While a step starts its kind: a completion that comes at once waits for the cursor.
    bool _startingStep = false;
    bool _nextPending = false;
};

} // namespace quor::solitaire
