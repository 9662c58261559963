#pragma once

#include "engine/runtime/Object.h"
#include "engine/runtime/Timer.h"
#include "native/analytics/AnalyticsHit.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

namespace quor::native {

/// The device's web-analytics tracker on this machine: hits are queued and, at the dispatch
/// interval or when asked, written as JSON lines to a file of the profile, which never grows past
/// its limit (the oldest lines go first). Nothing leaves the machine. The queue is bounded too:
/// past MaxQueued the oldest hit is dropped.
/// Make it with create<AnalyticsTracker>(file, trackerId); dispatching runs on the game thread.
class AnalyticsTracker : public Object {
public:
    static constexpr std::size_t MaxQueued = 500;
    static constexpr std::size_t DefaultMaxFileBytes = std::size_t{512} << 10;
    static constexpr double DefaultDispatchSeconds = 60;
    static constexpr const char* FileName = "analytics.jsonl";

    static std::filesystem::path defaultFile();

    AnalyticsTracker(std::filesystem::path file, std::string trackerId, std::size_t maxFileBytes = DefaultMaxFileBytes);

    void setDispatchInterval(double seconds);
    void setAppName(std::string name) { _appName = std::move(name); }
    void setAppVersion(std::string version) { _appVersion = std::move(version); }
    const std::string& trackerId() const { return _trackerId; }

    void startSession();
    void sendEvent(const std::string& category, const std::string& action, const std::string& label);
    void sendView(const std::string& screen);
    /// Non-fatal: the game goes on after it.
    void sendException(const std::string& id, const std::string& description);
    void sendTransaction(const std::string& transactionId, double total);
    void sendItem(const std::string& transactionId, const std::string& code, const std::string& name,
        const std::string& category, double price, std::int32_t quantity);

    /// Writes every queued hit to the file now.
    void dispatch();
    std::size_t queued() const { return _queue.size(); }
    std::size_t sessions() const { return _sessions; }
    const std::filesystem::path& file() const { return _file; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void queue(HitKind kind, std::vector<std::pair<std::string, std::string>> fields);
    std::string keptLines() const;

    std::filesystem::path _file;
    std::string _trackerId;
    std::size_t _maxFileBytes;
    std::string _appName;
    std::string _appVersion;
    std::deque<AnalyticsHit> _queue;
    std::shared_ptr<Timer> _timer;
    std::size_t _sessions = 0;
};

} // namespace quor::native
