/*
 * Carries a purchase from the wallet to the device's store and the answer back. onCreate
 * subscribes to the store and starts it; the completion runs once the service is ready, or at once
 * without a store. makePurchase keeps one pending callback, which the store's answer, or
 * answerFailure, takes out and calls. A success with nothing pending goes to the unclaimed list,
 * which creditUnclaimed offers to the handler. Both paths enter the order in _creditedOrders
 * before crediting and consume it afterwards.
 */
#include "app/services/InAppPurchaseAndroid.h"

#include "common/assets/Localization.h"
#include "core/logging/Log.h"
#include "core/service/IQuorvaneAnalytic.h"
#include "engine/runtime/Runtime.h"
#include "native/billing/BillingStore.h"

#include <nlohmann/json.hpp>

namespace quor::app {

namespace {
constexpr const char* kWaitText = "in_app_purchase_wait";

/// The order ids of a receipt; none when it is not one.
std::vector<std::string> orderIds(const std::string& data)
{
    std::vector<std::string> ids;
    // Parses without exceptions: broken text gives a discarded value, which is not an object and
    // so ends in the empty list.
    const auto json = nlohmann::json::parse(data, nullptr, false);
    if (!json.is_object() || !json.contains("orders") || !json["orders"].is_array()) {
        return ids;
    }
    for (const auto& order : json["orders"]) {
        // An order without a text id is passed over and the others still count: ids "A1" and 7
        // give just "A1".
        if (order.is_object() && order.contains("orderId") && order["orderId"].is_string()) {
            ids.push_back(order["orderId"].get<std::string>());
        }
    }
    return ids;
}
} // namespace

InAppPurchaseAndroid::InAppPurchaseAndroid(std::string publicKey, std::function<void()> completion,
    std::shared_ptr<native::BillingStore> store, BusyIndicator busy)
    : _publicKey(std::move(publicKey)),
      _completion(std::move(completion)),
      _store(std::move(store)),
      _busyIndicator(std::move(busy))
{
}

// Adding the prefix twice changes nothing: "coins" and "gg_coins" both give "gg_coins".
std::string InAppPurchaseAndroid::addPrefix(const std::string& productId)
{
    return productId.starts_with(kStorePrefix) ? productId : kStorePrefix + productId;
}

std::string InAppPurchaseAndroid::removePrefix(const std::string& storeId)
{
    return storeId.starts_with(kStorePrefix) ? storeId.substr(std::string_view(kStorePrefix).size()) : storeId;
}

void InAppPurchaseAndroid::onCreate()
{
    if (!_store) {
        // Without a store no ready event can come, so whoever waits for the completion is released
        // now. _ready stays false and isMuted() true.
        complete();
        return;
    }
    // Subscribed before the start, so an event raised while the store starts is not lost.
    listen();
    _store->start(_publicKey);
}

void InAppPurchaseAndroid::listen()
{
    _store->onServiceReady.add(*this, [this] { serviceReady(); });
    _store->onBillingNotSupported.add(*this, [this] {
        core::Log::info("InAppPurchase:sorry, in app billing won't work on this phone!");
        // Nothing sets this back to true, so from here on isInAppPurchaseSupported() is false and
        // isMuted() true.
        _enabled = false;
    });
    _store->onPurchaseSucceeded.add(
        *this, [this](const std::string& id, const std::string& data) { succeeded(id, data); });
    _store->onPurchaseFailed.add(
        *this, [this](const std::string& id, const std::string& reason) { failed(id, reason); });
    _store->onPurchaseCancelled.add(*this, [this](const std::string& id) { cancelled(id); });
    _store->onPurchaseRefunded.add(
        *this, [](const std::string& id) { core::Log::info("InAppPurchase:refund occurred on '", id, "'"); });
    _store->onSubscriptionExpired.add(
        *this, [](const std::string& id) { core::Log::info("InAppPurchase:Sub  expired:", id); });
    _store->onTransactionsRestored.add(*this, [] { core::Log::info("InAppPurchase:transactions restored."); });
    _store->onRestoreFailed.add(*this, [](const std::string& error) {
        core::Log::info("InAppPurchase:an error occurred trying to restore purchases:", error);
    });
}

bool InAppPurchaseAndroid::isInAppPurchaseSupported() const
{
    return _store && _enabled;
}

bool InAppPurchaseAndroid::isMuted() const
{
    return !isInAppPurchaseSupported() || !_ready;
}

bool InAppPurchaseAndroid::getProductInfo(const std::vector<std::string>&, ProductsDone callMeWhenDone)
{
    if (!callMeWhenDone) {
        return false;
    }
    // The callback is the source of the product list: it is called with null and returns the list.
    // That list is kept because reportTransaction looks up prices in it.
    _products = callMeWhenDone(nullptr);
    if (!_store || !_products.isArray()) {
        return false;
    }
    for (const auto& product : _products.asArray()) {
        const auto id = product.get("id").toText();
        auto price = product.get("formattedPrice").toText();
        // Without a usable formatted price, which includes the text "undefined", the store is
        // given the plain price.
        if (price.empty() || price == "undefined") {
            price = product.get("price").toText();
        }
        _store->setProduct(addPrefix(id), product.get("title").toText(), price);
    }
    return false;
}

void InAppPurchaseAndroid::makePurchase(const std::string& product, std::int32_t quantity, PurchaseDone callMeWhenDone)
{
    // The pending fields and the busy count are set before the store is called, so an answer given
    // inside the call finds them. They hold one purchase, so a caller must wait for its answer
    // before starting the next.
    _pendingProduct = product;
    _pendingQuantity = quantity;
    busyUp();
    _pending = std::move(callMeWhenDone);
    const bool running = _store && _store->running();
    // With the debugger option on, the real product is not bought: a running store is asked for
    // its test item, otherwise the purchase fails at once.
    if (Runtime::instance().options().debugger) {
        if (running) {
            _store->purchaseTestItem();
        } else {
            answerFailure(addPrefix(product));
        }
        return;
    }
    if (!_store) {
        answerFailure(addPrefix(product));
        return;
    }
    if (!running) {
        core::Log::info("make purchase is not going to work");
    }
    const auto storeId = addPrefix(product);
    core::Log::info("trying to make purchase of:", storeId);
    _store->purchase(storeId);
}

void InAppPurchaseAndroid::setUnclaimedPurchaseHandler(UnclaimedHandler handler)
{
    _unclaimedHandler = std::move(handler);
    creditUnclaimed();
}

void InAppPurchaseAndroid::complete()
{
    // Emptied before it runs, so a second ready event does not run it again.
    if (auto completion = std::exchange(_completion, nullptr)) {
        completion();
    }
}

void InAppPurchaseAndroid::busyUp()
{
    ++_busy;
    if (_busyIndicator.up) {
        _busyIndicator.up(common::Localization::getString(kWaitText));
    }
}

void InAppPurchaseAndroid::busyDown()
{
    // A delivery with no purchase behind it also gets here through succeeded, with no busyUp to
    // match. The guard leaves the count at 0 and does not lower the overlay once too often.
    if (_busy == 0) {
        return;
    }
    --_busy;
    if (_busyIndicator.down) {
        _busyIndicator.down();
    }
}

void InAppPurchaseAndroid::serviceReady()
{
    core::Log::info("InAppPurchase:service now ready- you can call purchase and restore methods.");
    _ready = true;
    complete();
}

void InAppPurchaseAndroid::succeeded(const std::string& storeId, const std::string& data)
{
    busyDown();
    core::Log::info("InAppPurchase:Successful purchase of '", storeId, "'");
    if (!_pending) {
        holdUnclaimed(storeId, data);
        return;
    }
    const auto callback = std::exchange(_pending, nullptr);
    // Marked before the callback runs, so that a repeated delivery is not credited again.
    for (const auto& orderId : orderIds(data)) {
        _creditedOrders.insert(orderId);
    }
    // On success the callback gets the receipt, on failure or cancellation the plain product id.
    // Consuming comes after it, so an order whose crediting was cut short is still at the store.
    callback(data, true);
    consumeOrders(data);
    reportTransaction(data);
}

void InAppPurchaseAndroid::failed(const std::string& storeId, const std::string& reason)
{
    busyDown();
    core::Log::info("InAppPurchase:Failure purchasing '", storeId, "', reason:", reason);
    if (auto callback = std::exchange(_pending, nullptr)) {
        callback(removePrefix(storeId), false);
    }
}

void InAppPurchaseAndroid::cancelled(const std::string& storeId)
{
    busyDown();
    core::Log::info("InAppPurchase:user cancelled on '", storeId, "'");
    if (auto callback = std::exchange(_pending, nullptr)) {
        callback(removePrefix(storeId), false);
    }
}

void InAppPurchaseAndroid::answerFailure(const std::string& storeId)
{
    busyDown();
    if (auto callback = std::exchange(_pending, nullptr)) {
        callback(removePrefix(storeId), false);
    }
}

void InAppPurchaseAndroid::reportTransaction(const std::string& data) const
{
    const auto analytic = core::Log::analyticInterface();
    const auto json = nlohmann::json::parse(data, nullptr, false);
    if (!analytic || !json.is_object() || !json.contains("orders") || !json["orders"].is_array()
        || json["orders"].empty() || !json["orders"][0].is_object() || !_products.isArray()) {
        return;
    }
    const auto& order = json["orders"][0];
    if (!order.contains("orderId") || !order["orderId"].is_string()) {
        return;
    }
    // Stays 0 when no listed product has the pending id. With "coins5" priced 4.99 and a quantity
    // of 1, order "A1" is reported as "A1", "coins5", 4.99, 1.
    double price = 0;
    for (const auto& product : _products.asArray()) {
        if (product.get("id").toText() == _pendingProduct) {
            price = product.get("price").toNumber();
            break;
        }
    }
    analytic->setInAppTransaction(
        order["orderId"].get<std::string>(), _pendingProduct, price, _pendingQuantity, "", "");
}

void InAppPurchaseAndroid::holdUnclaimed(const std::string& storeId, const std::string& data)
{
    // Each order of the receipt gets its own entry with the whole receipt. One already held or
    // credited is skipped, so a repeated delivery adds nothing.
    for (const auto& orderId : orderIds(data)) {
        const bool held = std::any_of(
            _unclaimed.begin(), _unclaimed.end(), [&](const Unclaimed& entry) { return entry.orderId == orderId; });
        if (!held && !_creditedOrders.contains(orderId)) {
            _unclaimed.push_back({orderId, removePrefix(storeId), data});
        }
    }
    // Called even when nothing was added, which gives orders the handler refused earlier another
    // try.
    creditUnclaimed();
}

void InAppPurchaseAndroid::creditUnclaimed()
{
    if (!_unclaimedHandler) {
        return;
    }
    // The list is taken out first, because a handler that causes a delivery adds to _unclaimed,
    // and growing a vector inside its own loop would invalidate the iterators.
    auto unclaimed = std::exchange(_unclaimed, {});
    for (auto& entry : unclaimed) {
        core::Log::info("InAppPurchase:crediting an order completed with no purchase waiting: '", entry.productId, "'");
        // Marked before the handler runs, so that a delivery it causes is not credited again.
        _creditedOrders.insert(entry.orderId);
        if (!_unclaimedHandler(entry.productId, entry.orderId, entry.receipt)) {
            // The order was refused, so its mark goes and the entry returns to the list. The erase
            // must come before the move, which may empty entry.orderId.
            _creditedOrders.erase(entry.orderId);
            _unclaimed.push_back(std::move(entry));
            continue;
        }
        if (_store) {
            // Needed besides the mark: _creditedOrders lives only as long as this object and
            // cannot stop a delivery in the next run.
            _store->consume(entry.orderId);
        }
    }
}

void InAppPurchaseAndroid::consumeOrders(const std::string& data)
{
    if (!_store) {
        return;
    }
    for (const auto& orderId : orderIds(data)) {
        _store->consume(orderId);
    }
}

} // namespace quor::app
