/*
 * Fills a chat line and turns its timestamp into a short label. Setting a line stores the raw time
 * and formats it at once against the wall clock, so the label stays as it was until parse runs
 * again.
 */
#include "solitaire/model/ChatMessageModel.h"

#include "engine/runtime/Clock.h"

#include <array>
#include <cmath>
#include <ctime>

namespace quor::solitaire {

namespace {
constexpr std::array<const char*, 12> MONTHS
    = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr double MS_PER_SECOND = 1000;
constexpr int HOURS_ON_CLOCK = 12;
constexpr int FIRST_TWO_DIGIT_MINUTE = 10;

std::tm localOf(double timeMs)
{
    // Rounding down keeps times before 1970 in the right second: -500 ms becomes second -1, where
    // a plain cast would give 0.
    const auto seconds = static_cast<std::time_t>(std::floor(timeMs / MS_PER_SECOND));
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// Dates beyond what the calendar functions take read as the epoch.
double sane(double timeMs)
{
    constexpr double LARGEST = 8.64e15;
    // The finite test covers NaN and infinities, whose cast to an integer time would be undefined.
    return std::isfinite(timeMs) && std::abs(timeMs) <= LARGEST ? timeMs : 0;
}
} // namespace

ChatMessageModel::ChatMessageModel(std::string userId, std::string message, double timeMs)
{
    parse(std::move(userId), std::move(message), timeMs);
}

void ChatMessageModel::parse(std::string userId, std::string message, double timeMs)
{
    userid = std::move(userId);
    text = std::move(message);
    time = timeMs;
    displayTime = formatTime(timeMs);
}

std::string ChatMessageModel::formatTime(double timeMs)
{
    const auto date = localOf(sane(timeMs));
    const auto now = localOf(static_cast<double>(Clock::wallMs()));
    if (now.tm_year > date.tm_year || now.tm_mon > date.tm_mon || now.tm_mday > date.tm_mday) {
        return std::string(MONTHS[static_cast<std::size_t>(date.tm_mon)]) + " " + std::to_string(date.tm_mday);
    }
    // Hours 0 and 12 both leave remainder 0 and read as 12: 0:05 gives "12:05 AM", 12:05 gives
    // "12:05 PM" and 15:05 gives "3:05 PM".
    const int hour = date.tm_hour % HOURS_ON_CLOCK == 0 ? HOURS_ON_CLOCK : date.tm_hour % HOURS_ON_CLOCK;
    const char* half = date.tm_hour < HOURS_ON_CLOCK ? "AM" : "PM";
    const auto minutes = std::to_string(date.tm_min);
    return std::to_string(hour) + ":" + (date.tm_min < FIRST_TWO_DIGIT_MINUTE ? "0" : "") + minutes + " " + half;
}

} // namespace quor::solitaire
