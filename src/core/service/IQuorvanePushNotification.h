#pragma once

#include <functional>
#include <string>

namespace quor::core {

/// Push notifications of the device, which the server sends about matches.
class IQuorvanePushNotification {
public:
    using DeviceIdCallback = std::function<void(const std::string& deviceId)>;
    using ReceivedCallback = std::function<void(const std::string& matchId, bool displayNotification)>;

    virtual ~IQuorvanePushNotification() = default;

    /// Calls back with the push id, inside the call when it is known, else once registered.
    virtual void getDeviceId(DeviceIdCallback cb) = 0;
    /// Called when a push about a match has been handled.
    virtual void setNotificationReceivedCB(ReceivedCallback cb) = 0;
    /// Registers or unregisters the device; the resulting state.
    virtual bool enablePushNotifications(bool on) = 0;
};

} // namespace quor::core
