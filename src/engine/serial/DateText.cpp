/*
 * Turns milliseconds since 1970 into two text forms, both in universal time. Each public function
 * first checks that the date is representable, then has civilTime split it into calendar and clock
 * parts, and formats those. The check must come first, because civilTime casts the double to a
 * 64-bit integer, which is undefined for NaN or values too large.
 */
#include "engine/serial/DateText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace quor::serial {

namespace {

constexpr std::int64_t msPerSecond = 1000;
constexpr std::int64_t msPerDay = 86'400'000;
constexpr int daysPerWeek = 7;
/// 1970-01-01 was a Thursday.
constexpr int epochWeekday = 4;
/// The furthest date the runtime represents, either side of 1970.
constexpr double maxDateMs = 8.64e15;

// Months and days count from 1, weekdays from 0 for Sunday.
struct CivilTime {
    std::int64_t year;
    int month;
    int day;
    int weekday;
    int hour;
    int minute;
    int second;
    int ms;
};

/// Days since 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's algorithm).
void civilFromDays(std::int64_t days, std::int64_t& year, int& month, int& day)
{
    // Counts from 0000-03-01 instead, so that the leap day ends the shifted year. Day 0 becomes
    // 719468: era 4, year 369 of the era, day 306 of that year, shifted month 10, which comes out
    // as 1 January 1970.
    days += 719468;
    // Integer division truncates toward zero, so negative days are moved down first to land in the
    // earlier era.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

CivilTime civilTime(double ms)
{
    const auto total = static_cast<std::int64_t>(std::floor(ms));
    std::int64_t days = total / msPerDay;
    std::int64_t inDay = total % msPerDay;
    // Before 1970 the remainder is negative. For -1 ms, days 0 and inDay -1 become day -1 and
    // 86399999, which is 1969-12-31 23:59:59.999.
    if (inDay < 0) {
        inDay += msPerDay;
        --days;
    }
    CivilTime t{};
    civilFromDays(days, t.year, t.month, t.day);
    // The remainder may be as low as -6, so a week is added before the final modulo: day -1 gives
    // (-1 + 7 + 4) % 7 = 3, a Wednesday.
    t.weekday = static_cast<int>(((days % daysPerWeek) + daysPerWeek + epochWeekday) % daysPerWeek);
    t.ms = static_cast<int>(inDay % msPerSecond);
    const auto seconds = inDay / msPerSecond;
    t.second = static_cast<int>(seconds % 60);
    t.minute = static_cast<int>(seconds / 60 % 60);
    t.hour = static_cast<int>(seconds / 3600);
    return t;
}

bool representable(double ms)
{
    return std::isfinite(ms) && std::fabs(ms) <= maxDateMs;
}

} // namespace

std::string dateToText(double ms)
{
    if (!representable(ms)) {
        return "Invalid Date";
    }
    // Indexed by CivilTime::weekday, so Sunday must stay first.
    static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[]
        = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto t = civilTime(ms);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s %s %d %02d:%02d:%02d GMT+0000 %lld", days[t.weekday], months[t.month - 1],
        t.day, t.hour, t.minute, t.second, static_cast<long long>(t.year));
    return buffer;
}

std::string dateToIso(double ms)
{
    if (!representable(ms)) {
        return {};
    }
    const auto t = civilTime(ms);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02dT%02d:%02d:%02d.%03dZ", static_cast<long long>(t.year),
        t.month, t.day, t.hour, t.minute, t.second, t.ms);
    return buffer;
}

} // namespace quor::serial
