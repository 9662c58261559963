#pragma once

#include "solitaire/commands/service/AbstractServiceCommand.h"

#include <string>

namespace quor::solitaire {

/// Loads the version and configuration record of a branch into the version model. The request
/// carries no login, so it is sent for a guest too. Its failure message is a sentence of its own,
/// since at start-up no string table is loaded yet.
class GetVersionCommand : public AbstractServiceCommand {
public:
    static constexpr const char* MESSAGE_ID
        = "We either can't connect to the internet, or the Quorvane servers are down. Please check your connection "
          "and try again soon. (click anywhere to give it another go)";

    /// dispatchOnParse: the version model announces its change.
    GetVersionCommand(std::string branchName, Callback onComplete, bool dispatchOnParse = true);

protected:
    void run() override;

private:
    void onReply(const serial::Value& reply);
    void onError(const serial::Value& error);

    std::string branchName;
    bool _dispatchOnParse = true;
};

} // namespace quor::solitaire
