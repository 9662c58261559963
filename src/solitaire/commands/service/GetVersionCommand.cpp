/*
 * Fetches a branch's version record and parses it into the version model. run passes OFFLINE_REPLY
 * along with the request as a ready answer; onReply decodes what comes back, stores it and
 * completes. No loading view is shown by the code here.
 */
#include "solitaire/commands/service/GetVersionCommand.h"

#include "core/service/QuorvaneService.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"

#include <exception>

namespace quor::solitaire {

namespace {
constexpr const char* OFFLINE_REPLY = R"({"client":"1","mobile":"1","desktop":"1","server":"1","tool":"1","web":"0"})";
} // namespace

GetVersionCommand::GetVersionCommand(std::string branch, Callback onComplete, bool dispatchOnParse)
    : AbstractServiceCommand(std::move(onComplete)), branchName(std::move(branch)), _dispatchOnParse(dispatchOnParse)
{
}

void GetVersionCommand::run()
{
    SolitaireService::request()->getVersion(
        branchName, keep(&GetVersionCommand::onReply), keep(&GetVersionCommand::onError), std::string(OFFLINE_REPLY));
}

void GetVersionCommand::onReply(const serial::Value& response)
{
    const auto reply = core::QuorvaneService::parseResponse(response);
    // A decoded reply that is not an object is passed to fail as it is and never reaches the
    // version model.
    if (!reply.isObject()) {
        fail(MESSAGE_ID, reply);
        return;
    }
    try {
        SolitaireModel::version()->parse(reply, _dispatchOnParse);
    } catch (const std::exception& problem) {
        fail(MESSAGE_ID, std::string(problem.what()));
        return;
    }
    done();
}

void GetVersionCommand::onError(const serial::Value& error)
{
    fail(MESSAGE_ID, error);
}

} // namespace quor::solitaire
