#pragma once

#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor {
class Overlay;
}

namespace quor::native {

class BillingSheet;

/// The device's store for in-app products, as this machine has it: every purchase is a test
/// purchase, confirmed by the player on a sheet of the overlay, and no money moves.
/// A bought order stays in the orders file until it is consumed, and the store delivers it again
/// on every start: a purchase confirmed while the game was being killed is not lost.
/// Events arrive between frames, never inside the call that caused them. Made with create().
class BillingStore : public Object {
public:
    /// The store's reserved product that is bought at once, without a sheet.
    static constexpr const char* kTestProduct = "android.test.purchased";

    Signal<> onServiceReady;
    Signal<> onBillingNotSupported;
    /// The store's product id and the purchase data, the receipt.
    Signal<const std::string&, const std::string&> onPurchaseSucceeded;
    Signal<const std::string&> onPurchaseRefunded;
    Signal<const std::string&> onSubscriptionExpired;
    Signal<const std::string&> onPurchaseCancelled;
    /// The store's product id and the reason.
    Signal<const std::string&, const std::string&> onPurchaseFailed;
    Signal<> onTransactionsRestored;
    Signal<const std::string&> onRestoreFailed;

    /// ordersFile keeps the orders bought and not yet consumed.
    explicit BillingStore(std::filesystem::path ordersFile);

    /// This machine has a store.
    static bool isSupported() { return true; }

    /// Starts the service; a key that is not Base64 text says billing does not work here.
    void start(const std::string& publicKey);
    bool running() const { return _running; }

    /// The sheet shows on this overlay; without one the dialog waits for confirm() or cancel().
    void setOverlay(std::weak_ptr<Overlay> overlay) { _overlay = std::move(overlay); }
    /// What the sheet shows for a product; a product without a price cannot be bought.
    void setProduct(const std::string& storeId, std::string title, std::string price);

    void purchase(const std::string& storeId);
    /// Buys the reserved test product, which always succeeds.
    void purchaseTestItem();
    /// The player's answers on the open dialog.
    void confirm();
    void cancel();
    bool dialogOpen() const { return _dialog.has_value(); }
    std::shared_ptr<BillingSheet> sheet() const { return _sheet; }

    /// The order has been credited: it is not delivered again.
    void consume(const std::string& orderId);
    /// Orders bought and not consumed, oldest first.
    std::vector<std::string> unconsumedOrders() const;

protected:
    void onDispose() override;

private:
    struct Order {
        std::string orderId;
        std::string storeId;
        std::string receipt;
    };
    struct Product {
        std::string title;
        std::string price;
    };

    void load();
    bool save() const;
    std::optional<std::string> buy(const std::string& storeId);
    void closeSheet();
    void deliverUnconsumed();
    void later(std::function<void()> event);

    std::filesystem::path _ordersFile;
    std::vector<Order> _orders;
    std::int64_t _nextOrder = 1;
    std::map<std::string, Product> _products;
    std::optional<std::string> _dialog;
    std::weak_ptr<Overlay> _overlay;
    std::shared_ptr<BillingSheet> _sheet;
    bool _running = false;
};

} // namespace quor::native
