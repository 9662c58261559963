#pragma once

#include "core/logging/LogEventLevel.h"
#include "core/logging/LogText.h"
#include "engine/serial/Value.h"

#include <memory>
#include <string>
#include <string_view>

namespace quor::core {

class IQuorvaneAnalytic;

/// One logger of a domain. Lines that pass its threshold, in a domain that is not muted, go to
/// the trace target, then the line target, then (channel "ERROR" only) the error target;
/// warnings, errors and fatals are also reported to the analytics interface as errors.
/// warn, error and analytic also write a mirror line to the debug trace before any test.
/// The extra values follow the message with nothing between them: callers put their own
/// separators into the pieces. Logging never throws.
/// The system makes one logger, the facade's (see Log); another is for a room of its own.
class Logger {
public:
    static constexpr std::string_view DEFAULT_DOMAIN = "quorvane";

    explicit Logger(std::string domain = std::string(DEFAULT_DOMAIN));

    LogEventLevel level() const { return _level; }
    /// An event passes when the threshold is at most its level.
    void setLevel(LogEventLevel level) { _level = level; }
    const std::string& domain() const { return _domain; }

    /// Held weakly: the logger does not own the analytics service. Null until set.
    std::shared_ptr<IQuorvaneAnalytic> analyticInterface() const { return _analytic.lock(); }
    void setAnalyticInterface(const std::shared_ptr<IQuorvaneAnalytic>& analytic) { _analytic = analytic; }

    template <class... V> void debug(std::string_view message, const V&... extra)
    {
        log(LogEventLevel::DEBUG, message, {logText(extra)...});
    }
    template <class... V> void info(std::string_view message, const V&... extra)
    {
        log(LogEventLevel::INFO, message, {logText(extra)...});
    }
    template <class... V> void warn(std::string_view message, const V&... extra)
    {
        log(LogEventLevel::WARN, message, {logText(extra)...});
    }
    template <class... V> void error(std::string_view message, const V&... extra)
    {
        log(LogEventLevel::ERROR, message, {logText(extra)...});
    }
    template <class... V> void fatal(std::string_view message, const V&... extra)
    {
        log(LogEventLevel::FATAL, message, {logText(extra)...});
    }

    /// Records an analytics event, whatever the threshold and the muted domains.
    void analytic(const std::string& category, const std::string& label, const serial::Value& object = nullptr);

    /// One event of a level with its extra values already in text form.
    void log(LogEventLevel level, std::string_view message, const LogPieces& extra);

private:
    bool passes(LogEventLevel level) const;
    void reportError(const std::string& id, const std::string& text);
    void emit(LogEventLevel level, std::string_view message, const LogPieces& extra);

    std::string _domain;
    LogEventLevel _level = LogEventLevel::ALL;
    std::weak_ptr<IQuorvaneAnalytic> _analytic;
};

} // namespace quor::core
