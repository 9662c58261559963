/*
 * Checks a player's wallet of coins and five gem kinds: its JSON form, its merging with the
 * server's copy and its buying in the store. The server and store used here answer before the call
 * returns, so a purchase has run to its end when the buying call comes back. Whatever the server
 * is sent lands in one list of texts, which tests compare whole to check the order of the posts as
 * well as their content. The server, the store and the bank-counter callbacks are installed
 * process-wide, so the fixture takes them back after each test.
 */
#include "ModelTestSupport.h"

#include "core/service/QuorvaneServiceLocator.h"
#include "engine/serial/Errors.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/SolitaireModel.h"

namespace quor::solitaire::test {
namespace {

/// A server that records what the wallet sent and answers as told.
struct RecordingServer : CurrencyServer {
    // One list for all posts, in order of arrival. A test may add its own mark, as the purchase
    // callback does, to see where it falls among them.
    std::vector<std::string> sent;
    // When false, opening a transaction yields no id and the other answered posts report failure.
    bool ok = true;
    std::optional<std::string> transaction = "tx1";

    void postInitiateTransaction(TransactionOpened done) override
    {
        sent.push_back("initiated");
        done(ok ? transaction : std::nullopt);
    }
    void postPurchaseTransaction(
        const std::optional<std::string>& receipt, const std::optional<std::string>& id, Posted done) override
    {
        // A missing receipt or id is written as a dash, so a guest's purchase reads "completed
        // receipt -".
        sent.push_back("completed " + receipt.value_or("-") + " " + id.value_or("-"));
        done(ok);
    }
    void postCancelTransaction(const std::optional<std::string>& id, Posted done) override
    {
        sent.push_back("cancelled " + id.value_or("-"));
        done(ok);
    }
    void postCurrency() override { sent.push_back("wallet"); }
};

/// A store that answers every purchase at once.
struct InstantStore : core::IQuorvaneInAppPurchase {
    bool succeed = true;
    std::vector<std::string> bought;
    bool isInAppPurchaseSupported() const override { return true; }
    bool isMuted() const override { return false; }
    // Lists only the small pack, at 500 coins; a test that never loads this list gets the built-in
    // amounts instead. The answer is given before the method returns true.
    bool getProductInfo(const std::vector<std::string>&, ProductsDone done) override
    {
        done(json(R"([{"id":"small","amount":500,"price":1.99}])"));
        return true;
    }
    void makePurchase(const std::string& product, std::int32_t quantity, PurchaseDone done) override
    {
        bought.push_back(product + " x" + std::to_string(quantity));
        // Failure is still answered, with no receipt and false, so that the wallet can cancel the
        // transaction it opened.
        done(succeed ? std::optional<std::string>("receipt") : std::nullopt, succeed);
    }
};

class Wallet : public SignedIn {
protected:
    void SetUp() override
    {
        SignedIn::SetUp();
        _server = std::make_shared<RecordingServer>();
        _store = std::make_shared<InstantStore>();
        CurrencyModel::setServer(_server);
        core::QuorvaneServiceLocator::quorvaneInAppPurchase() = _store;
        _wallet = quor::create<CurrencyModel>();
        // The listener counts every change signal of this wallet, and a test may set the counter
        // back to 0 midway.
        _wallet->onChange.add([this](CurrencyModel&) { ++_changes; });
    }
    void TearDown() override
    {
        CurrencyModel::setServer(nullptr);
        // One test installs callbacks that write to a local vector by reference. Left in place,
        // they would write to a dead vector in a later test.
        CurrencyBlob::setOnChangeCB(nullptr, nullptr);
        core::QuorvaneServiceLocator::reset();
        SignedIn::TearDown();
    }

