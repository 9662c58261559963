/*
 * Runs the free-reward timers through a cycle of arming, firing and handing out. handle() starts
 * an idle timer through arm(), which sets its due moment and a new id. Countdown queries,
 * reminders and the periodic check all meet in handleNotification(), which matches the id against
 * the armed timer before fire() marks the product free; freeIsUsed() clears that mark and arms
 * again. Flags, handled ids, early firings and view hooks sit in the shared freeRewardState(), the
 * timers in the instance. initialize() comes first: until the saved timers are restored, handle()
 * does nothing and firings are queued.
 */
#include "solitaire/view/freereward/CoinOfTheDayForFree.h"

#include "common/assets/Localization.h"
#include "core/logging/Log.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/utils/DeviceUtil.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Timer.h"
#include "engine/serial/Value.h"
#include "solitaire/commands/service/FBFeedCommand.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/GameSettings.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/SolitaireView.h"
#include "solitaire/view/freereward/FreeRewardState.h"
#include "solitaire/view/freereward/FreeRewardTable.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quor::solitaire {

namespace {

constexpr double kMsPerSecond = 1000;
constexpr int kLivesGem = 5;
constexpr std::int32_t kLivesForNoTimer = 2;
constexpr double kCoinFlip = 0.5;
constexpr const char* kGameScreen = "game";

// Guards the array accesses below, since an index can come from a reminder text as well as from a
// caller.
bool validIndex(int ix)
{
    return ix >= 0 && ix < CoinOfTheDayForFree::kNbrFreeProducts;
}

std::int32_t livesHeld()
{
    const auto& currency = SolitaireModel::currency();
    return currency ? currency->getNumGems(kLivesGem) : 0;
}

} // namespace

// Each timer starts with the unknown status, which makes handle() use the first-time wait unless
// saved values replace it.
CoinOfTheDayForFree::CoinOfTheDayForFree() : _coinsNotifications(kNbrFreeProducts)
{
}

void CoinOfTheDayForFree::setViewHooks(ViewHooks hooks)
{
    freeRewardState().hooks = std::move(hooks);
}

void CoinOfTheDayForFree::initialize()
{
    auto& state = freeRewardState();
    if (state.instance) {
        return;
    }
    registerFreeRewardRecords();
    // The instance is published before restore(), because the static functions reach the timers
    // through the shared state.
    state.instance = create<CoinOfTheDayForFree>();
    state.instance->restore();
}

std::shared_ptr<CoinOfTheDayForFree> CoinOfTheDayForFree::instance()
{
    return freeRewardState().instance;
}

void CoinOfTheDayForFree::reset()
{
    auto& state = freeRewardState();
    if (state.instance) {
        state.instance->dispose();
    }
    // The hooks are moved out first, since assigning a fresh state would wipe them with the flags
    // and handled ids.
    auto hooks = std::move(state.hooks);
    state = FreeRewardState{};
    state.hooks = std::move(hooks);
    forgetFreeRewardTable();
}

void CoinOfTheDayForFree::onCreate()
{
    freeRewardTable();
    // On mobile devices no periodic check runs; a due timer is noticed there by a countdown query
    // or a reminder.
    if (!core::DeviceUtil::isMobile()) {
        _check = create<Timer>(kCheckIntervalMs);
        _check->onTimer.add(bind([this] { checkAll(); }));
        _check->start();
    }
}

void CoinOfTheDayForFree::onDispose()
{
    if (_check) {
        _check->dispose();
    }
}

void CoinOfTheDayForFree::onActivate()
{
    // Keeps the offset between the wall clock and the running clock: wall 1,000,000 and running
    // 400 give 999,600.
    freeRewardState().dateNow = static_cast<double>(Clock::wallMs()) - Clock::nowMs();
}

std::int32_t CoinOfTheDayForFree::getCoinsRemainingSeconds(int ix)
{
    const auto self = instance();
    if (!self || !validIndex(ix)) {
        return -1;
    }
    const auto& status = self->_coinsNotifications[static_cast<std::size_t>(ix)];
    if (status.date <= 0 || status.status != NotificationStatus::COINS_NOTIFICATION_SENT_YES) {
        return -1;
    }
    // Truncation goes toward zero, so a timer 0.4 s late still yields zero and returns 0 without
    // firing; it fires here from one full second late.
    const double remaining = std::trunc(status.date / kMsPerSecond - freeRewardNowMs() / kMsPerSecond);
    if (remaining >= 0) {
        // Clamped before the cast, because converting a double beyond the int32 range is
        // undefined.
        return remaining > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                                    : static_cast<std::int32_t>(remaining);
    }
    // Later queries come through here again while the product waits, but the handled id stops a
    // second banner. Passing true for fromDisplay keeps a mere query from opening the store.
    freeRewardState().isFree[static_cast<std::size_t>(ix)] = true;
    handleNotification(shortFiringText(status, ix), true);
    return 0;
}

