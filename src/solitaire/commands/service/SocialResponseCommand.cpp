/*
 * Decides after each network reply whether to retry or finish, and hands the last result to the
 * caller once.
 */
#include "solitaire/commands/service/SocialResponseCommand.h"

namespace quor::solitaire {

SocialResponseCommand::SocialResponseCommand(ResponseCallback onComplete)
    : AbstractServiceCommand({}), _onComplete1Param(std::move(onComplete))
{
}

void SocialResponseCommand::onReply(const serial::Value& result, const serial::Value& failure)
{
    _lastResponse = result;
    // The last permitted attempt falls through to done(), so the caller gets an answer even after
    // a failure.
    if (!failure.isNullish() && retries() + 1 < RETRY_COUNT) {
        fail({}, failure);
        return;
    }
    done();
}

void SocialResponseCommand::done()
{
    if (isDisposed() || _answered) {
        return;
    }
    _answered = true;
    // Emptied before the call, so a callback that re-enters done() cannot run twice.
    if (auto onComplete = std::exchange(_onComplete1Param, nullptr)) {
        onComplete(_lastResponse);
    }
    AbstractServiceCommand::done();
}

void SocialResponseCommand::onDispose()
{
    _onComplete1Param = nullptr;
    AbstractServiceCommand::onDispose();
}

} // namespace quor::solitaire