    std::shared_ptr<RecordingServer> _server;
    std::shared_ptr<InstantStore> _store;
    std::shared_ptr<CurrencyModel> _wallet;
    int _changes = 0;
};

// Builds the server's record. Only coins and gem 1 vary; the other gems keep a new player's
// amounts, so merging them leaves them as they are.
std::string wallet(int coins, int diamonds = 1)
{
    return R"({"coins":)" + std::to_string(coins) + R"(,"gems":{"1":)" + std::to_string(diamonds)
        + R"(,"2":1,"3":2,"4":1,"5":50}})";
}

TEST_F(Wallet, StartsWithTheGiftsOfANewPlayerAndWritesAllFiveGems)
{
    EXPECT_EQ(json(_wallet->blob->toJson()).get("gems").get("5").toInt32(), 50);
    EXPECT_EQ(_wallet->blob->toJson(), R"({"coins":0,"gems":{"1":1,"2":1,"3":2,"4":1,"5":50}})");

    // The coins come as text and are read as the number 7. Gem 1 is the only gem named, so gems 2
    // to 5 keep what the wallet held.
    _wallet->parse(3, json(R"({"coins":"7","gems":{"1":3}})"));
    EXPECT_EQ(_wallet->getNumCoins(), 7);
    EXPECT_EQ(_wallet->blob->getRevisionBlobId(), 3);
    EXPECT_EQ(_wallet->blob->toJson(), R"({"coins":7,"gems":{"1":3,"2":1,"3":2,"4":1,"5":50}})");
    // A blob created straight from a record has no gifts to fall back on, so gems the record
    // leaves out count 0.
    EXPECT_EQ(CurrencyBlob::create(json(R"({"gems":{"1":3}})"))->toJson(),
        R"({"coins":0,"gems":{"1":3,"2":0,"3":0,"4":0,"5":0}})");
    _wallet->parse(4, json(R"({"coins":8})"));
    EXPECT_EQ(_wallet->getNumGems(1), 3) << "a record without gems keeps them";
    EXPECT_EQ(_changes, 2);
}

TEST_F(Wallet, MergesWhatChangedHereOntoTheServersCopy)
{
    // The merge adds the local difference since the last server copy to the new one. Coins: 100
    // received, 80 after spending, so 150 - 20 = 130. Gem 1: 5 received, 4 after use, so 7 - 1 =
    // 6.
    _wallet->receiveServerCopy(1, json(wallet(100, 5)));
    _wallet->spendCoins(20);
    _wallet->useGem(1);
    _wallet->receiveServerCopy(2, json(wallet(150, 7)));
    EXPECT_EQ(_wallet->getNumCoins(), 130);
    EXPECT_EQ(_wallet->getNumGems(1), 6);
    // The difference outlives the merge, as it has not been uploaded: 130 against 150 is still
    // -20, and the same copy gives 130 again.
    _wallet->receiveServerCopy(2, json(wallet(150, 7)));
    EXPECT_EQ(_wallet->getNumCoins(), 130) << "the same copy again changes nothing";
}

TEST_F(Wallet, KeepsBoughtCoinsWhenAnUploadFails)
{
    _wallet->receiveServerCopy(1, json(wallet(100)));
    _wallet->earnCoins(20);
    // Preparing returns a copy of what is posted but does not count it as received by the server;
    // only uploadSucceeded does that. So after a failed post the 20 earned coins are still a local
    // difference on top of 100.
    auto posted = _wallet->prepareUpload(1, json(wallet(100)));
    EXPECT_EQ(posted->coins(), 120);
    // The post failed: the server still holds 100.
    _wallet->receiveServerCopy(1, json(wallet(100)));
    EXPECT_EQ(_wallet->getNumCoins(), 120);

    posted = _wallet->prepareUpload(1, json(wallet(100)));
    // Spent between the post and its answer, so these 5 coins are not in the posted copy of 120.
    _wallet->spendCoins(5);
    // Makes the posted 120 the new base, which gives 120 + (115 - 120) = 115. Against the old base
    // of 100 the merge would give 120 + 15 = 135, counting the earned coins twice.
    _wallet->uploadSucceeded(*posted);
    _wallet->receiveServerCopy(2, json(wallet(120)));
    EXPECT_EQ(_wallet->getNumCoins(), 115) << "what the server got is not counted twice";
}

TEST_F(Wallet, ReportsChangesToTheBankCountersButNotSilentMerges)
{
    std::vector<std::string> reported;
    CurrencyBlob::setOnChangeCB(
        [&](std::int32_t old, std::int32_t change) {
            reported.push_back("coins " + std::to_string(old) + " " + std::to_string(change));
        },
        [&](int gem, std::int32_t old, std::int32_t change) {
            reported.push_back("gem" + std::to_string(gem) + " " + std::to_string(old) + " " + std::to_string(change));
        });
    _wallet->earnCoins(10);
    // One gem 3 for 300 coins with only 10 in hand. The coins stop at 0, and the reported change
    // is the real -10, not -300.
    _wallet->buyGems(3, 300, 1);
    EXPECT_EQ(_wallet->getNumCoins(), 0) << "gems bought stop the coins at 0";
    EXPECT_EQ(reported, (std::vector<std::string>{"coins 0 10", "coins 10 -10", "gem3 2 1"}));
    reported.clear();
    // Preparing an upload also merges the server's copy. The 10 coins earned and lost cancel out,
    // so the wallet takes the server's 40 and the counters hear nothing.
    _wallet->prepareUpload(0, json(wallet(40)));
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(_wallet->getNumCoins(), 40);
}

TEST_F(Wallet, RefusesABadServerCopyWhole)
{
    _wallet->receiveServerCopy(1, json(wallet(100)));
    const auto before = _wallet->blob->toJson();
    // Most of these carry a good coin count of 5 beside the bad part, so a record taken by halves
    // would show. They are passed as text, so the wallet itself has to parse them.
    for (const char* bad : {R"({"coins":[1],"gems":{"1":2}})", R"({"coins":5,"gems":[1,2]})",
             R"({"coins":5,"gems":{"x":2}})", R"({"coins":5,"gems":{"1":{"a":1}}})", "{oops"}) {
        EXPECT_ANY_THROW(_wallet->receiveServerCopy(2, serial::Value(bad))) << bad;
        EXPECT_ANY_THROW(_wallet->prepareUpload(2, serial::Value(bad))) << bad;
        EXPECT_EQ(_wallet->blob->toJson(), before) << bad;
        // The last received copy must stay at 100 too. It is the base for later merges, and a
        // changed base would give wrong amounts even with the wallet untouched.
        EXPECT_EQ(_wallet->newReceivedBlob->coins(), 100) << bad;
    }
    // 4294967297 is 2 to the power of 32 plus 1, which wraps to 1.
    _wallet->receiveServerCopy(2, json(R"({"coins":1e300,"gems":{"1":4294967297}})"));
    EXPECT_EQ(_wallet->getNumGems(1), 1) << "huge counts wrap as 32-bit integers";
}

TEST_F(Wallet, BuysCoinsThroughTheStoreAndRecordsTheTransaction)
{
    // Adds 3 of gem 5 to the 50 of a new player. The wallet is uploaded only after the purchase is
    // recorded, and the callback comes last.
    _wallet->buyCustomCoinGemPack(5, 3, [this] { _server->sent.push_back("callback"); });
    EXPECT_EQ(_store->bought, std::vector<std::string>{"small_with_gem x1"});
    EXPECT_EQ(_wallet->getNumCoins(), 100);
    EXPECT_EQ(_wallet->getNumGems(5), 53);
    EXPECT_EQ(_server->sent, (std::vector<std::string>{"initiated", "completed receipt tx1", "wallet", "callback"}));
    _wallet->earnCoins(1);
    EXPECT_EQ(_server->sent.back(), "callback") << "the callback runs once";

    _server->sent.clear();
    // A failed purchase cancels the open transaction by its id and uploads no wallet. The coins
    // stay at 101, yet one change is still signalled.
    _store->succeed = false;
    _changes = 0;
    _wallet->buySmallCoinPack();
    EXPECT_EQ(_wallet->getNumCoins(), 101);
    EXPECT_EQ(_server->sent, (std::vector<std::string>{"initiated", "cancelled tx1"}));
    EXPECT_EQ(_changes, 1);

    // Without a login no transaction is opened, but the purchase is still posted, with no id. The
    // built-in small pack adds 120 to the 101 coins.
    _login->loggedIn = false;
    _server->sent.clear();
    _store->succeed = true;
    _wallet->buySmallCoinPack();
    EXPECT_EQ(_wallet->getNumCoins(), 221);
    EXPECT_EQ(_server->sent, (std::vector<std::string>{"completed receipt -", "wallet"})) << "a guest opens none";
}

TEST_F(Wallet, GivesFreeCoinsAndUsesStoreProductsWhenListed)
{
    const auto pack = Product::builtIn("medium", 40, "Medium", 2.5);
    EXPECT_EQ(pack.formattedPrice, "2.5$");
    EXPECT_EQ(pack.title, "title medium");
    // An amount of 0 means the pack's own 40 coins, while any other amount replaces it: 40 + 25 =
    // 65.
    _wallet->getFreeCoins(pack, 0);
    _wallet->getFreeCoins(pack, 25);
    EXPECT_EQ(_wallet->getNumCoins(), 65);
    EXPECT_EQ(_server->sent, (std::vector<std::string>{"wallet", "wallet"})) << "free coins post no history";

    int answered = 0;
    EXPECT_TRUE(_wallet->initializeProducts([&answered](const serial::Value&) -> serial::Value {
        ++answered;
        return nullptr;
    }));
    EXPECT_EQ(answered, 1);
    ASSERT_TRUE(SolitaireModel::version()->blob->productIds().has_value());
    EXPECT_EQ(SolitaireModel::version()->blob->productIds()->size(), 5U);
    // With the store's list loaded, the small pack gives the listed 500 instead of the built-in
    // 120: 65 + 500 = 565.
    _wallet->buySmallCoinPack();
    EXPECT_EQ(_wallet->getNumCoins(), 565);
}

TEST_F(Wallet, PurchaseCompletionsDoNothingOnceTheWalletIsGone)
{
    // Keeps the completion instead of calling it, so the test can let it arrive after the wallet
    // is disposed.
    struct LateStore : InstantStore {
        PurchaseDone later;
        void makePurchase(const std::string&, std::int32_t, PurchaseDone done) override { later = std::move(done); }
    };
    auto store = std::make_shared<LateStore>();
    // Replacing the store after the wallet was created works because the wallet asks the locator
    // for it at purchase time.
    core::QuorvaneServiceLocator::quorvaneInAppPurchase() = store;
    _wallet->buySmallCoinPack();
    _wallet->dispose();
    store->later(std::string("receipt"), true);
    EXPECT_EQ(_wallet->getNumCoins(), 0);
    // The late success adds no coins and posts nothing, so the transaction stays merely opened.
    EXPECT_EQ(_server->sent, std::vector<std::string>{"initiated"});
}

} // namespace
} // namespace quor::solitaire::test
