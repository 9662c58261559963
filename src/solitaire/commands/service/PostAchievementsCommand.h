#pragma once

#include "solitaire/commands/service/AbstractServiceCommand.h"

#include <memory>

namespace quor::solitaire {

class AchievementsBlob;

/// Uploads the progress record, with the statistics of every deck but the last emptied first.
/// A guest's record is saved on the device instead, once per attempt. For a signed-in player
/// whose data has not arrived, nothing is sent and the command completes at once: the record then
/// holds no progress of that account, and its upload would overwrite the account's.
class PostAchievementsCommand : public AbstractServiceCommand {
public:
    static constexpr const char* MESSAGE_ID = "post_achievement_error";
    static constexpr const char* GUEST_FILE = "achievements.obj";

    PostAchievementsCommand(std::shared_ptr<AchievementsBlob> achievementBlob, Callback onComplete);

protected:
    /// The first attempt, then the player's score goes to the social network, without waiting.
    void onCreate() override;
    void run() override;

private:
    void onReply(const serial::Value& reply);
    void onError(const serial::Value& error);

    std::shared_ptr<AchievementsBlob> achievementBlob;
};

} // namespace quor::solitaire
