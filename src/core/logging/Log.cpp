#include "core/logging/Log.h"

#include "core/logging/LogTargets.h"

namespace quor::core {

namespace {
std::shared_ptr<CallbackTarget> callbackTarget(std::function<void(const std::string&)> callback)
{
    auto target = std::make_shared<CallbackTarget>(std::move(callback));
    target->includeDate = false;
    target->includeDomain = true;
    return target;
}
} // namespace

Logger& Log::logger()
{
    static Logger facade;
    return facade;
}

void Log::addTarget(std::function<void(const std::string&)> callback)
{
    logger();
    LogTargets::setLine(callbackTarget(std::move(callback)));
}

void Log::removeTarget()
{
    LogTargets::setLine(nullptr);
}

void Log::addErrorTarget(std::function<void(const std::string&)> callback)
{
    logger();
    LogTargets::setError(callbackTarget(std::move(callback)));
}

void Log::filter(std::string domain)
{
    logger();
    LogTargets::mute(std::move(domain));
}

} // namespace quor::core
