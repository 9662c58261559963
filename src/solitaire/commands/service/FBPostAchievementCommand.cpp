/*
 * Posts one achievement address through the current Facebook network and decides from the reply
 * whether to try again. Without a network, or with posting switched off, run completes at once.
 */
#include "solitaire/commands/service/FBPostAchievementCommand.h"

#include "core/social/ISocialNetworkInterface.h"
#include "solitaire/commands/service/FacebookSocialNetwork.h"
#include "solitaire/model/GameSettings.h"

namespace quor::solitaire {

FBPostAchievementCommand::FBPostAchievementCommand(std::string achievementURL, Callback onComplete)
    : AbstractServiceCommand(std::move(onComplete)), _achievementURL(std::move(achievementURL))
{
}

void FBPostAchievementCommand::run()
{
    // Looked up on each run, so a logout or a changed option between attempts ends the command
    // instead of posting.
    const auto network = FacebookSocialNetwork::current();
    if (!network || !GameSettings::POST_ACHIEVEMENTS_TO_FACEBOOK()) {
        done();
        return;
    }
    network->postAchievement(_achievementURL, keep(&FBPostAchievementCommand::onReply));
}

void FBPostAchievementCommand::onReply(const serial::Value&, const serial::Value& failure)
{
    // The last allowed attempt completes as a success would: no popup for a social post.
    if (!failure.isNullish() && retries() + 1 < RETRY_COUNT) {
        fail({}, failure);
        return;
    }
    done();
}

} // namespace quor::solitaire
