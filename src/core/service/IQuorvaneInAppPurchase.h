#pragma once

#include "engine/serial/Value.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quor::core {

/// Purchases through the device's store. makePurchase calls back exactly once, possibly inside
/// the call, with the store's receipt (or none) and whether the purchase went through.
class IQuorvaneInAppPurchase {
public:
    using PurchaseDone = std::function<void(const std::optional<std::string>& receipt, bool success)>;
    /// Gets the store's product list and answers the list of product records to keep.
    using ProductsDone = std::function<serial::Value(const serial::Value& products)>;

    virtual ~IQuorvaneInAppPurchase() = default;

    virtual bool isInAppPurchaseSupported() const = 0;
    /// Purchases cannot be made now.
    virtual bool isMuted() const = 0;
    /// True when a product list from the store will arrive.
    virtual bool getProductInfo(const std::vector<std::string>& productInfo, ProductsDone callMeWhenDone) = 0;
    virtual void makePurchase(const std::string& product, std::int32_t quantity, PurchaseDone callMeWhenDone) = 0;
};

} // namespace quor::core
