#pragma once

#include "engine/runtime/Object.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quor {
class Timer;
}

namespace quor::solitaire {

/// One free-reward timer as it is saved: whether it is armed, when it is due (epoch
/// milliseconds), the id its firing carries and the base code of its four reminders (0: none).
struct NotificationStatus {
    static constexpr std::int32_t COINS_NOTIFICATION_SENT_UNKNOWN = -1;
    static constexpr std::int32_t COINS_NOTIFICATION_SENT_NO = 0;
    static constexpr std::int32_t COINS_NOTIFICATION_SENT_YES = 1;

    std::int32_t status = COINS_NOTIFICATION_SENT_UNKNOWN;
    double date = -1;
    std::string id;
    std::int32_t code = 0;
};

/// The four free-reward timers (free coins, free lives, a gift that may be written, a free game).
/// An armed timer whose due moment has passed fires when it is noticed: by a countdown query, by
/// one of its reminders, or by the minute check off mobile devices. Its product then waits until
/// the screen handing it out calls freeIsUsed, which arms it again. On a phone with local
/// notifications the timers live in a cache file and every arming schedules four reminders;
/// otherwise they live in the preferences. One instance per run, made by initialize(); everything
/// else is static. Only an armed timer whose id matches fires, so an old or made-up reminder text
/// gives nothing.
class CoinOfTheDayForFree : public Object {
public:
    static constexpr int COINS = 0;
    static constexpr int GEMSLIFE = 1;
    static constexpr int GIFT = 2;
    static constexpr int FREEGAME = 3;
    static constexpr int kNbrFreeProducts = 4;

    static constexpr const char* NAME = "quorvane.solitaire.view.store::CoinOfTheDayForFree";
    static constexpr const char* CLASS_ALIAS = "quor.CoinOfTheDayForFree";
    static constexpr const char* STATUS_ALIAS = "quor.NotificationStatus";
    static constexpr const char* CACHE_FILE = "CoinOfTheDayForFree.obj";
    static constexpr const char* STATUS_KEY = "coinsNotificationStatus";
    static constexpr const char* DATE_KEY = "coinsNotificationDate";
    static constexpr const char* ID_KEY = "coinsNotificationId";
    static constexpr double kCheckIntervalMs = 60000;
    static constexpr std::int32_t kReminderCount = 4;
    static constexpr std::int32_t kMinReminderGapSeconds = 86400;
    /// Firings that arrive before the timers are read back wait for them, up to this many.
    static constexpr std::size_t kMaxEarlyFirings = 16;

    /// What the timers reach in the interface. The screen and the store default to the view
    /// root's; the coin and gem tabs, which are not built yet, set their refreshes when they are.
    struct ViewHooks {
        std::function<std::string()> activeScreenId;
        /// "coins", "gems" or "freegame" (the new-game screen).
        std::function<void(const std::string& tab)> showStore;
        std::function<void()> invalidateCoinStore;
        std::function<void()> invalidateGemStore;
    };
    static void setViewHooks(ViewHooks hooks);

    static void initialize();
    static void onActivate();
    /// Whole seconds until timer ix is due; 0 once it fired; -1 when it is not armed.
    static std::int32_t getCoinsRemainingSeconds(int ix);
    static void handleCoinsOfTheDay(int ix);
    static bool isBasicProducFree(int ix);
    static void freeIsUsed(int ix);
    static std::int32_t getBasicProductCoinsNumber();
    static std::int32_t getBasicProductGemsNumber();
    /// A firing, from a reminder text ("id=...;ix=...;code=...;") shown or selected.
    static void handleNotification(const std::string& data, bool fromDisplay);

    /// The reminder text of an arming; random only makes each text differ.
    static std::string reminderText(const NotificationStatus& status, int ix, double random);
    /// The delays of the four reminders of an arming due after waitSeconds.
    static std::array<std::int32_t, kReminderCount> reminderDelays(std::int32_t waitSeconds);

    /// Null before initialize().
    static std::shared_ptr<CoinOfTheDayForFree> instance();
    const std::vector<NotificationStatus>& coinsNotifications() const { return _coinsNotifications; }
    /// Drops the instance and this run's flags, as at a new run; the view hooks stay.
    static void reset();

    CoinOfTheDayForFree();

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void restore();
    bool restoreFromPreferences();
    void restored(std::vector<NotificationStatus> statuses);
    void handle(int ix);
    void arm(int ix, NotificationStatus& status, std::int32_t waitSeconds);
    void scheduleReminders(int ix, NotificationStatus& status, std::int32_t waitSeconds);
    void fire(int ix, const std::string& id, bool fromDisplay);
    void replayEarlyFirings();
    void save() const;
    void saveToPreferences() const;
    void saveToCache() const;
    void checkAll();
    std::string newFiringId() const;

    std::vector<NotificationStatus> _coinsNotifications;
    std::shared_ptr<Timer> _check;
    bool _restored = false;
};

} // namespace quor::solitaire
