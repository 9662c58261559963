#pragma once

#include "core/logging/LogText.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quor::core {

/// Base of the places log lines go. It formats a line as date, time, channel, domain, message
/// and extra values, each part only when its flag is on; a subclass decides where it is written.
/// The time is local time, read once per line from the runtime's wall clock.
class LineFormattedTarget {
public:
    LineFormattedTarget() = default;
    LineFormattedTarget(const LineFormattedTarget&) = delete;
    LineFormattedTarget& operator=(const LineFormattedTarget&) = delete;
    virtual ~LineFormattedTarget() = default;

    std::string fieldSeparator = " ";
    bool includeDate = true;
    bool includeTime = true;
    bool includeChannel = true;
    bool includeDomain = false;

    /// Formats one line and writes it. The extra values follow the message with nothing between.
    void logEvent(std::string_view channel, std::string_view domain, std::string_view message, const LogPieces& extra);

    /// The date and time parts of a line for a wall-clock reading in milliseconds since 1970,
    /// each followed by the separator: "3/7/2026 09:05:03.042 ".
    std::string prefix(std::int64_t wallMs) const;

protected:
    /// Writes one formatted line, handed over as its date-and-time prefix and the rest.
    /// The base writes nothing.
    virtual void internalLog(const std::string& prefix, const std::string& rest);
};

} // namespace quor::core
