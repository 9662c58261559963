/*
 * Schedules local notifications on the device and passes their events to the game's handler.
 * createNewNotification settles the code, sees to the sound, schedules, updates the icon number
 * and files the code under its match for cancelNotificationsByMatchId. getNewNotificationCode and
 * takeCode share _lastCode, so a code given out affects the codes that follow.
 */
#include "app/services/NotificationAndroid.h"

#include "core/logging/Log.h"
#include "core/utils/DelayedCall.h"
#include "engine/runtime/Clock.h"
#include "native/notifications/LocalNotifications.h"

namespace quor::app {
namespace {

constexpr std::int64_t MS_PER_SECOND = 1000;

// Keeps the low 32 bits, so a value past the range turns round: 2147483648 becomes -2147483648.
std::int32_t wrap32(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

/// b - a, wrapping, so that codes still order correctly across the 32-bit turn of the clock.
std::int32_t distance(std::int32_t a, std::int32_t b)
{
    // Widened first, as a 32-bit subtraction could overflow. From 2147483647 to -2147483648 is
    // -4294967295, which wraps to 1.
    return wrap32(std::int64_t{b} - std::int64_t{a});
}

} // namespace

NotificationAndroid::NotificationAndroid(
    std::function<void()> completion, std::shared_ptr<native::LocalNotifications> service)
    : _completion(std::move(completion)), _service(std::move(service))
{
}

void NotificationAndroid::onCreate()
{
    if (_service) {
        core::Log::info("Notification(): is Supported!");
        listen();
    }
    // Held by the pending call only: the completion may hold whoever made this binding.
    if (_completion) {
        core::DelayedCall::call(0, [completion = std::move(_completion)] { completion(); });
        // A moved-from std::function holds an unspecified value, so it is emptied explicitly.
        _completion = nullptr;
    }
}

void NotificationAndroid::onDispose()
{
    _handler = nullptr;
    _soundPlayer = nullptr;
}

void NotificationAndroid::listen()
{
    _service->onShown.add(*this, bind([this](const native::LocalNotification& n) { shown(n); }));
    _service->onSelected.add(*this, bind([this](const native::LocalNotification& n) { selected(n); }));
}

std::int32_t NotificationAndroid::getNewNotificationCode()
{
    const auto now = wrap32(Clock::wallMs());
    // A caller uses the code and the three after it, so a code within a block of the last one
    // would share reminders with it.
    if (_codeGiven && distance(_lastCode, now) < CODE_BLOCK) {
        _lastCode = wrap32(std::int64_t{_lastCode} + CODE_BLOCK);
    } else {
        _lastCode = now;
    }
    _codeGiven = true;
    return _lastCode;
}

// With a last code of 1000, asking for 1001 gives 1001, 1000 gives 1000, and 990 gives 1000 +
// CODE_BLOCK. The code used can therefore differ from the one asked for.
std::int32_t NotificationAndroid::takeCode(std::int32_t asked)
{
    if (asked > _lastCode) {
        _lastCode = asked;
    } else if (asked < _lastCode) {
        _lastCode = wrap32(std::int64_t{_lastCode} + CODE_BLOCK);
    }
    return _lastCode;
}

bool NotificationAndroid::createNewNotification(std::int32_t notificationCode, const std::string& tickerText,
    const std::string& notificationTitle, const std::string& notificationBody, std::int32_t notificationNumberDisplayed,
    std::int32_t, std::int32_t delay, bool playSound, bool vibrate, const std::optional<std::string>& data)
{
    if (!_service) {
        core::Log::info("sendNotification(): not supported on this device");
        return false;
    }
    native::LocalNotification n;
    n.code = takeCode(notificationCode);
    n.tickerText = tickerText;
    n.title = notificationTitle;
    n.body = notificationBody;
    n.count = notificationNumberDisplayed;
    n.vibrate = vibrate;
    // A notification due soon has its sound played by the game right away, below; a later one
    // carries the sound itself.
    n.sound = playSound && delay > IN_GAME_SOUND_DELAY;
    // The delay is in seconds and needs the 64-bit factor: 3000000 seconds are 3000000000 ms, too
    // many for 32 bits.
    n.dueWallMs = Clock::wallMs() + std::int64_t{delay} * MS_PER_SECOND;
    n.data = data;

    if (playSound && delay <= IN_GAME_SOUND_DELAY && _soundPlayer) {
        _soundPlayer(SOUND);
    }
    if (!_service->schedule(n)) {
        core::Log::info("sendNotification():failed:", n.code);
        return false;
    }
    // A positive number replaces the count, zero or less adds one: from 2, a 5 gives 5 and a 0
    // gives 3.
    _count = notificationNumberDisplayed > 0 ? notificationNumberDisplayed : _count + 1;
    showIconNumber();
    core::Log::info("sendNotification():sent:", n.code);

    if (data) {
        const auto matchId = readMember(*data, "matchID");
        if (matchId.size() >= MIN_MATCH_ID_LENGTH) {
            _byMatch[matchId].push_back(n.code);
        }
    }
    return true;
}

void NotificationAndroid::cancelNotification(std::int32_t notificationCode)
{
    if (!_service) {
        return;
    }
    _service->cancel(notificationCode);
    showIconNumber();
}

void NotificationAndroid::cancelNotificationsByMatchId(const std::string& matchId)
{
    const auto found = _byMatch.find(matchId);
    if (found == _byMatch.end()) {
        return;
    }
    // Copied, because the erase destroys the vector that found points at.
    const auto codes = found->second;
    _byMatch.erase(found);
    for (const auto code : codes) {
        cancelNotification(code);
    }
}

void NotificationAndroid::setBadgeNumber(std::int32_t badge)
{
    _count = badge;
    showIconNumber();
}

void NotificationAndroid::showIconNumber()
{
    if (_service) {
        _service->setIconNumber(_count);
    }
}

void NotificationAndroid::shown(const native::LocalNotification& n)
{
    core::Log::info("Notification shown: code ", n.code, ", data ", n.data.value_or(""));
    if (_handler) {
        _handler(n.data.value_or(""), true);
    }
}

void NotificationAndroid::selected(const native::LocalNotification& n)
{
    core::Log::info("Notification selected: code ", n.code, ", data ", n.data.value_or(""));
    // Lowered before cancelNotification, which sends the count to the icon. The handler comes
    // last, so a badge number it sets stays.
    _count -= 1;
    cancelNotification(n.code);
    if (_handler) {
        _handler(n.data.value_or(""), false);
    }
}

// Searches the text instead of parsing JSON, so it finds only a text value written with no space
// around the colon: {"matchID":"abc12"} gives "abc12". The value ends at the next quote, or at the
// end of the payload if there is none; a missing name gives an empty text.
std::string NotificationAndroid::readMember(const std::string& payload, const std::string& name)
{
    const auto key = "\"" + name + "\":\"";
    const auto start = payload.find(key);
    if (start == std::string::npos) {
        return {};
    }
    const auto from = start + key.size();
    const auto end = payload.find('"', from);
    return payload.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

} // namespace quor::app
