/*
 * Plays the part of a store: it sells registered products through a dialog, makes up a receipt for
 * each sale and keeps the order in a JSON file until it is consumed. A purchase opens the dialog,
 * confirm() or cancel() closes it, and buy() reports success only once the order is written.
 * Outcomes are handed to the main queue instead of being dispatched within the call that caused
 * them. start() must have accepted a key before anything can be bought, and it delivers orders
 * left over from earlier runs again.
 */
#include "native/billing/BillingStore.h"

#include "engine/io/Files.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/MainQueue.h"
#include "native/billing/BillingSheet.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace quor::native {

namespace {
/// More orders than anyone buys in a test run: a larger file is not ours.
constexpr std::size_t kMaxOrdersFileBytes = std::size_t{1} << 20;
constexpr const char* kTestOrderPrefix = "TEST.";

// Tests the alphabet only, not the length or where the padding stands; the empty text fails.
bool isBase64(const std::string& text)
{
    if (text.empty()) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/'
            || c == '=';
    });
}
/// A member that is text, or the empty text.
std::string textOf(const nlohmann::json& object, const char* key)
{
    if (!object.is_object()) {
        return {};
    }
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string{};
}
} // namespace

BillingStore::BillingStore(std::filesystem::path ordersFile) : _ordersFile(std::move(ordersFile))
{
}

void BillingStore::start(const std::string& publicKey)
{
    if (!isBase64(publicKey)) {
        // _running stays false here, so every later purchase fails as not running.
        later([this] { onBillingNotSupported.dispatch(); });
        return;
    }
    load();
    _running = true;
    // Ready is announced before the old orders are delivered, so a listener can prepare itself for
    // them.
    later([this] {
        onServiceReady.dispatch();
        deliverUnconsumed();
    });
}

void BillingStore::setProduct(const std::string& storeId, std::string title, std::string price)
{
    _products[storeId] = Product{std::move(title), std::move(price)};
}

void BillingStore::purchase(const std::string& storeId)
{
    if (!_running) {
        later([this, storeId] { onPurchaseFailed.dispatch(storeId, "billing service not running"); });
        return;
    }
    // _dialog holds the store id of the one sale awaiting an answer, and is the lock against a
    // second.
    if (_dialog) {
        later([this, storeId] { onPurchaseFailed.dispatch(storeId, "another purchase is in progress"); });
        return;
    }
    const auto product = _products.find(storeId);
    if (product == _products.end()) {
        later([this, storeId] { onPurchaseFailed.dispatch(storeId, "item unavailable"); });
        return;
    }
    _dialog = storeId;
    // Without an overlay there is no sheet, but the sale stays open until confirm() or cancel() is
    // called directly.
    if (const auto overlay = _overlay.lock()) {
        _sheet = create<BillingSheet>(overlay, product->second.title, product->second.price);
        _sheet->onBuy.add(*this, [this] { confirm(); });
        _sheet->onCancel.add(*this, [this] { cancel(); });
    }
}

void BillingStore::purchaseTestItem()
{
    if (!_running) {
        later([this] { onPurchaseFailed.dispatch(kTestProduct, "billing service not running"); });
        return;
    }
    // Sold without a dialog and without looking in _products. The order is written now; only the
    // news of it waits.
    const auto receipt = buy(kTestProduct);
    later([this, receipt] {
        if (receipt) {
            onPurchaseSucceeded.dispatch(kTestProduct, *receipt);
        } else {
            onPurchaseFailed.dispatch(kTestProduct, "the store could not keep the order");
        }
    });
}

void BillingStore::confirm()
{
    if (!_dialog) {
        return;
    }
    const auto storeId = *_dialog;
    // Cleared before anything else happens, so a second tap finds no sale and cannot buy twice.
    // The id was copied first because the messages below still need it.
    _dialog.reset();
    closeSheet();
    const auto receipt = buy(storeId);
    later([this, storeId, receipt] {
        if (receipt) {
            onPurchaseSucceeded.dispatch(storeId, *receipt);
        } else {
            onPurchaseFailed.dispatch(storeId, "the store could not keep the order");
        }
    });
}