void CoinOfTheDayForFree::handleCoinsOfTheDay(int ix)
{
    if (const auto self = instance(); self && validIndex(ix)) {
        self->handle(ix);
    }
}

bool CoinOfTheDayForFree::isBasicProducFree(int ix)
{
    return validIndex(ix) && freeRewardState().isFree[static_cast<std::size_t>(ix)];
}

void CoinOfTheDayForFree::freeIsUsed(int ix)
{
    const auto self = instance();
    if (!self || !isBasicProducFree(ix)) {
        return;
    }
    // The flag must fall before handle(), which skips products that are still free. Status NO
    // selects the repeat wait instead of the first-time one.
    freeRewardState().isFree[static_cast<std::size_t>(ix)] = false;
    self->_coinsNotifications[static_cast<std::size_t>(ix)].status = NotificationStatus::COINS_NOTIFICATION_SENT_NO;
    self->handle(ix);
}

std::int32_t CoinOfTheDayForFree::getBasicProductCoinsNumber()
{
    return freeRewardConstant("free_coins_number");
}

std::int32_t CoinOfTheDayForFree::getBasicProductGemsNumber()
{
    return freeRewardConstant("free_gems_number");
}

void CoinOfTheDayForFree::checkAll()
{
    for (int ix = 0; ix < kNbrFreeProducts; ++ix) {
        handle(ix);
    }
}

void CoinOfTheDayForFree::handle(int ix)
{
    if (!_restored || isBasicProducFree(ix)) {
        return;
    }
    auto& status = _coinsNotifications[static_cast<std::size_t>(ix)];
    // An armed timer is never armed again here, so repeated calls do not push its due moment back.
    if (status.status == NotificationStatus::COINS_NOTIFICATION_SENT_YES) {
        if (!core::DeviceUtil::isMobile() && freeRewardNowMs() >= status.date) {
            // Off mobile, about half of the firings count as display only and leave the store
            // closed; the free game never does.
            const bool fromDisplay = ix != FREEGAME && Random::uniform() < kCoinFlip;
            handleNotification(shortFiringText(status, ix), fromDisplay);
        }
        return;
    }
    if (ix == FREEGAME && core::DeviceUtil::isWeb()) {
        return;
    }
    core::Log::info("handleCoinsOfTheDay: coinsNotificationStatus", status.status);
    const auto& row = freeRewardTable()[static_cast<std::size_t>(ix)];
    // With waitSec 3600, randomSec 600 and a draw of 0.5, the repeat wait is 3600 + 300 = 3900
    // seconds.
    const std::int32_t wait = status.status == NotificationStatus::COINS_NOTIFICATION_SENT_UNKNOWN
        ? row.waitFirstSec
        : row.waitSec + static_cast<std::int32_t>(Random::uniform() * row.randomSec);
    // With this setting on, two or more lives keep the timer idle. Saving status NO also means
    // that its next arming uses the repeat wait, even if it never ran before.
    if (ix == GEMSLIFE && freeRewardConstant("free_gems_when_zero") == 1 && livesHeld() >= kLivesForNoTimer) {
        status.status = NotificationStatus::COINS_NOTIFICATION_SENT_NO;
        save();
        return;
    }
    arm(ix, status, wait);
}

void CoinOfTheDayForFree::arm(int ix, NotificationStatus& status, std::int32_t waitSeconds)
{
    // Date and id are set before any reminder is scheduled, because the reminder texts carry the
    // id that a firing must match.
    status.date = freeRewardNowMs() + waitSeconds * kMsPerSecond;
    status.id = newFiringId();
    if (savesToPreferences()) {
        status.status = NotificationStatus::COINS_NOTIFICATION_SENT_YES;
        saveToPreferences();
        return;
    }
    if (GameSettings::FREE_COINS_SPAM() && freeRewardTable()[static_cast<std::size_t>(ix)].hasReminders()) {
        scheduleReminders(ix, status, waitSeconds);
    }
    status.status = NotificationStatus::COINS_NOTIFICATION_SENT_YES;
    saveToCache();
}

void CoinOfTheDayForFree::scheduleReminders(int ix, NotificationStatus& status, std::int32_t waitSeconds)
{
    const auto& service = core::QuorvaneServiceLocator::quorvaneNotification();
    const auto& row = freeRewardTable()[static_cast<std::size_t>(ix)];
    // The service schedules a code below the last one it handed out under another code, and
    // firings cancel exactly base to base + 3: so the block starts at or above the code given.
    status.code = reminderBase(service->getNewNotificationCode());
    const auto delays = reminderDelays(waitSeconds);
    // The reminders take consecutive codes, so base 40 uses 40 to 43, the same block
    // handleNotification() cancels.
    for (std::int32_t k = 0; k < kReminderCount; ++k) {
        service->createNewNotification(status.code + k, common::Localization::getString(row.ticker),
            common::Localization::getString(row.title), common::Localization::getString(row.body), 0, 0,
            delays[static_cast<std::size_t>(k)], true, true, reminderText(status, ix, Random::uniform()));
    }
}

