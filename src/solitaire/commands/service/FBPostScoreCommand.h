#pragma once

#include "solitaire/commands/service/AbstractServiceCommand.h"

namespace quor::solitaire {

/// Posts the player's packed progress score (deck, pieces done, coins) to Facebook, which the
/// friends' leaderboard, the map and the invitations read. One attempt, whatever its outcome.
class FBPostScoreCommand : public AbstractServiceCommand {
public:
    explicit FBPostScoreCommand(Callback onComplete = {});

protected:
    void run() override;

private:
    void onReply(const serial::Value& result, const serial::Value& failure);
};

} // namespace quor::solitaire
