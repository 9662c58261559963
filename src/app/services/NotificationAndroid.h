#pragma once

#include "core/service/IQuorvaneNotification.h"
#include "engine/runtime/Object.h"
#include "native/notifications/LocalNotification.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor::native {
class LocalNotifications;
}

namespace quor::app {

/// Local notifications through the device's service: reminders of the free-reward timers, push
/// messages that came while the game was not ready, the icon number. Every notification the device
/// shows or the player selects is handed, with its data text, to the notification handler (the
/// push binding's), which the service register sets once that binding exists.
///
/// Codes come from the wall clock's milliseconds. Callers use a block of four codes from each one
/// they are given, so a code is never within four of the last one handed out in this run.
/// Made with create(); the completion is called after the current event in every case.
class NotificationAndroid : public Object, public core::IQuorvaneNotification {
public:
    static constexpr std::int32_t CODE_BLOCK = 4;
    /// At most this many seconds away, the game plays its own sound instead of the system's.
    static constexpr std::int32_t IN_GAME_SOUND_DELAY = 10;
    static constexpr const char* SOUND = "notification";
    static constexpr std::size_t MIN_MATCH_ID_LENGTH = 2;

    using Handler = std::function<void(const std::string& data, bool fromDisplay)>;
    using SoundPlayer = std::function<void(const std::string& sound)>;

    /// service is null on a device without local notifications.
    NotificationAndroid(std::function<void()> completion, std::shared_ptr<native::LocalNotifications> service);

    std::int32_t getNewNotificationCode() override;
    bool createNewNotification(std::int32_t notificationCode, const std::string& tickerText,
        const std::string& notificationTitle, const std::string& notificationBody,
        std::int32_t notificationNumberDisplayed = 0, std::int32_t repeatInterval = 0,
        std::int32_t delay = DEFAULT_DELAY_SECONDS, bool playSound = true, bool vibrate = true,
        const std::optional<std::string>& data = std::nullopt) override;
    void cancelNotification(std::int32_t notificationCode) override;
    void cancelNotificationsByMatchId(const std::string& matchId) override;
    void setBadgeNumber(std::int32_t badge) override;

    void setNotificationHandler(Handler handler) { _handler = std::move(handler); }
    void setSoundPlayer(SoundPlayer player) { _soundPlayer = std::move(player); }

    std::int32_t count() const { return _count; }
    std::int32_t lastCode() const { return _lastCode; }
    const std::map<std::string, std::vector<std::int32_t>>& notificationsByMatch() const { return _byMatch; }

    /// The value of a member of a push payload: the text after "\"name\":\"" up to the next
    /// double quote, or empty when the member does not occur.
    static std::string readMember(const std::string& payload, const std::string& name);

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void listen();
    std::int32_t takeCode(std::int32_t asked);
    void showIconNumber();
    void shown(const native::LocalNotification& notification);
    void selected(const native::LocalNotification& notification);

    std::function<void()> _completion;
    std::shared_ptr<native::LocalNotifications> _service;
    Handler _handler;
    SoundPlayer _soundPlayer;
    std::int32_t _count = 0;
    std::int32_t _lastCode = 0;
    bool _codeGiven = false;
    std::map<std::string, std::vector<std::int32_t>> _byMatch;
};

} // namespace quor::app
