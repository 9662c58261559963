#pragma once

#include "solitaire/commands/game/AbstractGameCommand.h"

#include <memory>

namespace quor::solitaire {

class GameModel;

/// Ends a game the player completed: hands the turn on unless both are done, uploads the match
/// state and completes when that upload command has completed.
class CommandGameOver : public AbstractGameCommand {
public:
    CommandGameOver(std::shared_ptr<GameModel> game, Callback onComplete);

protected:
    void run() override;

private:
    std::shared_ptr<GameModel> _game;
};

} // namespace quor::solitaire
