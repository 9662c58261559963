#include "solitaire/commands/service/GetMatchesCommand.h"

#include "core/logging/Log.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"

namespace quor::solitaire {

namespace {
// A guest's list request gets this one record, which the merge ignores because it is not a list.
constexpr const char* SAMPLE_MATCH = R"([{"id":"sample","matchmakingmode":"manual","gamename":"solitaire",)"
                                     R"("status":"notset","blobRevisionId":0,"matchRevisionId":0,)"
                                     R"("conversationMessageCount":0,"players":[],"invitedplayers":[],)"
                                     R"("nextturnplayers":[]}])";
} // namespace

GetMatchesCommand::GetMatchesCommand(Callback onComplete) : AbstractServiceCommand(std::move(onComplete))
{
}

void GetMatchesCommand::run()
{
    auto& matches = *SolitaireModel::matches();
    const auto known = matches.addInvisibleMatchesToArray(matches.getKnownMatches());
    SolitaireService::request()->getMatches(
        known, keep(&GetMatchesCommand::onReply), keep(&GetMatchesCommand::onError), std::string(SAMPLE_MATCH));
}

void GetMatchesCommand::onReply(const serial::Value& reply)
{
    SolitaireModel::matches()->parse(reply);
    finish();
}

void GetMatchesCommand::onError(const serial::Value& /*error*/)
{
    core::Log::warn(FAILED_WARNING);
    finish();
}

void GetMatchesCommand::finish()
{
    auto& solo = SolitaireModel::singlePlayerGame();
    if (!solo) {
        for (const auto& match : SolitaireModel::matches()->models) {
            if (match->isSinglePlayer()) {
                solo = SolitaireModel::gameModels()->getGame(match);
                break;
            }
        }
    }
    done();
}

} // namespace quor::solitaire
