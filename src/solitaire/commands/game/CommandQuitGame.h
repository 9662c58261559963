#pragma once

#include "solitaire/commands/game/AbstractGameCommand.h"

#include <memory>

namespace quor::solitaire {

class GameModel;

/// The player gives a game up: after a confirmation on the high popup layer (unless skipped) the
/// game closes a step, counts it as shown, takes the player's quit status, hands the turn on,
/// records a lost game and uploads the match state and then the progress; it completes after
/// both uploads. "no" completes at once and changes nothing.
class CommandQuitGame : public AbstractGameCommand {
public:
    CommandQuitGame(std::shared_ptr<GameModel> game, Callback onComplete, bool skipConfirm = false);

protected:
    void run() override;
    /// The confirmation's message key.
    virtual const char* confirmMessage() const;
    /// The status change: quitting here, declining in the family's other member.
    virtual void leave();

    std::shared_ptr<GameModel> _game;

private:
    void quitSteps();

    bool _skipConfirm;
};

/// The player refuses an invitation to a match: as quitting, but the cursor goes to the head and
/// the confirmation speaks of a two-player game only.
class CommandDeclineGame : public CommandQuitGame {
public:
    using CommandQuitGame::CommandQuitGame;

protected:
    const char* confirmMessage() const override;
    void leave() override;
};

} // namespace quor::solitaire
