#pragma once

#include <string>

namespace quor::solitaire {

/// One chat line of a match. Its display time is worked out when the line is set, not as the
/// clock moves on.
class ChatMessageModel {
public:
    /// Milliseconds since 1970.
    double time = 0;
    std::string displayTime;
    std::string userid;
    std::string text;

    ChatMessageModel(std::string userId, std::string message, double timeMs);

    void parse(std::string userId, std::string message, double timeMs);

    /// In local time: "Jun 2" for a date of an earlier day (by year, month or day, each on its
    /// own), else the time on a 12-hour clock, as "9:05 AM".
    static std::string formatTime(double timeMs);
};

} // namespace quor::solitaire
