/*
 * Changes the player's wallet, reconciles it with the server's copy and carries purchases from
 * request to grant. Three wallets work together: blob is the live one, newReceivedBlob the latest
 * server copy and lastPushedBlob the baseline, so blob minus baseline is what the server has yet
 * to get. A purchase is kept in _pending while it passes through an optional transaction request,
 * the store, purchaseDone and grant, which adds the goods and asks for an upload. Wallet data is
 * checked before any of these wallets is touched.
 */
#include "solitaire/model/CurrencyModel.h"

#include "core/logging/Log.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "engine/serial/Errors.h"
#include "engine/serial/Json.h"
#include "solitaire/assets/defs/CoinPurchaseDef.h"
#include "solitaire/model/PlayerLogin.h"
#include "solitaire/model/SolitaireModel.h"

#include <algorithm>

namespace quor::solitaire {

namespace {
constexpr const char* CATEGORY = "model-currency";
constexpr const char* SMALL_PACK = "small";
constexpr const char* SMALL_PACK_WITH_GEM = "small_with_gem";
constexpr std::int32_t SMALL_PACK_COINS = 120;
constexpr std::int32_t SMALL_PACK_WITH_GEM_COINS = 100;
constexpr double SMALL_PACK_PRICE = 0.99;
constexpr std::int32_t TESTER_COINS = 1000;
constexpr std::int32_t TESTER_GEMS = 80;
const std::vector<std::string> DEFAULT_PRODUCTS = {"small", "medium", "large", "king", "small_with_gem"};

// One server link serves all models. It may be null, and then purchases go straight to the store
// and uploads do nothing.
std::shared_ptr<CurrencyServer>& server()
{
    static std::shared_ptr<CurrencyServer> installed;
    return installed;
}

serial::Value objectOf(std::initializer_list<std::pair<const char*, serial::Value>> members)
{
    auto object = serial::Value::object();
    for (const auto& [key, value] : members) {
        object.asObject().set(key, value);
    }
    return object;
}

void record(const char* label, serial::Value object = nullptr)
{
    core::Log::analytic(CATEGORY, label, object);
}

/// The hooks of the bank counters are process-wide: copies and silent merges turn them off.
class Silently {
public:
    Silently() { CurrencyBlob::doVisualUpdates() = false; }
    // The end of a scope turns reports on whatever they were before, so these scopes must not
    // nest: the inner one would end the silence of the outer.
    ~Silently() { CurrencyBlob::doVisualUpdates() = true; }
    Silently(const Silently&) = delete;
    Silently& operator=(const Silently&) = delete;
};

std::shared_ptr<CurrencyBlob> copyOf(const CurrencyBlob& blob)
{
    auto copy = std::make_shared<CurrencyBlob>();
    blob.copyTo(*copy);
    return copy;
}

// The wallet as an object, read from its JSON text when it came as one; checked whole.
serial::Value walletObject(const serial::Value& data)
{
    auto object = data.isString() ? serial::Json::parse(data.asString()) : data;
    if (auto problem = CurrencyBlob::check(object)) {
        throw serial::FieldError("CurrencyModel: " + *problem);
    }
    return object;
}

bool isEmptyCopy(const serial::Value& data)
{
    return data.isNullish() || (data.isString() && data.asString().empty());
}
} // namespace

void CurrencyModel::setServer(std::shared_ptr<CurrencyServer> installed)
{
    server() = std::move(installed);
}

void CurrencyModel::parse(std::int32_t revision, const serial::Value& data)
{
    const auto object = walletObject(data);
    blob->fill(object);
    blob->setRevisionBlobId(revision);
    // Gems still missing after the fill get the counts of a new wallet, not 0: a record without
    // lives gives 50.
    const CurrencyBlob fresh;
    for (int id = 1; id <= CurrencyBlob::GEM_KINDS; ++id) {
        if (!blob->hasGem(id)) {
            blob->setGem(id, fresh.getGem(id));
        }
    }
    changed();
}

void CurrencyModel::receiveServerCopy(std::int32_t revision, const serial::Value& data)
{
    const auto object = walletObject(data);
    if (!newReceivedBlob) {
        Silently quiet;
        newReceivedBlob = copyOf(*blob);
    }
    newReceivedBlob->fill(object);
    newReceivedBlob->setRevisionBlobId(revision);
    // This must come before the merge, because it may move the baseline. Say the baseline is 100,
    // 130 was posted and its answer was lost, and the server now sends 130. With the baseline
    // moved to 130 the merge gives 130 + 130 - 130 = 130; without that it would give 160, counting
    // the 30 twice.
    adoptLandedUpload();
    if (lastPushedBlob) {
        blob->mergeBlobBeforePush(*lastPushedBlob, *newReceivedBlob);
    } else {
        // With no baseline there is no difference to work out, so the received copy is taken as it
        // is.
        parse(revision, object);
    }
    // The server holds the received copy, not the merge: what was merged in here is still unsent.
    Silently quiet;
    lastPushedBlob = copyOf(*newReceivedBlob);
}

std::shared_ptr<CurrencyBlob> CurrencyModel::prepareUpload(std::int32_t revision, const serial::Value& serverCopy)
{
    const auto object = isEmptyCopy(serverCopy) ? serial::Value() : walletObject(serverCopy);
    Silently quiet;
    if (!lastPushedBlob) {
        // A first upload makes the live wallet its own baseline. The difference is then zero, and
        // a server copy, if one came, sets the amounts of the gems it holds and the coins.
        lastPushedBlob = copyOf(*blob);
    }
    if (!newReceivedBlob) {
        newReceivedBlob = copyOf(*blob);
    }
    if (object.isObject()) {
        newReceivedBlob->fill(object);
        newReceivedBlob->setRevisionBlobId(revision);
        adoptLandedUpload();
        blob->mergeBlobBeforePush(*lastPushedBlob, *newReceivedBlob);
        lastPushedBlob = copyOf(*newReceivedBlob);
    }
    // The caller gets a separate copy, so changes made while the post is under way do not alter
    // what was posted.
    return copyOf(*blob);
}

void CurrencyModel::takeServerCopy(std::int32_t revision, const serial::Value& data)
{
    // A null or empty copy becomes an empty object, which leaves the wallet with a new player's
    // amounts. Unreadable data throws here, before anything is cleared.
    const auto object = isEmptyCopy(data) ? serial::Value::object() : walletObject(data);
    _unconfirmed.clear();
    {
        Silently quiet;
        // The live wallet is reset in place, so holders of the pointer keep seeing the current
        // one. Unsent changes are dropped, unlike in receiveServerCopy. The inner scope ends
        // before parse, so that parse reports its changes.
        CurrencyBlob().copyTo(*blob);
    }
    parse(revision, object);
    Silently quiet;
    lastPushedBlob = copyOf(*blob);
    newReceivedBlob = copyOf(*blob);
}

void CurrencyModel::uploadStarted(const CurrencyBlob& posted)
{
    // Posts are told apart by amounts alone, so a retry with the same amounts is remembered once.
    const auto known = std::any_of(
        _unconfirmed.begin(), _unconfirmed.end(), [&posted](const auto& each) { return each->sameAmounts(posted); });
    if (!known) {
        _unconfirmed.push_back(copyOf(posted));
    }
}

void CurrencyModel::uploadSucceeded(const CurrencyBlob& posted)
{
    Silently quiet;
    _unconfirmed.clear();
    // The baseline is the posted copy, not the live wallet. If 130 was posted and 10 were earned
    // meanwhile, the live 140 still differs by 10, which the next merge carries.
    lastPushedBlob = copyOf(posted);
    newReceivedBlob = copyOf(posted);
}

// The received copy stands for what the server holds now. When it is a wallet posted from here,
// that post landed: what it carried is already there.
void CurrencyModel::adoptLandedUpload()
{
    for (const auto& posted : _unconfirmed) {
        if (posted->sameAmounts(*newReceivedBlob)) {
            // The received copy is taken rather than the posted one, since it also has the
            // server's revision.
            lastPushedBlob = copyOf(*newReceivedBlob);
            break;
        }
    }
    // The list is emptied on a mismatch too: each post is compared with one received copy at most.
    _unconfirmed.clear();
}

void CurrencyModel::earnCoins(std::int32_t amount)
{
    blob->addCoins(amount);
    record("earnCoins", objectOf({{"amount", amount}}));
    changed();
}

void CurrencyModel::spend(const char* label, std::int32_t amount)
{
    // Negating as a double avoids the overflow that negating the smallest 32-bit integer would
    // cause. The balance is not tested here, so callers check the price first.
    blob->addCoins(serial::toInt32(-static_cast<double>(amount)));
    record(label, objectOf({{"amount", amount}}));
    changed();
}

void CurrencyModel::spendCoins(std::int32_t amount)
{
    spend("spendCoins", amount);
}

void CurrencyModel::buyHelp(std::int32_t amount)
{
    spend("buyHelp", amount);
}

void CurrencyModel::buySpin(std::int32_t amount)
{
    spend("buySpin", amount);
}

void CurrencyModel::buyGems(int gemId, std::int32_t coinsSpent, std::int32_t gemsBought)
{
    const double left = static_cast<double>(blob->coins()) - coinsSpent;
    // Coins stop at zero: with 50 left and 80 spent the wallet holds 0, and the gems are still
    // added in full.
    blob->setCoins(left < 0 ? 0 : serial::toInt32(left));
    blob->addGem(gemId, gemsBought);
    record("buyGems", objectOf({{"gemId", gemId}, {"amount", coinsSpent}}));
    changed();
}

void CurrencyModel::useGem(int gemId, std::int32_t count)
{
    blob->addGem(gemId, serial::toInt32(-static_cast<double>(count)));
    record("useGem", objectOf({{"gemId", gemId}}));
    changed();
}

// Gives nothing both before a product list has arrived and when the list lacks the id; callers
// then fall back on a built-in product.
std::optional<Product> CurrencyModel::storeProduct(const std::string& productId) const
{
    if (!_products) {
        return std::nullopt;
    }
    for (const auto& product : *_products) {
        if (product.id == productId) {
            return product;
        }
    }
    return std::nullopt;
}

void CurrencyModel::buyCoins(const Product& product, std::int32_t quantity)
{
    record("buyCoins", objectOf({{"id", product.id}}));
    startPurchase(product, quantity, 0, 0);
}

bool CurrencyModel::buyCoinsFromCoinPurchaseDef(const CoinPurchaseDef& pack)
{
    record("buyCoinsFromCoinPurchaseDef", objectOf({{"id", pack.id}}));
    buyCoins(storeProduct(pack.id).value_or(Product::fromCoinPack(pack)), 1);
    // True means that the purchase was started; its outcome arrives later through purchaseDone.
    return true;
}

bool CurrencyModel::buySmallCoinPack()
{
    record("buySmallCoinPack");
    auto product = storeProduct(SMALL_PACK)
                       .value_or(Product::builtIn(SMALL_PACK, SMALL_PACK_COINS, "Small Coin Pack", SMALL_PACK_PRICE));
    startPurchase(std::move(product), 1, 0, 0);
    return true;
}

bool CurrencyModel::buyCustomCoinGemPack(int gemId, std::int32_t gemCount, std::function<void()> callback)
{
    record("buyCustomCoinGemPack", objectOf({{"gemId", gemId}}));
    if (callback) {
        // A new callback replaces the one still waiting. It runs once, at the next onChange, which
        // need not come from a completed purchase.
        _customPackCallback.disconnect();
        _customPackCallback = onChange.addOnce([callback = std::move(callback)](CurrencyModel&) { callback(); });
    }
    auto product = storeProduct(SMALL_PACK_WITH_GEM)
                       .value_or(Product::builtIn(SMALL_PACK_WITH_GEM, SMALL_PACK_WITH_GEM_COINS,
                           "Small Coin Pack With Free Gem", SMALL_PACK_PRICE));
    startPurchase(std::move(product), 1, gemId, gemCount);
    return true;
}

void CurrencyModel::stopBuyCustomCoinGemPack()
{
    _customPackCallback.disconnect();
}

void CurrencyModel::getFreeCoins(const Product& product, std::int32_t coins)
{
    record("getFreeCoins", objectOf({{"id", product.id}}));
    _pending = Pending{};
    _pending.product = product;
    // A negative quantity stands for a plain number of coins, which grant turns back: 50 coins
    // travel as -50. Zero coins means one unit of the product, with the product's own amount.
    _pending.quantity = coins == 0 ? 1 : serial::toInt32(-static_cast<double>(coins));
    purchaseDone(std::nullopt, true, true);
}

void CurrencyModel::startPurchase(Product product, std::int32_t quantity, int freeGemId, std::int32_t freeGemCount)
{
    // There is one pending purchase at a time, and starting another overwrites it.
    _pending = Pending{};
    _pending.product = std::move(product);
    _pending.quantity = quantity;
    _pending.freeGemId = freeGemId;
    _pending.freeGemCount = freeGemCount;
    makePurchase(_pending.product.id, quantity);
}

void CurrencyModel::makePurchase(const std::string& productId, std::int32_t quantity)
{
    _pending.productId = productId;
    _pending.productQuantity = quantity;
    // The old transaction id is cleared first, so that a purchase made without a new one is not
    // posted under it.
    _pending.transactionId.reset();
    const auto history = server();
    if (!PlayerLogin::isLoggedIn() || !history) {
        askStore();
        return;
    }
    history->postInitiateTransaction(bind([this](std::optional<std::string> transactionId) {
        // The store is asked even when the server gave no id; the later posts then carry an empty
        // one.
        _pending.transactionId = std::move(transactionId);
        askStore();
    }));
}

void CurrencyModel::askStore()
{
    const auto store = core::QuorvaneServiceLocator::quorvaneInAppPurchase();
    if (!store) {
        // A missing store ends as a failed purchase, so the pending amounts are still cleared and
        // listeners still hear of it.
        purchaseDone(std::nullopt, false, false);
        return;
    }
    store->makePurchase(_pending.productId, _pending.productQuantity,
        bind([this](
                 const std::optional<std::string>& receipt, bool success) { purchaseDone(receipt, success, false); }));
}

void CurrencyModel::purchaseDone(const std::optional<std::string>& receipt, bool success, bool free)
{
    const auto history = server();
    const auto productId = _pending.product.id;
    // The product id is captured by value because the server may answer after _pending has moved
    // on to another purchase.
    const auto logged = [productId](const char* outcome) {
        return [productId, outcome](bool ok) {
            if (ok) {
                record(outcome, objectOf({{"id", productId}}));
            } else {
                core::Log::error(CATEGORY, "post purchase transaction error", objectOf({{"id", productId}}));
            }
        };
    };
    if (success) {
        // Free coins have no store order to report, so they skip this post and go straight to the
        // grant.
        if (receipt && !free && history) {
            history->postPurchaseTransaction(
                receipt, _pending.transactionId, logged("post purchase transaction success"));
        }
        grant(free);
    } else if (history) {
        history->postCancelTransaction(_pending.transactionId, logged("post purchase transaction cancelled"));
    }
    // Clearing these keeps a repeated success from granting again: the coins come to the product's
    // amount times 0, and gem id 0 adds no gem.
    _pending.quantity = 0;
    _pending.freeGemId = 0;
    changed();
}

void CurrencyModel::grant(bool free)
{
    const auto quantity = _pending.quantity;
    // Two units of a 120-coin product give 240 coins, while a quantity of -50 gives exactly 50.
    const auto coins = quantity < 0 ? serial::toInt32(-static_cast<double>(quantity))
                                    : serial::toInt32(static_cast<double>(_pending.product.coins()) * quantity);
    blob->addCoins(coins);
    record(free ? "freeCoins" : "buyCoins",
        objectOf({{"amount", coins}, {"product", _pending.product.id}, {"freeGemId", _pending.freeGemId},
            {"freeGemCount", _pending.freeGemCount}}));
    if (_pending.freeGemId > 0 && _pending.freeGemCount > 0) {
        blob->addGem(_pending.freeGemId, _pending.freeGemCount);
    }
    // The upload comes last, so that it covers the free gem as well as the coins.
    upload();
}

bool CurrencyModel::creditPurchase(const std::string& productId, const std::string& orderId, const std::string& receipt)
{
    // An order already credited by this model counts as handled, so the answer is true but nothing
    // is added.
    if (_creditedOrders.contains(orderId)) {
        return true;
    }
    auto product = storeProduct(productId);
    if (!product && productId == SMALL_PACK) {
        product = Product::builtIn(SMALL_PACK, SMALL_PACK_COINS, "Small Coin Pack", SMALL_PACK_PRICE);
    } else if (!product && productId == SMALL_PACK_WITH_GEM) {
        // The free gem was chosen in the dialog that the killed run took with it: only the coins remain.
        product = Product::builtIn(
            SMALL_PACK_WITH_GEM, SMALL_PACK_WITH_GEM_COINS, "Small Coin Pack With Free Gem", SMALL_PACK_PRICE);
    }
    if (!product) {
        core::Log::warn("CurrencyModel: an unclaimed order of the unknown product '", productId, "' is kept");
        return false;
    }
    // The id is noted only once the product is known, so an order refused above can be tried again
    // after the product list arrives.
    _creditedOrders.insert(orderId);
    record("creditPurchase", objectOf({{"id", productId}}));
    if (const auto history = server()) {
        history->postPurchaseTransaction(receipt, std::nullopt, [productId](bool ok) {
            if (!ok) {
                core::Log::error(CATEGORY, "post purchase transaction error", objectOf({{"id", productId}}));
            }
        });
    }
    // The pending purchase, if any, is another order and stays as it is.
    const auto pending = std::exchange(_pending, Pending{});
    _pending.product = *product;
    _pending.quantity = 1;
    grant(false);
    _pending = pending;
    changed();
    return true;
}

void CurrencyModel::upload()
{
    if (const auto history = server()) {
        history->postCurrency();
    }
}

bool CurrencyModel::initializeProducts(ProductsDone callback)
{
    core::Log::info("CurrencyModel: initializeProducts");
    // The callback is stored before the store is asked, so it is in place when the answer comes.
    // Without a store the method returns false and does not call it.
    _productsCallback = std::move(callback);
    auto& config = *SolitaireModel::version()->blob;
    auto ids = config.productIds().value_or(std::vector<std::string>{});
    if (ids.empty()) {
        ids = DEFAULT_PRODUCTS;
        // The defaults are also written into the shared configuration, so later readers see the
        // ids that were asked for.
        config.products = std::make_shared<serial::Array>(ids.begin(), ids.end());
    }
    const auto store = core::QuorvaneServiceLocator::quorvaneInAppPurchase();
    if (!store) {
        return false;
    }
    // The store may answer after the model is gone. The weak pointer detects that, and the locked
    // one keeps the model alive while the answer is handled.
    std::weak_ptr<Object> weak = weak_from_this();
    return store->getProductInfo(ids, [weak, this](const serial::Value& products) -> serial::Value {
        const auto self = weak.lock();
        if (!self || isDisposed()) {
            return nullptr;
        }
        return productsArrived(products);
    });
}

serial::Value CurrencyModel::productsArrived(const serial::Value& products)
{
    // The old list goes first: an answer that is not an array leaves no list, and lookups fall
    // back on built-in products.
    _products.reset();
    if (products.isArray()) {
        _products.emplace();
        for (const auto& item : products.asArray()) {
            try {
                _products->push_back(*core::ModelParser::make<Product>(item));
            } catch (const std::exception& error) {
                // One unreadable product is skipped, and the rest of the list is kept.
                core::Log::warn("CurrencyModel: a store product could not be read: ", error.what());
            }
        }
    }
    return _productsCallback ? _productsCallback(products) : serial::Value(nullptr);
}

std::vector<Product> CurrencyModel::getBasicProducList(const std::vector<std::shared_ptr<CoinPurchaseDef>>& packs)
{
    std::vector<Product> products;
    for (const auto& pack : packs) {
        // Null packs are left out, so the result may be shorter than the input.
        if (pack) {
            products.push_back(Product::fromCoinPack(*pack));
        }
    }
    return products;
}

void CurrencyModel::setZeroCoinsAndGems(bool zero)
{
    // Sets fixed amounts rather than adding: zero for everything, or 1000 coins and 80 of each of
    // the five gems.
    blob->setCoins(zero ? 0 : TESTER_COINS);
    for (int id = 1; id <= CurrencyBlob::GEM_KINDS; ++id) {
        blob->setGem(id, zero ? 0 : TESTER_GEMS);
    }
    upload();
}

} // namespace quor::solitaire
