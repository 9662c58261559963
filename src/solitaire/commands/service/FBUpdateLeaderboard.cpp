/*
 * Asks the Facebook network to read the friends' scores and routes the yes-or-no reply to
 * completion, a retry or the failure callback.
 */
#include "solitaire/commands/service/FBUpdateLeaderboard.h"

#include "core/social/ISocialNetworkInterface.h"
#include "solitaire/commands/service/FacebookSocialNetwork.h"

namespace quor::solitaire {

FBUpdateLeaderboard::FBUpdateLeaderboard(Callback onComplete, Callback onFailed)
    : AbstractServiceCommand(std::move(onComplete)), _failedCB(std::move(onFailed))
{
}

void FBUpdateLeaderboard::run()
{
    const auto network = FacebookSocialNetwork::current();
    if (!network) {
        done();
        return;
    }
    network->readFriendsScores(keep(&FBUpdateLeaderboard::onScoresRead));
    RETRY_COUNT = LEADERBOARD_RETRY_COUNT;
}

void FBUpdateLeaderboard::onScoresRead(bool read)
{
    if (read) {
        done();
        return;
    }
    // With a limit of 2, the first failure gives 0 + 1 < 2 and retries; the second gives 1 + 1 and
    // falls through.
    if (retries() + 1 < RETRY_COUNT) {
        fail({}, false);
        return;
    }
    // Emptied before the call, so it can run only once.
    if (auto failed = std::exchange(_failedCB, nullptr)) {
        failed();
    }
}

void FBUpdateLeaderboard::onDispose()
{
    _failedCB = nullptr;
    AbstractServiceCommand::onDispose();
}

} // namespace quor::solitaire
