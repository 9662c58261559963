#pragma once

#include "solitaire/commands/service/AbstractServiceCommand.h"

namespace quor::solitaire {

/// Base of the social commands whose caller wants the network's answer: each attempt keeps the
/// result value of its reply, failures are retried four times, and the completion then gets the
/// last result (none when nothing was asked, a failed call's none after the last failure).
class SocialResponseCommand : public AbstractServiceCommand {
public:
    using ResponseCallback = std::function<void(const serial::Value& response)>;

protected:
    explicit SocialResponseCommand(ResponseCallback onComplete);

    void done() override;
    void onDispose() override;
    /// For the network's reply to an attempt.
    void onReply(const serial::Value& result, const serial::Value& failure);

private:
    ResponseCallback _onComplete1Param;
    serial::Value _lastResponse = nullptr;
    bool _answered = false;
};

} // namespace quor::solitaire
