/*
 * Turns a date text into milliseconds since 1970-01-01 00:00 UTC. readDateText cuts the text into
 * words and hands month, day, time, zone and year to small helpers that answer nothing for a word
 * they cannot take; one such answer fails the whole text. The accepted parts become a day count
 * and a count of seconds, joined in the last step.
 */
#include "solitaire/model/DateTextReader.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <sstream>
#include <string>

namespace quor::solitaire {

namespace {
constexpr std::array<std::string_view, 12> MONTHS
    = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::string_view ZONE_PREFIX = "GMT";
constexpr std::size_t OFFSET_DIGITS = 4;
constexpr int MINUTES_PER_HOUR = 60;
constexpr int HUNDRED = 100;
constexpr double MS_PER_SECOND = 1000;
constexpr double MS_PER_DAY = 86400000;
constexpr int MAX_DAY = 31;
constexpr int MAX_HOUR = 23;
constexpr int MAX_MINUTE = 59;
constexpr int MAX_SECOND = 60;
constexpr int MAX_YEAR = 275000;
constexpr int MAX_OFFSET_HOURS = 14;

// The number must fill the whole text: from_chars stops at the first character it cannot use, so
// "12a" fails on the end check. A minus is taken, a plus or a leading blank is not.
std::optional<int> readNumber(std::string_view text)
{
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> monthOf(std::string_view name)
{
    for (std::size_t i = 0; i < MONTHS.size(); ++i) {
        if (MONTHS[i] == name) {
            return static_cast<int>(i) + 1;
        }
    }
    return std::nullopt;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, counted in eras of 400
// years (146097 days) from a year that starts in March, so that leap days fall at its end.
std::int64_t daysFromCivil(std::int64_t year, int month, int day)
{
    // January and February count to the year before, so 1970-01-01 is day 306 of 1969 and comes
    // out as 0.
    year -= month <= 2 ? 1 : 0;
    // Integer division rounds toward zero, so a negative year is shifted first: -1 gives era -1
    // instead of 0, which keeps yearOfEra within 0 to 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::optional<int> offsetMinutes(std::string_view zone)
{
    if (zone.substr(0, ZONE_PREFIX.size()) != ZONE_PREFIX) {
        return std::nullopt;
    }
    zone.remove_prefix(ZONE_PREFIX.size());
    if (zone.size() != OFFSET_DIGITS + 1 || (zone[0] != '+' && zone[0] != '-')) {
        return std::nullopt;
    }
    const auto digits = readNumber(zone.substr(1));
    if (!digits || *digits / HUNDRED > MAX_OFFSET_HOURS || *digits % HUNDRED > MAX_MINUTE) {
        return std::nullopt;
    }
    // Hours and minutes share one number: "-0700" is read as 700, split into 7 and 0, and answered
    // as -420.
    const int minutes = *digits / HUNDRED * MINUTES_PER_HOUR + *digits % HUNDRED;
    return zone[0] == '-' ? -minutes : minutes;
}

struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

std::optional<ClockTime> clockOf(std::string_view text)
{
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') {
        return std::nullopt;
    }
    const auto hour = readNumber(text.substr(0, 2));
    const auto minute = readNumber(text.substr(3, 2));
    const auto second = readNumber(text.substr(6, 2));
    if (!hour || !minute || !second || *hour > MAX_HOUR || *minute > MAX_MINUTE || *second > MAX_SECOND) {
        return std::nullopt;
    }
    return ClockTime{*hour, *minute, *second};
}
} // namespace

std::optional<double> readDateText(std::string_view text)
{
    std::istringstream words{std::string(text)};
    std::string weekday, monthName, dayText, clockText, zone, yearText, extra;
    if (!(words >> weekday >> monthName >> dayText >> clockText >> zone >> yearText) || (words >> extra)) {
        return std::nullopt;
    }
    const auto month = monthOf(monthName);
    const auto day = readNumber(dayText);
    const auto clock = clockOf(clockText);
    const auto offset = offsetMinutes(zone);
    const auto year = readNumber(yearText);
    // Of the weekday only the length counts; it is not compared with the date.
    if (weekday.size() != 3 || !month || !day || *day < 1 || *day > MAX_DAY || !clock || !offset || !year
        || *year < -MAX_YEAR || *year > MAX_YEAR) {
        return std::nullopt;
    }
    // The offset is subtracted to reach UTC: 17:57:14 at -0700 gives (1077 + 420) * 60 + 14 =
    // 89834 seconds, which runs past 86400 into the next day.
    const double seconds = (clock->hour * MINUTES_PER_HOUR + clock->minute - *offset) * 60.0 + clock->second;
    return static_cast<double>(daysFromCivil(*year, *month, *day)) * MS_PER_DAY + seconds * MS_PER_SECOND;
}

} // namespace quor::solitaire
