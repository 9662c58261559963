#pragma once

#include "solitaire/commands/game/AbstractGameCommand.h"

#include <memory>

namespace quor::solitaire {

class GameModel;

/// Shows the missed-turn countdown recorded at the player's cursor: how many turns without a
/// move are left before the match ends, and who missed this one. The popup presses its one
/// button by itself after its wait; the command completes with that button.
class CommandCreepyCountdown : public AbstractGameCommand {
public:
    /// The pictures of the counts 0 to 4; any other count has the last row.
    static constexpr std::int32_t MAX_PICTURED_COUNT = 4;

    CommandCreepyCountdown(std::shared_ptr<GameModel> game, Callback onComplete);

protected:
    void run() override;

private:
    std::shared_ptr<GameModel> _game;
};

} // namespace quor::solitaire
