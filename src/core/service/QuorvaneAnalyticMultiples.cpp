#include "core/service/QuorvaneAnalyticMultiples.h"

#include "core/logging/Log.h"

namespace quor::core {

namespace {
constexpr std::uint32_t everyService = 0xFFFFFFFFu;

std::uint32_t& mask()
{
    static std::uint32_t shown = everyService;
    return shown;
}
} // namespace

std::uint32_t QuorvaneAnalyticMultiples::showingMask()
{
    return mask();
}

void QuorvaneAnalyticMultiples::setShowingMask(std::uint32_t shown)
{
    mask() = shown;
}

bool QuorvaneAnalyticMultiples::addAnalytic(std::shared_ptr<IQuorvaneAnalytic> service)
{
    if (!service) {
        Log::warn("QuorvaneAnalyticMultiples::addAnalytic a null service");
        return false;
    }
    if (_services.size() >= MAX_SERVICES) {
        Log::warn("QuorvaneAnalyticMultiples::addAnalytic no bit of the mask is left for another service");
        return false;
    }
    _services.push_back(std::move(service));
    return true;
}

template <class Call> void QuorvaneAnalyticMultiples::forEachShown(Call call)
{
    // A copy: a service may add another while it is being called.
    const auto services = _services;
    for (std::size_t i = 0; i < services.size(); ++i) {
        if ((mask() >> i) & 1u) {
            call(*services[i]);
        }
    }
}

void QuorvaneAnalyticMultiples::startSession()
{
    forEachShown([](IQuorvaneAnalytic& service) { service.startSession(); });
}

void QuorvaneAnalyticMultiples::endSession()
{
    forEachShown([](IQuorvaneAnalytic& service) { service.endSession(); });
}

void QuorvaneAnalyticMultiples::logEvent(
    const std::string& category, const std::string& label, const serial::Value& object)
{
    forEachShown([&](IQuorvaneAnalytic& service) { service.logEvent(category, label, object); });
}

void QuorvaneAnalyticMultiples::logError(const std::string& id, const std::string& text)
{
    forEachShown([&](IQuorvaneAnalytic& service) { service.logError(id, text); });
}

void QuorvaneAnalyticMultiples::startTimedEvent(const std::string& name)
{
    forEachShown([&](IQuorvaneAnalytic& service) { service.startTimedEvent(name); });
}

void QuorvaneAnalyticMultiples::endTimedEvent(const std::string& name)
{
    forEachShown([&](IQuorvaneAnalytic& service) { service.endTimedEvent(name); });
}

void QuorvaneAnalyticMultiples::setAppVersion(const std::string& version)
{
    forEachShown([&](IQuorvaneAnalytic& service) { service.setAppVersion(version); });
}

void QuorvaneAnalyticMultiples::setGender(const std::string& gender)
{
    forEachShown([&](IQuorvaneAnalytic& service) { service.setGender(gender); });
}

void QuorvaneAnalyticMultiples::setUserId(const std::string& user)
{
    forEachShown([&](IQuorvaneAnalytic& service) { service.setUserId(user); });
}

void QuorvaneAnalyticMultiples::setInAppTransaction(const std::string& transactionId, const std::string& productId,
    double cost, std::int32_t quantity, const std::string& category, const std::string& currency)
{
    forEachShown([&](IQuorvaneAnalytic& service) {
        service.setInAppTransaction(transactionId, productId, cost, quantity, category, currency);
    });
}

} // namespace quor::core
