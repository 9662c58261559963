#pragma once

#include <cstdint>
#include <string_view>

namespace quor::core {

/// How serious a log line is. A logger lets through the lines whose level is at least its
/// threshold; ALL as a threshold lets everything through and names no channel of its own.
enum class LogEventLevel : std::int32_t {
    FATAL = 1000,
    ERROR = 8,
    WARN = 6,
    INFO = 4,
    DEBUG = 2,
    ALL = 0,
};

constexpr std::int32_t levelValue(LogEventLevel level)
{
    return static_cast<std::int32_t>(level);
}

/// The channel a line of this level carries: "FATAL", "ERROR", "WARN", "INFO" or "DEBUG".
/// ALL, or a value that is no level, has none and gives the empty text.
constexpr std::string_view channelName(LogEventLevel level)
{
    switch (level) {
    case LogEventLevel::FATAL:
        return "FATAL";
    case LogEventLevel::ERROR:
        return "ERROR";
    case LogEventLevel::WARN:
        return "WARN";
    case LogEventLevel::INFO:
        return "INFO";
    case LogEventLevel::DEBUG:
        return "DEBUG";
    case LogEventLevel::ALL:
        break;
    }
    return {};
}

} // namespace quor::core
