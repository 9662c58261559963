#pragma once

#include "core/service/IQuorvaneAnalytic.h"

namespace quor::core {

/// The analytics service until a real one is installed: every call does nothing.
class QuorvaneAnalyticDummy : public IQuorvaneAnalytic {
public:
    void startSession() override { }
    void endSession() override { }
    void logEvent(const std::string&, const std::string&, const serial::Value&) override { }
    void logError(const std::string&, const std::string&) override { }
    void startTimedEvent(const std::string&) override { }
    void endTimedEvent(const std::string&) override { }
    void setAppVersion(const std::string&) override { }
    void setGender(const std::string&) override { }
    void setUserId(const std::string&) override { }
    void setInAppTransaction(
        const std::string&, const std::string&, double, std::int32_t, const std::string&, const std::string&) override
    {
    }
};

} // namespace quor::core
