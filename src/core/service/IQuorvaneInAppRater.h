#pragma once

#include <cstdint>
#include <string>

namespace quor::core {

/// The prompt that asks the player to rate the application, at a good moment.
class IQuorvaneInAppRater {
public:
    static constexpr std::int32_t DEFAULT_DAYS_UNTIL_PROMPT = 5;
    static constexpr std::int32_t DEFAULT_LAUNCHES_UNTIL_PROMPT = 10;
    static constexpr std::int32_t DEFAULT_REMINDER_DAYS = 3;

    virtual ~IQuorvaneInAppRater() = default;

    virtual void initialize(const std::string& rateLabel, const std::string& declineLabel,
        const std::string& laterLabel, const std::string& dialogMessage, const std::string& dialogTitle,
        std::int32_t daysUntilPrompt = DEFAULT_DAYS_UNTIL_PROMPT,
        std::int32_t launchesUntilPrompt = DEFAULT_LAUNCHES_UNTIL_PROMPT,
        std::int32_t reminderDays = DEFAULT_REMINDER_DAYS)
        = 0;
    virtual void applicationReady() = 0;
    /// Marks a good moment for the prompt.
    virtual void setReadyToRateTheApp() = 0;
};

} // namespace quor::core
