#pragma once

#include "core/service/IQuorvaneInAppPurchase.h"
#include "engine/runtime/Object.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace quor::native {
class BillingStore;
}

namespace quor::app {

/// The busy overlay that stays up while the store's dialog runs: counted up with a status line,
/// and down once for each store answer. The view root fills it in.
struct BusyIndicator {
    std::function<void(const std::string& status)> up;
    std::function<void()> down;
};

/// Purchases of coin packs through the device's store. The wallet's callback is answered once per
/// purchase; the store's product ids carry the prefix "gg_". Every order is consumed at the store
/// once credited. An order the store completes with no purchase waiting (the game was killed while
/// the dialog was up, and the store delivers it again at the next start) is credited through the
/// unclaimed-purchase handler, once for each order, as soon as the wallet that sets it has loaded.
/// Made with create(); store events do nothing once it is disposed.
class InAppPurchaseAndroid : public Object, public core::IQuorvaneInAppPurchase {
public:
    static constexpr const char* kStorePrefix = "gg_";
    /// The product id as the wallet knows it, the order and its receipt; answers whether the order
    /// is credited. One that is not stays unconsumed at the store, for the next handler or run.
    using UnclaimedHandler
        = std::function<bool(const std::string& productId, const std::string& orderId, const std::string& receipt)>;

    /// store is null on a device without native billing.
    InAppPurchaseAndroid(std::string publicKey, std::function<void()> completion,
        std::shared_ptr<native::BillingStore> store, BusyIndicator busy = {});

    static std::string addPrefix(const std::string& productId);
    static std::string removePrefix(const std::string& storeId);

    bool isInAppPurchaseSupported() const override;
    bool isMuted() const override;
    bool getProductInfo(const std::vector<std::string>& productInfo, ProductsDone callMeWhenDone) override;
    void makePurchase(const std::string& product, std::int32_t quantity, PurchaseDone callMeWhenDone) override;

    /// Hands over the unclaimed orders held so far, then each as it arrives.
    void setUnclaimedPurchaseHandler(UnclaimedHandler handler);
    int busyCount() const { return _busy; }

protected:
    void onCreate() override;

private:
    void listen();
    void complete();
    void busyUp();
    void busyDown();
    void serviceReady();
    void succeeded(const std::string& storeId, const std::string& data);
    void failed(const std::string& storeId, const std::string& reason);
    void cancelled(const std::string& storeId);
    void answerFailure(const std::string& storeId);
    void reportTransaction(const std::string& data) const;
    void holdUnclaimed(const std::string& storeId, const std::string& data);
    void creditUnclaimed();
    void consumeOrders(const std::string& data);

    struct Unclaimed {
        std::string orderId;
        std::string productId;
        std::string receipt;
    };

    std::string _publicKey;
    std::function<void()> _completion;
    std::shared_ptr<native::BillingStore> _store;
    BusyIndicator _busyIndicator;
    bool _enabled = true;
    bool _ready = false;
    int _busy = 0;
    serial::Value _products;
    PurchaseDone _pending;
    std::string _pendingProduct;
    std::int32_t _pendingQuantity = 0;
    UnclaimedHandler _unclaimedHandler;
    std::vector<Unclaimed> _unclaimed;
    std::set<std::string> _creditedOrders;
};

} // namespace quor::app
