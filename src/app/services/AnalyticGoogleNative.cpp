/*
 * Passes the game's analytics calls on to a tracker that is built when the first version is set.
 * Until then, and for good if the maker answers null, events, errors and purchases are dropped.
 * One number holds the session state: zero before any session, a marker while one runs, or else
 * the time from which a new one may start.
 */
#include "app/services/AnalyticGoogleNative.h"

#include "core/utils/DelayedCall.h"
#include "engine/runtime/Clock.h"
#include "engine/serial/Json.h"
#include "native/analytics/AnalyticsTracker.h"

namespace quor::app {
namespace {

std::string eventLabel(const std::string& label, const serial::Value& obj)
{
    // Without a record the label takes its place: "buy" alone becomes an object with "source" and
    // "label" both "buy". A value that is neither text nor object is written as it is.
    serial::Value record = obj.isNullish() ? serial::Value(label) : obj;
    if (record.isString()) {
        auto wrapped = serial::Value::object();
        wrapped.asObject().set("source", record);
        record = wrapped;
    }
    if (record.isObject()) {
        // The caller's record itself receives the action, as the tracker's users expect.
        record.asObject().set("label", label);
    }
    // A record that cannot be written costs only its details; the event still goes out with the
    // label.
    try {
        return serial::Json::write(record);
    } catch (const std::exception&) {
        return serial::Json::write(serial::Value(label));
    }
}

} // namespace

AnalyticGoogleNative::AnalyticGoogleNative(std::string trackerId, std::function<void()> completion, TrackerMaker maker)
    : _trackerId(std::move(trackerId)), _completion(std::move(completion)), _maker(std::move(maker))
{
    if (!_maker) {
        _maker = [](const std::string& id) {
            return create<native::AnalyticsTracker>(native::AnalyticsTracker::defaultFile(), id);
        };
    }
}

void AnalyticGoogleNative::onCreate()
{
    // Held by the pending call only: the completion may hold whoever made this binding.
    if (_completion) {
        core::DelayedCall::call(0, [completion = std::move(_completion)] { completion(); });
        // A moved-from function is left in an unspecified state, so it is cleared explicitly.
        _completion = nullptr;
    }
}

void AnalyticGoogleNative::onDispose()
{
    if (_tracker) {
        _tracker->dispatch();
        _tracker->dispose();
    }
}

std::uint32_t AnalyticGoogleNative::now()
{
    // Going through 64 bits keeps the low 32 bits of a large time; a direct conversion from an
    // out-of-range double would be undefined.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(Clock::nowMs()));
}

void AnalyticGoogleNative::buildTracker()
{
    // Set before the maker runs, so that a null answer is not asked for again.
    _trackerTried = true;
    _tracker = _maker(_trackerId);
    if (!_tracker) {
        return;
    }
    _tracker->setDispatchInterval(kDispatchSeconds);
    _tracker->setAppName(kPackageName);
    if (_version) {
        _tracker->setAppVersion(*_version);
    }
}

void AnalyticGoogleNative::setAppVersion(const std::string& version)
{
    // No version differs from any version, so the first one also starts a session; repeating the
    // same one does not.
    const auto previous = _version;
    _version = version;
    if (!_tracker && !_trackerTried) {
        buildTracker();
    }
    if (!_tracker) {
        return;
    }
    _tracker->setAppVersion(version);
    if (previous != version) {
        _tracker->startSession();
    }
}

void AnalyticGoogleNative::startSession()
{
    if (silent()) {
        return;
    }
    // After a session ended at 500000 the next is due from 620000: an activation at 600000 starts
    // none.
    const bool due = _nextSessionTime == 0 || (_nextSessionTime != SESSION_RUNNING && now() >= _nextSessionTime);
    if (!due) {
        return;
    }
    _tracker->startSession();
    _nextSessionTime = SESSION_RUNNING;
}

void AnalyticGoogleNative::endSession()
{
    if (_tracker) {
        _tracker->dispatch();
    }
    _nextSessionTime = now() + kDeltaBetweenSessions;
}

void AnalyticGoogleNative::logEvent(const std::string& eventName, const std::string& label, const serial::Value& obj)
{
    if (silent()) {
        return;
    }
    _tracker->sendEvent(eventName, label, eventLabel(label, obj));
    if (label.find("constructor") != std::string::npos) {
        _tracker->sendView(eventName);
    }
}

void AnalyticGoogleNative::logError(const std::string& errorId, const std::string& errorName)
{
    if (silent()) {
        return;
    }
    _tracker->sendException(errorId, errorName);
}

void AnalyticGoogleNative::setInAppTransaction(const std::string& transactionId, const std::string& product,
    double cost, std::int32_t quantity, const std::string& category, const std::string&)
{
    if (silent()) {
        return;
    }
    _tracker->sendTransaction(transactionId, cost);
    // A quantity of none would give an infinite unit price: the whole cost is one unit then.
    const double unitPrice = quantity > 0 ? cost / quantity : cost;
    _tracker->sendItem(transactionId, product, product, category, unitPrice, quantity);
    _tracker->dispatch();
}

} // namespace quor::app
