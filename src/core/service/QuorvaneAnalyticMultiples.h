#pragma once

#include "core/service/IQuorvaneAnalytic.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace quor::core {

/// Fans every analytics call out to several services, in the order they were added.
/// Service number i receives calls only while bit i of the process-wide showing mask is set,
/// so the mask tells 32 services apart; a 33rd is refused. It owns its services.
/// Once the configuration has loaded, the application sets the mask from the tuning constant
/// "ga_mask", whose signed bits are taken as they are: a missing constant reads 0 and so
/// switches every service off.
class QuorvaneAnalyticMultiples : public IQuorvaneAnalytic {
public:
    static constexpr std::size_t MAX_SERVICES = 32;

    static std::uint32_t showingMask();
    static void setShowingMask(std::uint32_t mask);

    /// False, with a warning, for a null service or one past the 32nd.
    bool addAnalytic(std::shared_ptr<IQuorvaneAnalytic> service);
    std::size_t size() const { return _services.size(); }

    void startSession() override;
    void endSession() override;
    void logEvent(const std::string& category, const std::string& label, const serial::Value& object) override;
    void logError(const std::string& id, const std::string& text) override;
    void startTimedEvent(const std::string& name) override;
    void endTimedEvent(const std::string& name) override;
    void setAppVersion(const std::string& version) override;
    void setGender(const std::string& gender) override;
    void setUserId(const std::string& user) override;
    void setInAppTransaction(const std::string& transactionId, const std::string& productId, double cost,
        std::int32_t quantity, const std::string& category, const std::string& currency) override;

private:
    template <class Call> void forEachShown(Call call);

    std::vector<std::shared_ptr<IQuorvaneAnalytic>> _services;
};

} // namespace quor::core
