#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quor::core {

/// Local notifications of the device: reminders scheduled by code, shown by the system.
class IQuorvaneNotification {
public:
    static constexpr std::int32_t DEFAULT_DELAY_SECONDS = 10;

    virtual ~IQuorvaneNotification() = default;

    virtual std::int32_t getNewNotificationCode() = 0;
    /// data comes back when the notification is shown or selected. True when the system took it.
    virtual bool createNewNotification(std::int32_t notificationCode, const std::string& tickerText,
        const std::string& notificationTitle, const std::string& notificationBody,
        std::int32_t notificationNumberDisplayed = 0, std::int32_t repeatInterval = 0,
        std::int32_t delay = DEFAULT_DELAY_SECONDS, bool playSound = true, bool vibrate = true,
        const std::optional<std::string>& data = std::nullopt)
        = 0;
    virtual void cancelNotification(std::int32_t notificationCode) = 0;
    virtual void cancelNotificationsByMatchId(const std::string& matchId) = 0;
    /// The number on the application's icon.
    virtual void setBadgeNumber(std::int32_t badge) = 0;
};

} // namespace quor::core
