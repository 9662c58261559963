#include "core/logging/LineFormattedTarget.h"

#include "engine/runtime/Clock.h"

#include <ctime>
#include <fmt/core.h>

namespace quor::core {

namespace {
constexpr std::int64_t msPerSecond = 1000;
constexpr int firstYear = 1900;

struct LocalTime {
    std::tm fields{};
    int milliseconds = 0;
};

LocalTime localTime(std::int64_t wallMs)
{
    // Round toward the past, so a reading before 1970 still has milliseconds from 0 to 999.
    std::int64_t seconds = wallMs / msPerSecond;
    std::int64_t rest = wallMs % msPerSecond;
    if (rest < 0) {
        rest += msPerSecond;
        --seconds;
    }
    LocalTime local;
    const auto when = static_cast<std::time_t>(seconds);
    localtime_r(&when, &local.fields);
    local.milliseconds = static_cast<int>(rest);
    return local;
}
} // namespace

void LineFormattedTarget::logEvent(
    std::string_view channel, std::string_view domain, std::string_view message, const LogPieces& extra)
{
    const auto head = prefix(Clock::wallMs());
    std::string rest;
    if (includeChannel) {
        rest += fmt::format("[{}]{}", channel, fieldSeparator);
    }
    if (includeDomain) {
        rest += fmt::format("[{}]{}", domain, fieldSeparator);
    }
    rest += concatenated(message, extra);
    internalLog(head, rest);
}

std::string LineFormattedTarget::prefix(std::int64_t wallMs) const
{
    if (!includeDate && !includeTime) {
        return {};
    }
    const auto local = localTime(wallMs);
    const auto& tm = local.fields;
    std::string text;
    if (includeDate) {
        text += fmt::format("{}/{}/{}{}", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + firstYear, fieldSeparator);
    }
    if (includeTime) {
        text += fmt::format(
            "{:02}:{:02}:{:02}.{:03}{}", tm.tm_hour, tm.tm_min, tm.tm_sec, local.milliseconds, fieldSeparator);
    }
    return text;
}

void LineFormattedTarget::internalLog(const std::string&, const std::string&)
{
}

} // namespace quor::core
