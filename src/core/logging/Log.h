#pragma once

#include "core/logging/Logger.h"

#include <functional>
#include <memory>
#include <string>

namespace quor::core {

/// The logging facade of the whole system: static operations over one process-wide logger of
/// the domain "quorvane", made with the trace target at the first call.
/// During start-up the application adds the error target (the splash's status line) and the
/// service register sets the analytics interface; events logged before reach no analytics.
///     Log::warn("Localization id [", id, "] not found");
class Log {
public:
    template <class... V> static void debug(std::string_view message, const V&... extra)
    {
        logger().debug(message, extra...);
    }
    template <class... V> static void info(std::string_view message, const V&... extra)
    {
        logger().info(message, extra...);
    }
    template <class... V> static void warn(std::string_view message, const V&... extra)
    {
        logger().warn(message, extra...);
    }
    template <class... V> static void error(std::string_view message, const V&... extra)
    {
        logger().error(message, extra...);
    }
    template <class... V> static void fatal(std::string_view message, const V&... extra)
    {
        logger().fatal(message, extra...);
    }
    static void analytic(const std::string& category, const std::string& label, const serial::Value& object = nullptr)
    {
        logger().analytic(category, label, object);
    }

    static std::shared_ptr<IQuorvaneAnalytic> analyticInterface() { return logger().analyticInterface(); }
    /// Held weakly: whoever made the service (the service locator) keeps it.
    static void setAnalyticInterface(const std::shared_ptr<IQuorvaneAnalytic>& analytic)
    {
        logger().setAnalyticInterface(analytic);
    }

    /// The line target: every line that passes, with time, channel and domain. Replaces an
    /// earlier one.
    static void addTarget(std::function<void(const std::string&)> callback);
    static void removeTarget();
    /// The error target: lines of the channel "ERROR" only, formatted as the line target's.
    static void addErrorTarget(std::function<void(const std::string&)> callback);
    /// Mutes every logger of the domain, except for its mirror traces and analytics events.
    static void filter(std::string domain);

    /// The facade's logger, for its threshold.
    static Logger& logger();
};

} // namespace quor::core
