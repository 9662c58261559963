#pragma once

#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"

#include <memory>
#include <string>

namespace quor {
class Timer;
namespace io {
class HttpCall;
class KeyValueStore;
} // namespace io
} // namespace quor

namespace quor::native {

/// The device's push service, as this machine has it: once registered, it asks the game server's
/// relay about once a second, with short requests, for the pushes waiting for this device, and
/// raises onMessage with each payload, oldest first. The device id is the device's credential: it
/// is kept in the store given (a secure one) and never logged. Events arrive between frames.
/// Made with create(); disposing it stops the polls.
class PushService : public Object {
public:
    static constexpr const char* kVersion = "1.0";
    static constexpr double kPollIntervalMs = 1000;
    static constexpr const char* kPollPath = "/push/poll";

    /// The id, once registration has succeeded.
    Signal<const std::string&> onRegistered;
    Signal<const std::string&> onMessage;
    Signal<const std::string&> onError;

    /// serverUrl is the game server's base address; the device id lives in store.
    PushService(std::string serverUrl, std::shared_ptr<io::KeyValueStore> store);

    static bool isSupported() { return true; }
    /// True when the service can run: the store is there.
    bool init();
    bool isEnabled() const { return _polling; }
    std::string status() const;

    /// Registers under the sender id and starts polling; an empty sender id is an error.
    void registerDevice(const std::string& senderId);
    /// Stops polling; the device id is kept.
    void unregister();
    /// Takes the pushes shown in the tray off it.
    void clearShown() { _shown = 0; }
    int shownCount() const { return _shown; }
    /// A tray notification was shown for a push.
    void markShown() { ++_shown; }

protected:
    void onDispose() override;

private:
    const std::string& deviceId();
    void poll();
    void received(const std::string& body);

    std::string _serverUrl;
    std::string _deviceId;
    std::shared_ptr<io::KeyValueStore> _store;
    std::shared_ptr<Timer> _timer;
    std::shared_ptr<io::HttpCall> _call;
    bool _polling = false;
    int _shown = 0;
};

} // namespace quor::native
