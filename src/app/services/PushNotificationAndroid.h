#pragma once

#include "core/service/IQuorvanePushNotification.h"
#include "engine/runtime/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quor::core {
class DelayedCall;
}
namespace quor::native {
class PushService;
}

namespace quor::app {

/// What a push does in the game, filled in by the application at start-up: the sound, the match
/// list (entering a match the next poll asks for), the poller, the in-game banner and the
/// free-reward timers' own handler. An empty slot does nothing.
struct PushGameHooks {
    std::function<void(const std::string& sound)> playSound;
    std::function<void(const std::string& matchId)> enterInvisibleMatch;
    /// Wakes the match-list poller now; done, when given, runs once its answer is in.
    std::function<void(std::function<void()> done)> wakePoller;
    std::function<void(const std::string& text)> showBanner;
    std::function<void(const std::string& data, bool fromDisplay)> freeRewards;
};

/// Push messages from the game server, through the device's push service. While the game is
/// ready (from 5 s after the application's ready-game event until it goes to the background) a
/// push wakes the poller, shows its text in the banner and hands the match to the home screen;
/// otherwise it becomes a local notification, whose data comes back through handleNotification.
/// Every notification selected or shown, and every invocation by address, is dispatched here.
/// Only the game's own reminders, whose data text begins with "class=", reach a handler by class.
/// One per run, reached through instance(); made with create().
class PushNotificationAndroid : public Object, public core::IQuorvanePushNotification {
public:
    static constexpr double kReadyDelaySeconds = 5;
    static constexpr const char* kClassMark = "class=";
    static constexpr const char* kFreeRewardsClass = "quorvane.solitaire.view.store::CoinOfTheDayForFree";
    static constexpr const char* kSound = "notification";

    /// service is null on a device without push; completion tells the register this step ended.
    PushNotificationAndroid(std::string senderId, std::string displayTitle, std::function<void()> completion,
        bool enabled, std::shared_ptr<native::PushService> service, PushGameHooks hooks = {});

    static std::shared_ptr<PushNotificationAndroid> instance();

    void getDeviceId(DeviceIdCallback cb) override;
    void setNotificationReceivedCB(ReceivedCallback cb) override { _received = std::move(cb); }
    bool enablePushNotifications(bool on) override;
    void handleNotification(const std::string& data, bool fromDisplay);

    /// The application's "READY_GAME" event: a sign-in ended, or the game came back.
    void readyGame();
    /// The application was invoked, e.g. by an address ("openUrl", with the address first).
    void invoked(const std::string& reason, const std::vector<std::string>& arguments);
    void deactivated();

    bool gameReady() const { return _gameReady; }
    bool registered() const { return _registered; }

    /// A member of a push payload, empty when it does not occur.
    static std::string readMember(const std::string& payload, const std::string& name);
    /// The sender's number: the leading decimal digits of from, wrapped to 32 bits.
    static std::int32_t senderNumber(const std::string& from);

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void initialise();
    void complete();
    void registeredAs(const std::string& deviceId);
    void message(const std::string& payload);
    void becomeReady();
    void cancelReadyDelay();

    std::string _senderId;
    std::string _displayTitle;
    std::function<void()> _completion;
    bool _enabled;
    std::shared_ptr<native::PushService> _service;
    PushGameHooks _hooks;
    std::optional<std::string> _deviceId;
    DeviceIdCallback _deviceIdCallback;
    ReceivedCallback _received;
    bool _gameReady = false;
    bool _registered = false;
    std::shared_ptr<core::DelayedCall> _readyDelay;
    std::set<std::string> _handled;
    std::vector<std::string> _waiting;
};

} // namespace quor::app
