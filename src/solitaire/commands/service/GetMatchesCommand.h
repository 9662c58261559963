#pragma once

#include "solitaire/commands/service/AbstractServiceCommand.h"

namespace quor::solitaire {

/// Fetches the player's match list, naming the revisions the device already holds, and merges
/// the reply into the match list. It never retries: a failure is logged and completes like an
/// empty answer, so that the poller and the creating commands simply ask again.
class GetMatchesCommand : public AbstractServiceCommand {
public:
    static constexpr const char* FAILED_WARNING = "GetMatchesCommand::Error getting matches ";

    explicit GetMatchesCommand(Callback onComplete);

protected:
    void run() override;

private:
    void onReply(const serial::Value& reply);
    void onError(const serial::Value& error);
    void finish();
};

} // namespace quor::solitaire
