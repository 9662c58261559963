#pragma once

#include "core/logging/CallbackTarget.h"
#include "core/logging/TraceTarget.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quor::core {

/// The process-wide state that every logger writes through: the trace target, the optional line
/// and error targets, and the muted domains. Made on first use and kept for the process.
class LogTargets {
public:
    /// Makes the trace target on the first call; its domain part is on only when that first
    /// logger's domain is not the default one.
    static TraceTarget& trace(std::string_view firstDomain);
    /// Null until made by the facade. Shared, so that a callback may replace its own target.
    static std::shared_ptr<CallbackTarget> line();
    static std::shared_ptr<CallbackTarget> error();
    static void setLine(std::shared_ptr<CallbackTarget> target);
    static void setError(std::shared_ptr<CallbackTarget> target);

    static bool isMuted(std::string_view domain);
    static void mute(std::string domain);

    /// True while a line or an analytics report is being handed to code outside logging. What is
    /// logged meanwhile goes to the trace only, so a target or an analytics service that logs
    /// cannot call itself without end.
    static bool delivering();

    class Delivery {
    public:
        Delivery();
        ~Delivery();
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;
    };
};

} // namespace quor::core
