/*
 * Loads wallet, progress and matches from a single reply into their models. attempt shows the
 * loading view and sends the request; onReply takes the view down, stores the three parts and sets
 * the mark that PlayerDataSync::dataArrived reads. The wallet goes through
 * GetCurrencyCommand::gotCurrencyBlob, so the same choice between replacing and merging holds
 * here.
 */
#include "solitaire/commands/service/GetMeDataCommand.h"

#include "core/service/QuorvaneService.h"
#include "solitaire/commands/service/GetCurrencyCommand.h"
#include "solitaire/commands/service/PlayerDataSync.h"
#include "solitaire/commands/service/ServiceCommandView.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"

#include <exception>

namespace quor::solitaire {

namespace {
constexpr const char* GUEST_REPLY = R"({"achievements":"{}","achievementsRevId":"0","currency":"{}",)"
                                    R"("currencyRevId":"0","matches":[]})";

// A player without progress on the server starts from an empty record.
serial::Value progressOf(const serial::Value& reply)
{
    auto record = PlayerDataSync::record(reply, "achievements");
    return record.isNullish() ? serial::Value::object() : record;
}
} // namespace

GetMeDataCommand::GetMeDataCommand(Callback onComplete) : AbstractWalletCommand(std::move(onComplete))
{
}

void GetMeDataCommand::attempt()
{
    ServiceCommandView::showLoading();
    SolitaireService::request()->getMeData(
        keep(&GetMeDataCommand::onReply), keep(&GetMeDataCommand::onError), std::string(GUEST_REPLY));
}

void GetMeDataCommand::onReply(const serial::Value& response)
{
    ServiceCommandView::hideLoading();
    const auto reply = core::QuorvaneService::parseResponse(response);
    try {
        // A record that cannot be read fails the attempt; the retry reads all of it again.
        const auto wallet = PlayerDataSync::record(reply, "currency");
        // Both records are decoded before either model changes, so broken progress JSON cannot
        // leave the wallet updated alone.
        const auto progress = progressOf(reply);
        GetCurrencyCommand::gotCurrencyBlob(wallet, PlayerDataSync::revision(reply, "currencyRevId"));
        SolitaireModel::achievements()->parse(PlayerDataSync::revision(reply, "achievementsRevId"), progress);
    } catch (const std::exception& problem) {
        fail(MESSAGE_ID, std::string(problem.what()));
        return;
    }
    // A reply without a list of matches still succeeds; the match list then stays as it was.
    if (const auto matches = reply.get("matches"); matches.isArray()) {
        SolitaireModel::matches()->parse(matches);
    }
    // Reached only when wallet and progress were both stored, and set before done so that whatever
    // runs on completion already finds dataArrived true.
    PlayerDataSync::markDataArrived();
    done();
}

void GetMeDataCommand::onError(const serial::Value& error)
{
    ServiceCommandView::hideLoading();
    fail(MESSAGE_ID, error);
}

} // namespace quor::solitaire
