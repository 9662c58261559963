#pragma once

#include "solitaire/commands/game/AbstractGameCommand.h"

#include <memory>

namespace quor::solitaire {

class GameModel;

/// The replay has reached the head of a game the other player quit: the game is over for this
/// player too. Unless the match ended by missed turns, a popup on the high layer says so; a
/// player who was stuck then visits the slot machine (when it is switched on) before the match
/// state and the progress are uploaded. Completes after both uploads.
class CommandQuitConfirm : public AbstractGameCommand {
public:
    CommandQuitConfirm(std::shared_ptr<GameModel> game, Callback onComplete);

protected:
    void run() override;

private:
    void toSlotMachine();
    void upload();

    std::shared_ptr<GameModel> _game;
    bool _stalemate = false;
};

} // namespace quor::solitaire