std::array<std::int32_t, CoinOfTheDayForFree::kReminderCount> CoinOfTheDayForFree::reminderDelays(
    std::int32_t waitSeconds)
{
    std::array<std::int32_t, kReminderCount> delays{};
    // Doubling is done in 64 bits so it cannot overflow before the clamp. A wait of 3600 gives
    // 3600, 86400, 172800 and 345600; a wait of 50000 gives 50000, 100000, 200000 and 400000.
    std::int64_t delay = waitSeconds;
    for (auto& d : delays) {
        d = static_cast<std::int32_t>(std::min<std::int64_t>(delay, std::numeric_limits<std::int32_t>::max()));
        delay = std::max<std::int64_t>(2 * delay, kMinReminderGapSeconds);
    }
    return delays;
}

std::string CoinOfTheDayForFree::reminderText(const NotificationStatus& status, int ix, double random)
{
    return fmt::format(
        "class={};id={};ix={};code={};random={};", NAME, status.id, ix, status.code, serial::numberToText(random));
}

void CoinOfTheDayForFree::handleNotification(const std::string& data, bool fromDisplay)
{
    const auto firing = readFiring(data);
    const auto& service = core::QuorvaneServiceLocator::quorvaneNotification();
    // Cancelling comes before the checks, so even a repeated firing removes the rest of its block.
    // Code 0 means that no reminders were scheduled.
    if (service && firing.code > 0) {
        for (std::int32_t k = 0; k < kReminderCount; ++k) {
            service->cancelNotification(firing.code + k);
        }
    }
    auto& state = freeRewardState();
    // A fired timer keeps status YES until freeIsUsed(), so this set of ids is what stops its next
    // reminder from firing it again.
    if (state.handled.contains(firing.id) || !validIndex(firing.ix)) {
        return;
    }
    const auto self = state.instance;
    if (!self || !self->_restored) {
        // The timers are not read back yet: only they can tell whether this firing is genuine.
        if (state.early.size() < kMaxEarlyFirings) {
            state.early.push_back({data, fromDisplay});
        }
        return;
    }
    const auto& status = self->_coinsNotifications[static_cast<std::size_t>(firing.ix)];
    if (status.status != NotificationStatus::COINS_NOTIFICATION_SENT_YES || status.id != firing.id) {
        core::Log::info("CoinOfTheDayForFree: a reminder of no armed timer is ignored");
        return;
    }
    self->fire(firing.ix, firing.id, fromDisplay);
}

void CoinOfTheDayForFree::fire(int ix, const std::string& id, bool fromDisplay)
{
    auto& state = freeRewardState();
    const auto& row = freeRewardTable()[static_cast<std::size_t>(ix)];
    if (!row.localNotif.empty()) {
        showFreeRewardBanner(common::Localization::getString(row.localNotif));
    }
    if (ix == COINS) {
        FBFeedCommand::sendFeedFor_GotCoins();
    }
    state.handled.insert(id);
    core::Log::info("CoinOfTheDayForFree:handleNotification_" + row.type);
    // The flag is set before the store hooks run, so a refresh that asks isBasicProducFree()
    // already sees the product as free.
    state.isFree[static_cast<std::size_t>(ix)] = true;
    if (ix == COINS && state.hooks.invalidateCoinStore) {
        state.hooks.invalidateCoinStore();
    }
    if (ix == GEMSLIFE && state.hooks.invalidateGemStore) {
        state.hooks.invalidateGemStore();
    }
    const auto screen = state.hooks.activeScreenId ? state.hooks.activeScreenId() : SolitaireView::getActiveScreenID();
    // The store opens by itself only for a firing that was not merely displayed, whose row names a
    // store, and never over a running game.
    if (fromDisplay || row.store.empty() || screen == kGameScreen) {
        return;
    }
    if (state.hooks.showStore) {
        state.hooks.showStore(row.store);
    } else {
        SolitaireView::showStore(row.store);
    }
}

void CoinOfTheDayForFree::replayEarlyFirings()
{
    // The list is taken out first, because handleNotification() appends to the shared one while
    // the timers are not restored, which could invalidate this loop's iterators.
    auto early = std::move(freeRewardState().early);
    freeRewardState().early.clear();
    for (const auto& firing : early) {
        handleNotification(firing.data, firing.fromDisplay);
    }
}

std::string CoinOfTheDayForFree::newFiringId() const
{
    constexpr double kIdRange = 2147483647.0;
    std::string id;
    // Draws again on a clash with a handled id, since handleNotification() would drop the new
    // timer's firing as already done.
    do {
        id = hexText(static_cast<std::uint32_t>(Random::uniform() * kIdRange));
    } while (freeRewardState().handled.contains(id));
    return id;
}

} // namespace quor::solitaire
