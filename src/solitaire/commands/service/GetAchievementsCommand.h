#pragma once

#include "solitaire/commands/service/AbstractServiceCommand.h"

namespace quor::solitaire {

/// Loads the player's progress record from the server into the progress model.
class GetAchievementsCommand : public AbstractServiceCommand {
public:
    static constexpr const char* MESSAGE_ID = "error_get_achievements";

    explicit GetAchievementsCommand(Callback onComplete);

protected:
    void run() override;

private:
    void onReply(const serial::Value& reply);
    void onError(const serial::Value& error);
};

} // namespace quor::solitaire
