#pragma once

#include "core/service/IQuorvaneAnalytic.h"
#include "engine/runtime/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quor::native {
class AnalyticsTracker;
}

namespace quor::app {

/// Analytics through the device's web-analytics tracker: events, screen views, errors and store
/// purchases. It stays silent until the application has told it its version, and builds the tracker
/// then; events before that are dropped, not queued. A session starts with each new version and on
/// an activation after at least two minutes away; each deactivation sends the queued hits.
/// Made with create(); the completion is called after the current event.
class AnalyticGoogleNative : public Object, public core::IQuorvaneAnalytic {
public:
    static constexpr std::uint32_t kDeltaBetweenSessions = 120000;
    static constexpr double kDispatchSeconds = 60;
    /// The application name the tracker reports.
    static constexpr const char* kPackageName = "com.quorvane.solitaire";

    /// Makes the tracker for a tracker id; a maker that answers null is a device without
    /// analytics, and the binding stays silent for the run.
    using TrackerMaker = std::function<std::shared_ptr<native::AnalyticsTracker>(const std::string& trackerId)>;

    /// Without a maker the tracker writes to the profile's file.
    AnalyticGoogleNative(std::string trackerId, std::function<void()> completion, TrackerMaker maker = {});

    void startSession() override;
    void endSession() override;
    void logEvent(const std::string& eventName, const std::string& label, const serial::Value& obj) override;
    void logError(const std::string& errorId, const std::string& errorName) override;
    void startTimedEvent(const std::string&) override { }
    void endTimedEvent(const std::string&) override { }
    void setAppVersion(const std::string& version) override;
    void setGender(const std::string&) override { }
    void setUserId(const std::string&) override { }
    void setInAppTransaction(const std::string& transactionId, const std::string& product, double cost,
        std::int32_t quantity, const std::string& category, const std::string& currency) override;

    const std::shared_ptr<native::AnalyticsTracker>& tracker() const { return _tracker; }
    std::uint32_t nextSessionTime() const { return _nextSessionTime; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    static constexpr std::uint32_t SESSION_RUNNING = 1;

    void buildTracker();
    bool silent() const { return !_version || !_tracker; }
    static std::uint32_t now();

    std::string _trackerId;
    std::function<void()> _completion;
    TrackerMaker _maker;
    std::shared_ptr<native::AnalyticsTracker> _tracker;
    bool _trackerTried = false;
    std::optional<std::string> _version;
    std::uint32_t _nextSessionTime = 0;
};

} // namespace quor::app
