#include "solitaire/commands/service/GetMatchesCommand.h"

#include "core/logging/Log.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"

namespace quor::solitaire {

namespace {
// A guest has no matches on the server. The device's answer is spread into its first element
// before the completion sees it, so the empty list travels inside a list of one.
constexpr const char* GUEST_MATCHES = "[[]]";
} // namespace

GetMatchesCommand::GetMatchesCommand(Callback onComplete) : AbstractServiceCommand(std::move(onComplete))
{
}

void GetMatchesCommand::run()
{
    auto& matches = *SolitaireModel::matches();
    const auto known = matches.addInvisibleMatchesToArray(matches.getKnownMatches());
    SolitaireService::request()->getMatches(
        known, keep(&GetMatchesCommand::onReply), keep(&GetMatchesCommand::onError), std::string(GUEST_MATCHES));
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
