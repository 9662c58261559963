#pragma once

#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"
#include "solitaire/model/CurrencyBlob.h"
#include "solitaire/model/CurrencyServer.h"
#include "solitaire/model/submodels/Product.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quor::solitaire {

class CoinPurchaseDef;

/// The player's wallet: the working copy, the server's copy as last received, and the baseline
/// that the next merge subtracts: what the server is known to hold. A merge adds what changed
/// here since the baseline onto the server's copy. The baseline moves to the received copy on
/// every merge and to the posted wallet only once that post has succeeded, so changes that never
/// reached the server survive a failed upload. A post whose answer never came is remembered: when
/// the next server copy holds exactly that wallet, the post landed and becomes the baseline, so
/// that its changes are not added a second time.
/// Made with quor::create; purchase completions do nothing once the model is disposed.
class CurrencyModel : public Object {
public:
    using ProductsDone = std::function<serial::Value(const serial::Value& products)>;

    std::shared_ptr<CurrencyBlob> blob = std::make_shared<CurrencyBlob>();
    /// The baseline; none until the first synchronisation.
    std::shared_ptr<CurrencyBlob> lastPushedBlob;
    std::shared_ptr<CurrencyBlob> newReceivedBlob;
    /// After parse, each spending or earning operation and the end of every purchase.
    Signal<CurrencyModel&> onChange;

    static void setServer(std::shared_ptr<CurrencyServer> server);

    /// Fills the working wallet from the server's object; gems it lacks take a new wallet's
    /// counts. A record that cannot be taken whole throws serial::FieldError and changes nothing.
    void parse(std::int32_t revision, const serial::Value& data);

    /// A server copy from a wallet or player-data read: merged into the working wallet when a
    /// baseline exists, else taken as it is. Throws as parse does, changing nothing.
    void receiveServerCopy(std::int32_t revision, const serial::Value& data);
    /// Before an upload: the server copy just read (null or empty when there is none) is merged
    /// in silently. Answers the wallet to post. Throws as parse does, changing nothing.
    std::shared_ptr<CurrencyBlob> prepareUpload(std::int32_t revision, const serial::Value& serverCopy);
    /// The first copy of a login's server wallet, taken as it is: nothing held before, such as a
    /// guest's coins, is merged in. An empty copy (an account without a wallet yet) gives a new
    /// wallet. Throws as parse does, changing nothing.
    void takeServerCopy(std::int32_t revision, const serial::Value& data);
    /// The posted wallet is on its way; until it succeeds it is only a candidate baseline.
    void uploadStarted(const CurrencyBlob& posted);
    /// The server now holds the posted wallet: it becomes the baseline.
    void uploadSucceeded(const CurrencyBlob& posted);

    std::int32_t getNumCoins() const { return blob->coins(); }
    std::int32_t getNumGems(int gemId) const { return blob->getGem(gemId); }

    void earnCoins(std::int32_t amount);
    void spendCoins(std::int32_t amount);
    void buyHelp(std::int32_t amount);
    void buySpin(std::int32_t amount);
    /// Coins stop at 0.
    void buyGems(int gemId, std::int32_t coinsSpent, std::int32_t gemsBought);
    void useGem(int gemId, std::int32_t count = 1);

    void buyCoins(const Product& product, std::int32_t quantity = 1);
    bool buyCoinsFromCoinPurchaseDef(const CoinPurchaseDef& pack);
    bool buySmallCoinPack();
    /// The callback runs once, at the next change signal: normally the end of this purchase.
    bool buyCustomCoinGemPack(int gemId, std::int32_t gemCount = 1, std::function<void()> callback = {});
    void stopBuyCustomCoinGemPack();
    /// Grants coins (or with 0 the product's amount) as a purchase that costs nothing.
    void getFreeCoins(const Product& product, std::int32_t coins = 1);

    /// Credits an order that the store completed with no purchase waiting (the game was killed
    /// during the dialog) as a completed purchase of productId would be: its coins are added, the
    /// receipt goes to the purchase history and the wallet is uploaded. Each order id is credited
    /// once; answers whether the order is in the wallet now. False, crediting nothing, for a product
    /// whose amount is not known, so that the order can be kept for a later try.
    bool creditPurchase(const std::string& productId, const std::string& orderId, const std::string& receipt);

    bool initializeProducts(ProductsDone callback);
    static std::vector<Product> getBasicProducList(const std::vector<std::shared_ptr<CoinPurchaseDef>>& packs);
    const std::optional<std::vector<Product>>& products() const { return _products; }

    /// A tester's switch: everything to 0, or 1000 coins and 80 of every gem; then uploads.
    void setZeroCoinsAndGems(bool zero);

private:
    struct Pending {
        Product product;
        std::int32_t quantity = 0;
        int freeGemId = 0;
        std::int32_t freeGemCount = 0;
        std::string productId;
        std::int32_t productQuantity = 0;
        std::optional<std::string> transactionId;
    };

    void spend(const char* label, std::int32_t amount);
    std::optional<Product> storeProduct(const std::string& productId) const;
    void startPurchase(Product product, std::int32_t quantity, int freeGemId, std::int32_t freeGemCount);
    void makePurchase(const std::string& productId, std::int32_t quantity);
    void askStore();
    void purchaseDone(const std::optional<std::string>& receipt, bool success, bool free);
    void grant(bool free);
    serial::Value productsArrived(const serial::Value& products);
    static void upload();
    void changed() { onChange.dispatch(*this); }
    void adoptLandedUpload();

    Pending _pending;
    /// Posted wallets whose answer has not come.
    std::vector<std::shared_ptr<CurrencyBlob>> _unconfirmed;
    std::optional<std::vector<Product>> _products;
    ProductsDone _productsCallback;
    Connection _customPackCallback;
    std::set<std::string> _creditedOrders;
};

} // namespace quor::solitaire
