/*
 * Reads the combined score at the moment of posting and sends it through the current Facebook
 * network; a missing network or missing achievements completes the command without a call.
 */
#include "solitaire/commands/service/FBPostScoreCommand.h"

#include "core/social/ISocialNetworkInterface.h"
#include "solitaire/commands/service/FacebookSocialNetwork.h"
#include "solitaire/model/AchievementsModel.h"
#include "solitaire/model/SolitaireModel.h"

namespace quor::solitaire {

FBPostScoreCommand::FBPostScoreCommand(Callback onComplete) : AbstractServiceCommand(std::move(onComplete))
{
    // With a limit of 1, the test in onReply is 0 + 1 < 1 on the first failure, so it goes on to
    // done.
    RETRY_COUNT = 1;
}

void FBPostScoreCommand::run()
{
    const auto network = FacebookSocialNetwork::current();
    const auto& achievements = SolitaireModel::achievements();
    if (!network || !achievements) {
        done();
        return;
    }
    network->postScore(achievements->getCombinedScore(), keep(&FBPostScoreCommand::onReply));
}

void FBPostScoreCommand::onReply(const serial::Value&, const serial::Value& failure)
{
    if (!failure.isNullish() && retries() + 1 < RETRY_COUNT) {
        fail({}, failure);
        return;
    }
    done();
}

} // namespace quor::solitaire
