/*
 * Reads the free-reward timers back and writes them out, either as separate preference entries for
 * each timer or as one record in a cache file. restore() tries the preferences, then the file, and
 * falls back to empty timers; all three lead to restored(), which fills _coinsNotifications, runs
 * the checks and then replays the firings that came early. save() picks the place afresh on each
 * call, so the timers can move from one to the other.
 */
#include "core/platform/IAssetCache.h"
#include "core/platform/IPlatform.h"
#include "core/preferences/Preferences.h"
#include "solitaire/view/freereward/CoinOfTheDayForFree.h"
#include "solitaire/view/freereward/FreeRewardState.h"

namespace quor::solitaire {

namespace {

std::string key(const char* name, int ix)
{
    return name + std::to_string(ix);
}

std::shared_ptr<core::IAssetCache> assetCache()
{
    const auto platform = core::Platform::current();
    return platform ? platform->assetCache() : nullptr;
}

/// A preference copy counts as saved timers while one of its status keys is set to anything but
/// "never armed"; moving to the cache file sets them all back, so that a stale copy never wins.
bool preferenceCopyExists()
{
    for (int ix = 0; ix < CoinOfTheDayForFree::kNbrFreeProducts; ++ix) {
        const auto stored = core::Preferences::getProperty(key(CoinOfTheDayForFree::STATUS_KEY, ix));
        if (stored.isNumber() && stored.toInt32() != NotificationStatus::COINS_NOTIFICATION_SENT_UNKNOWN) {
            return true;
        }
    }
    return false;
}

} // namespace

void CoinOfTheDayForFree::restore()
{
    if (restoreFromPreferences()) {
        return;
    }
    const auto cache = assetCache();
    // Content that is not a free-reward record is read as an empty list, so the timers start from
    // their defaults instead of staying unrestored.
    const auto read = bind([this](const std::string&, const core::CacheContent& content) {
        restored(freeRewardStatuses(content).value_or(std::vector<NotificationStatus>{}));
    });
    if (cache && cache->loadFromLocalStorage(CACHE_FILE, read)) {
        return;
    }
    // Reached with no cache or when the load reports false. The timers must still count as
    // restored, or the early firings would not be replayed.
    restored({});
}

bool CoinOfTheDayForFree::restoreFromPreferences()
{
    if (!preferenceCopyExists()) {
        return false;
    }
    std::vector<NotificationStatus> statuses(kNbrFreeProducts);
    for (int ix = 0; ix < kNbrFreeProducts; ++ix) {
        auto& status = statuses[static_cast<std::size_t>(ix)];
        // A missing or wrongly typed entry leaves that field's default and does not cost the other
        // fields or timers.
        if (const auto stored = core::Preferences::getProperty(key(STATUS_KEY, ix)); stored.isNumber()) {
            status.status = stored.toInt32();
        }
        if (const auto stored = core::Preferences::getProperty(key(DATE_KEY, ix)); stored.isNumber()) {
            status.date = stored.toNumber();
        }
        if (const auto stored = core::Preferences::getProperty(key(ID_KEY, ix)); stored.isString()) {
            status.id = stored.asString();
        }
    }
    restored(std::move(statuses));
    return true;
}

void CoinOfTheDayForFree::restored(std::vector<NotificationStatus> statuses)
{
    // The first result wins; a later one would overwrite timers that may have changed since.
    if (_restored) {
        return;
    }
    // Pads a short list with default timers and cuts a long one, so that each index below
    // kNbrFreeProducts is valid in the save loops.
    statuses.resize(kNbrFreeProducts);
    _coinsNotifications = std::move(statuses);
    _restored = true;
    checkAll();
    replayEarlyFirings();
}

void CoinOfTheDayForFree::save() const
{
    if (savesToPreferences()) {
        saveToPreferences();
    } else {
        saveToCache();
    }
}

void CoinOfTheDayForFree::saveToPreferences() const
{
    for (int ix = 0; ix < kNbrFreeProducts; ++ix) {
        const auto& status = _coinsNotifications[static_cast<std::size_t>(ix)];
        core::Preferences::setProperty(key(STATUS_KEY, ix), status.status);
        core::Preferences::setProperty(key(DATE_KEY, ix), status.date);
        core::Preferences::setProperty(key(ID_KEY, ix), status.id);
    }
}

void CoinOfTheDayForFree::saveToCache() const
{
    const auto cache = assetCache();
    if (!cache) {
        return;
    }
    cache->saveToLocalStorage(CACHE_FILE, freeRewardContent(_coinsNotifications));
    // Only the status keys are set back, and only after the file was handed over. The dates and
    // ids stay behind but are ignored, since the status alone decides whether a copy exists.
    if (preferenceCopyExists()) {
        for (int ix = 0; ix < kNbrFreeProducts; ++ix) {
            core::Preferences::setProperty(key(STATUS_KEY, ix), NotificationStatus::COINS_NOTIFICATION_SENT_UNKNOWN);
        }
    }
}

} // namespace quor::solitaire
