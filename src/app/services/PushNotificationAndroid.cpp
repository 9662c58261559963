/*
 * Routes each push message by one flag, _gameReady. While it is set, a push wakes the poller and
 * then reaches the banner and the received callback; while it is clear, the push becomes a local
 * notification that carries the whole payload as its data. That data, and an address the
 * application was opened with, come back through handleNotification, which queues them in _waiting
 * until becomeReady replays them. readyGame starts the delay that sets the flag, and deactivated
 * clears it. Apart from this, initialise registers with the push service and reports the end of
 * the start-up step through complete.
 */
#include "app/services/PushNotificationAndroid.h"

#include "core/logging/Log.h"
#include "core/service/IQuorvaneNotification.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/utils/DelayedCall.h"
#include "engine/runtime/Runtime.h"
#include "native/push/PushService.h"

namespace quor::app {

namespace {
constexpr const char* kAndroid = "AND";
constexpr const char* kOpenUrl = "openUrl";
constexpr int kDecimal = 10;

/// The class a reminder's data text names, empty for any other text.
std::string reminderClass(const std::string& data)
{
    // The mark must stand at the very start and the name must be closed by a semicolon.
    // "class=Foo;x=1" gives "Foo": the mark is 6 characters long, the semicolon is at 9, so 3
    // characters are taken. "class=Foo" gives an empty name and is then treated like a push text.
    if (!data.starts_with(PushNotificationAndroid::kClassMark)) {
        return {};
    }
    const auto start = std::string_view(PushNotificationAndroid::kClassMark).size();
    const auto end = data.find(';', start);
    return end == std::string::npos ? std::string{} : data.substr(start, end - start);
}

// Weak, so this slot does not keep the binding alive: instance() returns null before onCreate has
// run and again once the last owner has let go.
std::weak_ptr<PushNotificationAndroid>& current()
{
    static std::weak_ptr<PushNotificationAndroid> instance;
    return instance;
}
} // namespace

PushNotificationAndroid::PushNotificationAndroid(std::string senderId, std::string displayTitle,
    std::function<void()> completion, bool enabled, std::shared_ptr<native::PushService> service, PushGameHooks hooks)
    : _senderId(std::move(senderId)),
      _displayTitle(std::move(displayTitle)),
      _completion(std::move(completion)),
      _enabled(enabled),
      _service(std::move(service)),
      _hooks(std::move(hooks))
{
}

std::shared_ptr<PushNotificationAndroid> PushNotificationAndroid::instance()
{
    return current().lock();
}

void PushNotificationAndroid::onCreate()
{
    // Done here and not in the constructor, because shared_from_this needs an owning shared_ptr to
    // exist already.
    current() = std::static_pointer_cast<PushNotificationAndroid>(shared_from_this());
    Runtime::instance().onDeactivate.add(*this, [this] { deactivated(); });
    initialise();
}

void PushNotificationAndroid::onDispose()
{
    cancelReadyDelay();
}

void PushNotificationAndroid::initialise()
{
    // Without a working service no listener is attached, yet the step still has to end, or the
    // register's chain would stop here.
    if (!_service || !_service->init()) {
        complete();
        return;
    }
    core::Log::info("PushNotification: supported:", native::PushService::isSupported() ? "true" : "false",
        " version:", native::PushService::kVersion, " enabled:", _enabled ? "true" : "false",
        " status:", _service->status());
    // The listeners go on before registerDevice is called, so an answer given inside that call is
    // not lost.
    _service->onRegistered.add(*this, [this](const std::string& id) { registeredAs(id); });
    _service->onMessage.add(*this, [this](const std::string& payload) { message(payload); });
    _service->onError.add(*this, [this](const std::string& error) {
        core::Log::info("PushNotification: ERROR::", error);
        complete();
    });
    if (_enabled) {
        // _registered records what was asked for, not what the service has confirmed. The device
        // id stays an empty string until registeredAs, and getDeviceId treats that as not known
        // yet.
        _registered = true;
        _deviceId = std::string{};
        _service->registerDevice(_senderId);
    } else {
        complete();
    }
    core::Log::info("PushNotification: status:", _service->status());
}

void PushNotificationAndroid::complete()
{
    // The slot is emptied before the call, so later registrations and errors, which also end here,
    // cannot run the completion a second time.
    if (auto completion = std::exchange(_completion, nullptr)) {
        completion();
    }
}

void PushNotificationAndroid::getDeviceId(DeviceIdCallback cb)
{
    // A known id is answered inside the call and the callback is not kept. Otherwise the callback
    // waits in a single slot, where a newer one replaces it.
    if (_deviceId && !_deviceId->empty()) {
        cb(*_deviceId);
        return;
    }
    _deviceIdCallback = std::move(cb);
}

bool PushNotificationAndroid::enablePushNotifications(bool on)
{
    // Asking for the current state sends nothing to the service. The result is the requested
    // state, returned before the service has answered.
    if (!_service || !native::PushService::isSupported() || on == _registered) {
        return _registered;
    }
    _registered = on;
    if (on) {
        _service->registerDevice(_senderId);
    } else {
        _service->unregister();
    }
    return _registered;
}

void PushNotificationAndroid::registeredAs(const std::string& deviceId)
{
    core::Log::info("PushNotification: registered");
    _deviceId = deviceId;
    if (_deviceIdCallback) {
        // Kept: a later registration after switching push back on calls it again.
        auto callback = _deviceIdCallback;
        callback(deviceId);
    }
    complete();
}

void PushNotificationAndroid::message(const std::string& payload)
{
    // The whole payload text is the key for duplicates, so two pushes that differ in one character
    // both count as new.
    if (Runtime::instance().options().os != kAndroid || _handled.contains(payload)) {
        return;
    }
    core::Log::info("PushNotification:received! data:", payload);
    _handled.insert(payload);
    const auto text = readMember(payload, "msg");
    const auto sender = senderNumber(readMember(payload, "from"));
    if (!_gameReady) {
        // The payload goes along as the data text, so that handleNotification can read the matchID
        // member from it when the notification comes back.
        if (const auto notifications = core::QuorvaneServiceLocator::quorvaneNotification()) {
            notifications->createNewNotification(
                sender, _displayTitle + ":" + text, _displayTitle, text, 0, 0, 0, true, true, payload);
        }
        if (_service) {
            _service->markShown();
        }
        return;
    }
    const auto matchId = readMember(payload, "matchID");
    // The match is entered before the poller is woken, because it is the next poll that asks for
    // it.
    if (_hooks.enterInvisibleMatch) {
        _hooks.enterInvisibleMatch(matchId);
    }
    if (_service) {
        _service->clearShown();
    }
    // Text and match id are captured by value: the poller may run this after the payload reference
    // has ended.
    auto done = bind([this, text, matchId] {
        if (_hooks.showBanner) {
            _hooks.showBanner(text);
        }
        if (_received) {
            _received(matchId, false);
        }
    });
    if (_hooks.wakePoller) {
        _hooks.wakePoller(std::move(done));
    } else {
        // With no poller to wait for, the banner and the received callback follow at once.
        done();
    }
}

void PushNotificationAndroid::readyGame()
{
    // Each call starts the wait afresh: events at 0 s and 3 s make the game ready at 8 s, not at 5
    // s. Until then pushes take the local notification route.
    _gameReady = false;
    cancelReadyDelay();
    _readyDelay = core::DelayedCall::call(kReadyDelaySeconds, bind([this] { becomeReady(); }));
}

void PushNotificationAndroid::becomeReady()
{
    _readyDelay.reset();
    // The flag must be set before the replay, or handleNotification would queue every text again.
    // The list is swapped out first, so a handler that makes the game unready can append to
    // _waiting without disturbing this loop.
    _gameReady = true;
    const auto waiting = std::exchange(_waiting, {});
    for (const auto& data : waiting) {
        handleNotification(data, false);
    }
}

void PushNotificationAndroid::deactivated()
{
    // A delay left running would mark the game ready while it is in the background.
    cancelReadyDelay();
    _gameReady = false;
}

void PushNotificationAndroid::cancelReadyDelay()
{
    if (_readyDelay) {
        _readyDelay->dispose();
        _readyDelay.reset();
    }
}

void PushNotificationAndroid::invoked(const std::string& reason, const std::vector<std::string>& arguments)
{
    core::Log::info("PushNotification: invoke handler called, reason:", reason);
    // The empty title is ruled out explicitly, since find with an empty string matches every
    // address at position 0.
    if (reason == kOpenUrl && !arguments.empty() && !_displayTitle.empty()
        && arguments.front().find(_displayTitle) != std::string::npos) {
        handleNotification(arguments.front(), false);
    }
}

void PushNotificationAndroid::handleNotification(const std::string& data, bool fromDisplay)
{
    // Only the text is kept; becomeReady replays it with fromDisplay false, whatever was passed
    // here.
    if (!_gameReady) {
        _waiting.push_back(data);
        return;
    }
    if (_hooks.playSound) {
        _hooks.playSound(kSound);
    }
    // Only the game's own reminders name a handler: a push text or an address that merely holds
    // the mark must not reach one.
    if (const auto className = reminderClass(data); !className.empty()) {
        if (className == kFreeRewardsClass && _hooks.freeRewards) {
            _hooks.freeRewards(data, fromDisplay);
        } else if (className != kFreeRewardsClass) {
            core::Log::info("PushNotification: no handler for the notification class:", className);
        }
        // A reminder ends here even when no hook took it, so it never wakes the poller or reaches
        // the received callback.
        return;
    }
    const auto matchId = readMember(data, "matchID");
    if (_hooks.wakePoller) {
        // No continuation is given: unlike in message, the received callback below does not wait
        // for the poll's answer.
        _hooks.wakePoller(nullptr);
    }
    if (_received) {
        _received(matchId, fromDisplay);
    }
}

std::string PushNotificationAndroid::readMember(const std::string& payload, const std::string& name)
{
    // A plain text search, not a JSON parser: a space after the colon makes the member count as
    // absent. In {"msg":"Hi"} the marker for msg starts at 1 and is 7 long, so the value runs from
    // 8 up to the quote at 10. Without a closing quote the rest of the payload is returned.
    const auto marker = "\"" + name + "\":\"";
    const auto start = payload.find(marker);
    if (start == std::string::npos) {
        return {};
    }
    const auto from = start + marker.size();
    const auto end = payload.find('"', from);
    return payload.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

std::int32_t PushNotificationAndroid::senderNumber(const std::string& from)
{
    // Unsigned, so that overflow wraps by definition: "4294967297" gives 1. "12a3" gives 12, and a
    // text without a leading digit gives 0.
    std::uint32_t value = 0;
    for (const char c : from) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * kDecimal + static_cast<std::uint32_t>(c - '0');
    }
    return static_cast<std::int32_t>(value);
}

} // namespace quor::app
