#include "core/service/QuorvaneInAppRaterDummy.h"

#include "core/logging/Log.h"
#include "core/utils/DeviceUtil.h"

namespace quor::core {

QuorvaneInAppRaterDummy::QuorvaneInAppRaterDummy()
{
    initialize({}, {}, {}, {}, {}, DEFAULT_DAYS_UNTIL_PROMPT, DEFAULT_LAUNCHES_UNTIL_PROMPT, DEFAULT_REMINDER_DAYS);
    applicationReady();
}

void QuorvaneInAppRaterDummy::initialize(const std::string&, const std::string&, const std::string&, const std::string&,
    const std::string&, std::int32_t, std::int32_t, std::int32_t)
{
    _initialized = true;
    promptWhenDue();
}

void QuorvaneInAppRaterDummy::applicationReady()
{
    _applicationReady = true;
    promptWhenDue();
}

void QuorvaneInAppRaterDummy::setReadyToRateTheApp()
{
    _readyToRate = true;
    promptWhenDue();
}

void QuorvaneInAppRaterDummy::promptWhenDue() const
{
    if (DeviceUtil::isDesktopRuntime() && _initialized && _applicationReady && _readyToRate) {
        Log::info(RATE_NOW);
    }
}

} // namespace quor::core
