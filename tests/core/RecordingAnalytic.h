/*
 * Stands in for the analytics service in tests and turns each call into a line made of the
 * method's name and its arguments, with spaces between them. The overrides all end in record(),
 * which stores the line and then runs the hook, so a test can compare the whole list or merge the
 * calls into a list of its own.
 */
#pragma once

#include "core/service/IQuorvaneAnalytic.h"

#include <functional>
#include <string>
#include <vector>

namespace quor::core::testing {

/// An analytics service that writes down every call as one line of text.
class RecordingAnalytic : public IQuorvaneAnalytic {
public:
    std::vector<std::string> calls;
    serial::Value lastObject;
    /// Runs on every call, after it is written down.
    std::function<void()> onCall;

    void startSession() override { record("startSession"); }
    void endSession() override { record("endSession"); }
    void logEvent(const std::string& category, const std::string& label, const serial::Value& object) override
    {
        // Set before record(), so that the hook already sees the object of this event.
        lastObject = object;
        record("logEvent " + category + " " + label + " " + object.toText());
    }
    void logError(const std::string& id, const std::string& text) override { record("logError " + id + " " + text); }
    void startTimedEvent(const std::string& name) override { record("startTimedEvent " + name); }
    void endTimedEvent(const std::string& name) override { record("endTimedEvent " + name); }
    void setAppVersion(const std::string& version) override { record("setAppVersion " + version); }
    void setGender(const std::string& gender) override { record("setGender " + gender); }
    void setUserId(const std::string& user) override { record("setUserId " + user); }
    void setInAppTransaction(const std::string& transactionId, const std::string& productId, double cost,
        std::int32_t quantity, const std::string& category, const std::string& currency) override
    {
        // std::to_string would write a cost of 1.5 as "1.500000".
        record("setInAppTransaction " + transactionId + " " + productId + " " + serial::numberToText(cost) + " "
            + std::to_string(quantity) + " " + category + " " + currency);
    }

private:
    void record(std::string call)
    {
        // Stored first, so the hook can read this call as calls.back(). An unset hook is skipped,
        // because calling an empty std::function throws.
        calls.push_back(std::move(call));
        if (onCall) {
            onCall();
        }
    }
};

} // namespace quor::core::testing