void BillingStore::cancel()
{
    if (!_dialog) {
        return;
    }
    const auto storeId = *_dialog;
    _dialog.reset();
    closeSheet();
    later([this, storeId] { onPurchaseCancelled.dispatch(storeId); });
}

void BillingStore::consume(const std::string& orderId)
{
    const auto before = _orders.size();
    std::erase_if(_orders, [&](const Order& order) { return order.orderId == orderId; });
    // An unknown id changes nothing, so the file is not written again.
    if (_orders.size() != before) {
        save();
    }
}

std::vector<std::string> BillingStore::unconsumedOrders() const
{
    std::vector<std::string> ids;
    for (const auto& order : _orders) {
        ids.push_back(order.orderId);
    }
    return ids;
}

void BillingStore::onDispose()
{
    closeSheet();
    _running = false;
}

std::optional<std::string> BillingStore::buy(const std::string& storeId)
{
    // At 5000 ms with counter 3 the id is TEST.5000.3. The counter is saved with the orders, so
    // ids from one millisecond still differ, also after a restart.
    const auto orderId = kTestOrderPrefix + std::to_string(Clock::wallMs()) + "." + std::to_string(_nextOrder);
    const nlohmann::json receipt = {{"orders",
        nlohmann::json::array({{{"orderId", orderId}, {"productId", storeId}, {"purchaseTime", Clock::wallMs()},
            {"purchaseState", 0}, {"test", true}}})}};
    // Raised before save(), so the file holds the next free number. If the save fails the number
    // is skipped, not used again.
    ++_nextOrder;
    _orders.push_back({orderId, storeId, receipt.dump()});
    if (!save()) {
        // An order that is not on disk would be lost at a restart, so it is taken back and the
        // sale fails.
        _orders.pop_back();
        return std::nullopt;
    }
    return _orders.back().receipt;
}

void BillingStore::load()
{
    const auto read = io::Files::readSync(_ordersFile, kMaxOrdersFileBytes);
    if (!read.ok()) {
        return;
    }
    // With exceptions off, broken JSON gives a discarded value, which the object test below turns
    // away.
    const auto json = nlohmann::json::parse(read.bytes, nullptr, false);
    if (!json.is_object() || !json.contains("orders") || !json["orders"].is_array()) {
        return;
    }
    if (const auto next = json.find("next"); next != json.end() && next->is_number_integer()) {
        // Numbers below 1 are raised to 1; without a usable entry the counter keeps its value.
        _nextOrder = std::max<std::int64_t>(1, next->get<std::int64_t>());
    }
    for (const auto& order : json["orders"]) {
        auto kept = Order{textOf(order, "orderId"), textOf(order, "productId"), textOf(order, "receipt")};
        // An order needs an id to be consumed and a receipt to be delivered; an empty product id
        // is let through.
        if (!kept.orderId.empty() && !kept.receipt.empty()) {
            _orders.push_back(std::move(kept));
        }
    }
}

bool BillingStore::save() const
{
    auto orders = nlohmann::json::array();
    for (const auto& order : _orders) {
        orders.push_back({{"orderId", order.orderId}, {"productId", order.storeId}, {"receipt", order.receipt}});
    }
    const nlohmann::json file = {{"next", _nextOrder}, {"orders", orders}};
    // writeSync() gives a true value on failure, hence the negation: save() returns true when the
    // file was written.
    return !io::Files::writeSync(_ordersFile, file.dump());
}

void BillingStore::closeSheet()
{
    if (_sheet) {
        _sheet->dispose();
        _sheet.reset();
    }
}

void BillingStore::deliverUnconsumed()
{
    // A listener consumes orders as it credits them.
    const auto orders = _orders;
    // Walks the copy, since consume() erases from _orders and would upset a loop over it. An order
    // consumed during the walk, before its turn, is still delivered.
    for (const auto& order : orders) {
        onPurchaseSucceeded.dispatch(order.storeId, order.receipt);
    }
}

void BillingStore::later(std::function<void()> event)
{
    MainQueue::later(bind(std::move(event)));
}

} // namespace quor::native
