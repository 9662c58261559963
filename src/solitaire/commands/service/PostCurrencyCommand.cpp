/*
 * Uploads the wallet in two requests, with _Commandstep telling attempt() which one to send.
 * onFetched has the wallet model merge the server's reply into _posted, moves the step on and
 * calls attempt() again; onPosted then reports the same object to the model as uploaded. Failures
 * of either request, and exceptions while the reply is read, go through fail, which leaves the
 * step as it is. The normal endings go through finish, so that the overlay is gone before the
 * completion runs.
 */
#include "solitaire/commands/service/PostCurrencyCommand.h"

#include "core/platform/IAssetCache.h"
#include "core/platform/IPlatform.h"
#include "solitaire/commands/service/PlayerDataSync.h"
#include "solitaire/commands/service/ServiceCommandView.h"
#include "solitaire/model/CachedBlobs.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"

#include <exception>

namespace quor::solitaire {

namespace {
constexpr const char* GUEST_REPLY = R"("OK")";

void saveForGuest(const std::shared_ptr<CurrencyBlob>& record)
{
    const auto platform = core::Platform::current();
    if (const auto cache = platform ? platform->assetCache() : nullptr) {
        cache->saveToLocalStorage(PostCurrencyCommand::GUEST_FILE, CachedBlobs::of(record));
    }
}
} // namespace

// onComplete is copied into the base, not moved, because showLoadinAnim is initialised after the
// base and still tests it. A moved-from callback could read as empty, and the overlay would not
// show.
PostCurrencyCommand::PostCurrencyCommand(std::shared_ptr<CurrencyBlob> currencyBlob, Callback onComplete)
    : AbstractWalletCommand(onComplete), _record(std::move(currencyBlob)), showLoadinAnim(static_cast<bool>(onComplete))
{
}

void PostCurrencyCommand::onCreate()
{
    if (showLoadinAnim) {
        ServiceCommandView::showLoading();
    }
    AbstractWalletCommand::onCreate();
}

void PostCurrencyCommand::attempt()
{
    const bool guest = currentLogin().empty();
    // Leaves through finish, not done, because onCreate may already have put the overlay up.
    if (!guest && !PlayerDataSync::dataArrived()) {
        finish();
        return;
    }
    if (guest && _record) {
        saveForGuest(_record);
    }
    const auto service = SolitaireService::request();
    if (_Commandstep == FETCH) {
        service->getCurrency(
            keep(&PostCurrencyCommand::onFetched), keep(&PostCurrencyCommand::onError), std::string(GUEST_REPLY));
        return;
    }
    if (!guest) {
        SolitaireModel::currency()->uploadStarted(*_posted);
    }
    service->postCurrency(_posted->toValue(), keep(&PostCurrencyCommand::onPosted), keep(&PostCurrencyCommand::onError),
        std::string(GUEST_REPLY));
}

void PostCurrencyCommand::onFetched(const serial::Value& reply)
{
    try {
        // A reply that is not an object, such as a bare string, counts as an empty server record
        // at revision 0 and does not fail the command.
        const bool readable = reply.isObject();
        const auto record = readable ? PlayerDataSync::record(reply, "currency") : serial::Value();
        const auto revision = readable ? PlayerDataSync::revision(reply, "currencyRevId") : 0;
        _posted = SolitaireModel::currency()->prepareUpload(revision, record);
    } catch (const std::exception& problem) {
        // The step is still FETCH here, so a retry asks for the server's wallet again and does not
        // post an unmerged one.
        fail(MESSAGE_ID, std::string(problem.what()));
        return;
    }
    // Set only after _posted has been assigned, since the upload branch of attempt() dereferences
    // it. From here on a retry posts this same merge without fetching again.
    _Commandstep = UPLOAD;
    attempt();
}

void PostCurrencyCommand::onPosted(const serial::Value& /*reply*/)
{
    if (!currentLogin().empty()) {
        SolitaireModel::currency()->uploadSucceeded(*_posted);
    }
    finish();
}

void PostCurrencyCommand::onError(const serial::Value& error)
{
    fail(MESSAGE_ID, error);
}

// The overlay stays through the automatic retries and goes just before the player is asked; a
// retry chosen then runs without it.
void PostCurrencyCommand::fail(const std::string& msgId, const serial::Value& eventCode, bool skippable)
{
    if (_retries >= RETRY_COUNT) {
        hideOverlay();
    }
    AbstractWalletCommand::fail(msgId, eventCode, skippable);
}

void PostCurrencyCommand::finish()
{
    hideOverlay();
    done();
}

void PostCurrencyCommand::hideOverlay()
{
    // Clearing the flag matches the one showLoading with one hideLoading. If fail has hidden the
    // overlay and a later retry succeeds, finish finds the flag false and hides nothing.
    if (showLoadinAnim) {
        ServiceCommandView::hideLoading();
    }
    showLoadinAnim = false;
}

} // namespace quor::solitaire
