#pragma once

#include "core/service/IQuorvaneInAppRater.h"

namespace quor::core {

/// The rating prompt where the device has none: on the desktop build it logs when the prompt
/// would show (once initialised, ready, and at a good moment); elsewhere it stays silent.
class QuorvaneInAppRaterDummy : public IQuorvaneInAppRater {
public:
    static constexpr const char* RATE_NOW = "rate the application now";

    QuorvaneInAppRaterDummy();

    void initialize(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
        std::int32_t, std::int32_t, std::int32_t) override;
    void applicationReady() override;
    void setReadyToRateTheApp() override;

private:
    void promptWhenDue() const;

    bool _initialized = false;
    bool _applicationReady = false;
    bool _readyToRate = false;
};

} // namespace quor::core
