/*
 * Reads the server's wallet into the wallet model. attempt shows the loading view and sends the
 * request; onReply decodes the wallet and hands it with its revision to gotCurrencyBlob, which
 * GetMeDataCommand calls too. That static method picks between replacing and merging by
 * PlayerDataSync's wallet mark.
 */
#include "solitaire/commands/service/GetCurrencyCommand.h"

#include "solitaire/commands/service/PlayerDataSync.h"
#include "solitaire/commands/service/ServiceCommandView.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"

#include <exception>

namespace quor::solitaire {

namespace {
constexpr const char* GUEST_REPLY = R"({"currencyRevId":"1","currency":""})";
} // namespace

GetCurrencyCommand::GetCurrencyCommand(Callback onComplete) : AbstractWalletCommand(std::move(onComplete))
{
}

void GetCurrencyCommand::gotCurrencyBlob(const serial::Value& record, std::int32_t revision)
{
    auto& wallet = *SolitaireModel::currency();
    const bool signedIn = !currentLogin().empty();
    if (signedIn && !PlayerDataSync::walletSynced()) {
        wallet.takeServerCopy(revision, record);
        // Marked last: if takeServerCopy throws, the login stays unsynced and the next wallet is
        // again taken whole instead of merged.
        PlayerDataSync::markWalletSynced();
        return;
    }
    if (!record.isNullish()) {
        wallet.receiveServerCopy(revision, record);
    }
}

void GetCurrencyCommand::attempt()
{
    ServiceCommandView::showLoading();
    SolitaireService::request()->getCurrency(
        keep(&GetCurrencyCommand::onReply), keep(&GetCurrencyCommand::onError), std::string(GUEST_REPLY));
}

void GetCurrencyCommand::onReply(const serial::Value& reply)
{
    ServiceCommandView::hideLoading();
    try {
        const auto record = PlayerDataSync::record(reply, "currency");
        // A missing wallet still goes through while none has been synced, so that a signed-in
        // login gets its mark; after that it is skipped.
        if (!record.isNullish() || !PlayerDataSync::walletSynced()) {
            gotCurrencyBlob(record, PlayerDataSync::revision(reply, "currencyRevId"));
        }
    } catch (const std::exception& problem) {
        fail(MESSAGE_ID, std::string(problem.what()));
        return;
    }
    done();
}

void GetCurrencyCommand::onError(const serial::Value& error)
{
    ServiceCommandView::hideLoading();
    fail(MESSAGE_ID, error);
}

} // namespace quor::solitaire
