/*
 * Sends the achievements record to the service under the loading overlay, one request per attempt.
 * Construction empties the older deck statistics once, and each attempt then serialises the same
 * shared record as it stands at that moment. A request ends in onReply or onError, and both take
 * the overlay down before they complete the command or report the failure.
 */
#include "solitaire/commands/service/PostAchievementsCommand.h"
#include "solitaire/commands/service/FBPostScoreCommand.h"

#include "core/platform/IAssetCache.h"
#include "core/platform/IPlatform.h"
#include "solitaire/commands/service/PlayerDataSync.h"
#include "solitaire/commands/service/ServiceCommandView.h"
#include "solitaire/model/AchievementsBlob.h"
#include "solitaire/model/CachedBlobs.h"
#include "solitaire/services/SolitaireService.h"

namespace quor::solitaire {

namespace {
constexpr const char* GUEST_REPLY = R"("OK")";
} // namespace

PostAchievementsCommand::PostAchievementsCommand(std::shared_ptr<AchievementsBlob> record, Callback onComplete)
    : AbstractServiceCommand(std::move(onComplete)), achievementBlob(std::move(record))
{
    // The record is shared, so whoever passed it in sees the older statistics emptied too.
    if (achievementBlob) {
        achievementBlob->cleanPreviousDeckStats();
    }
}

void PostAchievementsCommand::onCreate()
{
    AbstractServiceCommand::onCreate();
    create<FBPostScoreCommand>();
}

void PostAchievementsCommand::run()
{
    const bool guest = currentLogin().empty();
    // This check comes before showLoading, so completing here leaves no overlay behind. It also
    // guards the dereference of the record below.
    if (!achievementBlob || (!guest && !PlayerDataSync::dataArrived())) {
        done();
        return;
    }
    if (guest) {
        const auto platform = core::Platform::current();
        if (const auto cache = platform ? platform->assetCache() : nullptr) {
            cache->saveToLocalStorage(GUEST_FILE, CachedBlobs::of(achievementBlob));
        }
    }
    ServiceCommandView::showLoading();
    SolitaireService::request()->postAchievements(achievementBlob->toValue(), keep(&PostAchievementsCommand::onReply),
        keep(&PostAchievementsCommand::onError), std::string(GUEST_REPLY));
}

void PostAchievementsCommand::onReply(const serial::Value& /*reply*/)
{
    ServiceCommandView::hideLoading();
    done();
}

void PostAchievementsCommand::onError(const serial::Value& error)
{
    // Hidden before fail, since a new attempt shows the overlay again itself.
    ServiceCommandView::hideLoading();
    fail(MESSAGE_ID, error);
}

} // namespace quor::solitaire
