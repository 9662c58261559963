#pragma once

#include "solitaire/commands/service/AbstractServiceCommand.h"

namespace quor::solitaire {

/// Reads the friends' scores into the friend records. A failed read is tried once more after
/// 2 s; a second failure calls the failure callback and never the completion. A player not
/// logged in with Facebook gets the completion at once.
class FBUpdateLeaderboard : public AbstractServiceCommand {
public:
    static constexpr int LEADERBOARD_RETRY_COUNT = 2;

    explicit FBUpdateLeaderboard(Callback onComplete = {}, Callback onFailed = {});

protected:
    void run() override;
    void onDispose() override;

private:
    void onScoresRead(bool read);

    Callback _failedCB;
};

} // namespace quor::solitaire
