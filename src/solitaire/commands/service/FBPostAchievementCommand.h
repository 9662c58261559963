#pragma once

#include "solitaire/commands/service/AbstractServiceCommand.h"

namespace quor::solitaire {

/// Posts the page of a finished story piece or deck to the player's Facebook achievements, when
/// the player lets the game post. Failures are retried four times and then dropped silently.
class FBPostAchievementCommand : public AbstractServiceCommand {
public:
    explicit FBPostAchievementCommand(std::string achievementURL, Callback onComplete = {});

protected:
    void run() override;

private:
    void onReply(const serial::Value& result, const serial::Value& failure);

    std::string _achievementURL;
};

} // namespace quor::solitaire
