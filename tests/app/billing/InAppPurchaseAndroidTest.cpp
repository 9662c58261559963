/*
 * Tests the purchase binding against a real billing store, and then the shell's wiring that
 * credits leftover orders to the player's wallet. A purchase runs from buy through the store's
 * dialog to confirm or cancel; the store's events wait in the main queue, so answers arrive when a
 * test drains it. Disposing binding and store before draining plays a killed process, and starting
 * again over the same orders file plays the next run. An order stays unconsumed in that file until
 * a waiting purchase or an unclaimed purchase handler has taken it.
 */
#include "app/services/InAppPurchaseAndroid.h"

#include "app/ShellWiring.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/SolitaireModel.h"

#include "core/logging/Log.h"
#include "core/service/QuorvaneAnalyticDummy.h"
#include "engine/runtime/MainQueue.h"
#include "engine/serial/Json.h"
#include "native/billing/BillingStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

using namespace quor;
using app::InAppPurchaseAndroid;

namespace {
constexpr const char* kKey = "QUJDRA==";
// Sent with each purchase made through buy and expected back in the reported transaction.
constexpr std::int32_t kQuantity = 2;

struct Transaction {
    std::string orderId;
    std::string productId;
    double cost = 0;
    std::int32_t quantity = 0;
};

// Keeps the first four arguments of each reported transaction; the last two are not recorded.
// Installed through the log, which is how the binding's report reaches it.
class RecordingAnalytic : public core::QuorvaneAnalyticDummy {
public:
    std::vector<Transaction> transactions;
    void setInAppTransaction(const std::string& transactionId, const std::string& productId, double cost,
        std::int32_t quantity, const std::string&, const std::string&) override
    {
        transactions.push_back({transactionId, productId, cost, quantity});
    }
};

// What a purchase callback received. On success receipt holds the store's receipt as JSON; on
// failure it holds the product id without its prefix.
struct Answer {
    std::optional<std::string> receipt;
    bool success = false;
};

/// The binding over a real store whose orders file outlives the binding, as a restart would.
struct InAppPurchaseTest : ::testing::Test {
    // Process id and test name keep tests from reading each other's orders, while the path stays
    // the same within one test, so a second start finds the orders of the first.
    std::filesystem::path file = std::filesystem::temp_directory_path()
        / ("iap-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::shared_ptr<native::BillingStore> store;
    std::shared_ptr<InAppPurchaseAndroid> binding;
    std::shared_ptr<RecordingAnalytic> analytic = std::make_shared<RecordingAnalytic>();
    std::vector<Answer> answers;
    int completions = 0;
    int busyUps = 0;
    int busyDowns = 0;

    void SetUp() override { core::Log::setAnalyticInterface(analytic); }
    void TearDown() override
    {
        // Binding and store go first, while the analytic is still installed and the file still
        // exists; removing the file last leaves no orders behind.
        restartAbruptly();
        core::Log::setAnalyticInterface(nullptr);
        std::filesystem::remove(file);
    }

    // Begins a run over the orders file. With drain false the store's ready event is still queued,
    // which lets a test look at the binding before the service is ready.
    void start(bool drain = true)
    {
        store = create<native::BillingStore>(file);
        app::BusyIndicator busy{[this](const std::string&) { ++busyUps; }, [this] { ++busyDowns; }};
        binding = create<InAppPurchaseAndroid>(
            kKey, [this] { ++completions; }, store, busy);
        // This list is where a reported cost comes from: small is reported at 0.99, and a product
        // absent from it at 0.
        binding->getProductInfo({}, [](const serial::Value&) {
            return serial::Json::parse(R"([{"id":"small","title":"Small","price":0.99,"formattedPrice":"$0.99"}])");
        });
        if (drain) {
            MainQueue::drain();
        }
    }

    /// The process dies: nothing more is delivered to this binding.
    void restartAbruptly()
    {
        // Both are null when a test has not started a run, or has made a binding without a store.
        if (binding) {
            binding->dispose();
        }
        if (store) {
            store->dispose();
        }
        // Drained after both are disposed, so events still queued are spent here and do not reach
        // the binding of the next run.
        MainQueue::drain();
    }

    void buy(const std::string& product)
    {
        binding->makePurchase(product, kQuantity, [this](const std::optional<std::string>& receipt, bool success) {
            answers.push_back({receipt, success});
        });
    }

    // The id of the first order in the receipt. A text that is not JSON, or has no such member,
    // throws and fails the test.
    static std::string orderIdOf(const std::string& receipt)
    {
        return nlohmann::json::parse(receipt)["orders"][0]["orderId"].get<std::string>();
    }
};
} // namespace

TEST_F(InAppPurchaseTest, PrefixesAreAddedOnceAndTakenOffOnlyWhenThere)
{
    // An id that already has the prefix is left alone, so adding it twice does no harm. The empty
    // id is not special: it becomes the bare prefix.
    const std::vector<std::pair<std::string, std::string>> cases
        = {{"small", "gg_small"}, {"gg_small", "gg_small"}, {"", "gg_"}};
    for (const auto& [product, storeId] : cases) {
        EXPECT_EQ(InAppPurchaseAndroid::addPrefix(product), storeId);
    }
    EXPECT_EQ(InAppPurchaseAndroid::removePrefix("gg_small"), "small");
    EXPECT_EQ(InAppPurchaseAndroid::removePrefix("small"), "small");
}

TEST_F(InAppPurchaseTest, IsMutedUntilTheServiceIsReadyAndTellsTheRegisterOnce)
{
    start(false);
    EXPECT_TRUE(binding->isInAppPurchaseSupported());
    EXPECT_TRUE(binding->isMuted());
    EXPECT_EQ(completions, 0);
    MainQueue::drain();
    EXPECT_FALSE(binding->isMuted());
    // The drain has delivered the first ready event; this second one must not complete the
    // registration again.
    store->onServiceReady.dispatch();
    EXPECT_EQ(completions, 1);
}

TEST_F(InAppPurchaseTest, ABoughtPackAnswersTheReceiptReportsItAndIsConsumed)
{
    start();
    // The purchase opens the dialog and raises the busy count at once. Confirming is not enough
    // for an answer: the success event must still come through the queue.
    buy("small");
    ASSERT_TRUE(store->dialogOpen());
    EXPECT_EQ(binding->busyCount(), 1);
    store->confirm();
    MainQueue::drain();
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_TRUE(answers[0].success);
    const auto orderId = orderIdOf(*answers[0].receipt);
    ASSERT_EQ(analytic->transactions.size(), 1U);
    EXPECT_EQ(analytic->transactions[0].orderId, orderId);
    EXPECT_EQ(analytic->transactions[0].productId, "small");
    EXPECT_DOUBLE_EQ(analytic->transactions[0].cost, 0.99);
    EXPECT_EQ(analytic->transactions[0].quantity, kQuantity);
    // The order is consumed once the waiting purchase has been answered; left in the list, it
    // would be delivered again in the next run.
    EXPECT_TRUE(store->unconsumedOrders().empty());
    EXPECT_EQ(busyUps, 1);
    EXPECT_EQ(busyDowns, 1);

    // A repeated event answers nothing and the busy count does not go below zero.
    store->onPurchaseSucceeded.dispatch("gg_small", *answers[0].receipt);
    EXPECT_EQ(answers.size(), 1U);
    EXPECT_EQ(busyDowns, 1);
    EXPECT_EQ(binding->busyCount(), 0);
}

TEST_F(InAppPurchaseTest, AProductMissingFromTheListIsReportedAtPriceZero)
{
    start();
    // The store can sell this product, but the list given in start lacks it. The purchase still
    // succeeds and is reported; just the price is unknown.
    store->setProduct("gg_other", "Other", "$1.99");
    buy("other");
    store->confirm();
    MainQueue::drain();
    ASSERT_EQ(analytic->transactions.size(), 1U);
    EXPECT_DOUBLE_EQ(analytic->transactions[0].cost, 0);
}

TEST_F(InAppPurchaseTest, FailureAndCancelAnswerTheIdWithoutThePrefix)
{
    start();
    // The store does not know this product, so the purchase fails without a confirm or cancel.
    // Draining before the next purchase keeps the two answers in order.
    buy("gg_unknown");
    MainQueue::drain();
    buy("small");
    store->cancel();
    MainQueue::drain();
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_EQ(answers[0].receipt, "unknown");
    EXPECT_FALSE(answers[0].success);
    EXPECT_EQ(answers[1].receipt, "small");
    EXPECT_FALSE(answers[1].success);
    // Failure and cancel must each lower the busy count they raised, or the indicator would stay
    // up.
    EXPECT_EQ(binding->busyCount(), 0);
    EXPECT_TRUE(analytic->transactions.empty());
}

TEST_F(InAppPurchaseTest, WithoutNativeBillingAPurchaseFailsAtOnce)
{
    // With a null store there is no ready event to wait for: completion is reported inside create,
    // and the purchase below is answered inside makePurchase, with no drain in either case.
    binding = create<InAppPurchaseAndroid>(
        kKey, [this] { ++completions; }, nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(binding->isInAppPurchaseSupported());
    buy("small");
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0].receipt, "small");
    EXPECT_FALSE(answers[0].success);
}

TEST_F(InAppPurchaseTest, AnOrderPaidWhileTheGameWasKilledIsCreditedOnceWhenTheWalletHasLoaded)
{
    start();
    buy("small");
    // The order is now in the file, but its event is still queued. The restart throws the event
    // away, so the purchase is paid and unanswered.
    store->confirm();
    restartAbruptly();
    ASSERT_TRUE(answers.empty());

    std::vector<std::pair<std::string, std::string>> credited;
    // The new run has no purchase waiting and no handler yet, so the order is held unconsumed even
    // though the queue was drained.
    start();
    ASSERT_EQ(store->unconsumedOrders().size(), 1U);
    const auto orderId = store->unconsumedOrders()[0];
    // Setting the handler hands over the held order inside this call. Its true answer means the
    // order is taken, and the binding then consumes it.
    binding->setUnclaimedPurchaseHandler(
        [&](const std::string& product, const std::string&, const std::string& receipt) {
            credited.emplace_back(product, receipt);
            return true;
        });
    ASSERT_EQ(credited.size(), 1U);
    EXPECT_EQ(credited[0].first, "small");
    EXPECT_EQ(orderIdOf(credited[0].second), orderId);
    EXPECT_TRUE(store->unconsumedOrders().empty());
    EXPECT_EQ(binding->busyCount(), 0);
    // The store repeats itself within the run: still one credit.
    store->onPurchaseSucceeded.dispatch("gg_small", credited[0].second);
    EXPECT_EQ(credited.size(), 1U);
    restartAbruptly();

    // A third run over the same file: the order was consumed in the second, so this handler gets
    // nothing and the count stays at one.
    start();
    binding->setUnclaimedPurchaseHandler(
        [&](const std::string& product, const std::string&, const std::string& receipt) {
            credited.emplace_back(product, receipt);
            return true;
        });
    EXPECT_EQ(credited.size(), 1U);
}

namespace {

/// Counts what the wallet sends to the server; every request succeeds.
class CountingCurrencyServer : public solitaire::CurrencyServer {
public:
    std::vector<std::string> receipts;
    int uploads = 0;

    // Each request answers inside the call, so the wallet's next step follows without a drain.
    void postInitiateTransaction(TransactionOpened done) override { done(std::nullopt); }
    void postPurchaseTransaction(
        const std::optional<std::string>& receipt, const std::optional<std::string>&, Posted done) override
    {
        // A missing receipt is kept as an empty text, so the size of the list counts every posted
        // purchase.
        receipts.push_back(receipt.value_or(""));
        done(true);
    }
    void postCancelTransaction(const std::optional<std::string>&, Posted done) override { done(true); }
    void postCurrency() override { ++uploads; }
};

// A bare object to pass as the owner of the shell's wiring; the fixture disposes it before
// anything else it tears down.
class Owner : public Object { };

/// The shell's wiring of unclaimed orders to the player's wallet.
struct UnclaimedPurchaseTest : InAppPurchaseTest {
    std::shared_ptr<CountingCurrencyServer> server = std::make_shared<CountingCurrencyServer>();
    std::shared_ptr<Owner> owner = create<Owner>();

    void SetUp() override
    {
        // The analytic is installed first, then the server. Server, player models and service
        // locator are static, so TearDown has to put them back, or one test's state would reach
        // the next.
        InAppPurchaseTest::SetUp();
        solitaire::CurrencyModel::setServer(server);
        solitaire::SolitaireModel::onLogout();
    }
    void TearDown() override
    {
        owner->dispose();
        // The locator would otherwise keep pointing at a binding that the base TearDown is about
        // to dispose.
        core::QuorvaneServiceLocator::quorvaneInAppPurchase() = nullptr;
        InAppPurchaseTest::TearDown();
        solitaire::SolitaireModel::onLogout();
        solitaire::CurrencyModel::setServer(nullptr);
    }

    /// A purchase confirmed while the game was being killed, then a new run with the shell wired.
    void startAfterAKilledPurchase()
    {
        start();
        buy("small");
        store->confirm();
        restartAbruptly();
        start();
        // The wiring is handed nothing but the owner, so the binding must be in the locator before
        // it runs.
        core::QuorvaneServiceLocator::quorvaneInAppPurchase() = binding;
        app::ShellWiring::creditUnclaimedPurchases(*owner);
        MainQueue::drain();
    }
};

} // namespace

TEST_F(UnclaimedPurchaseTest, AnOrderPaidWithNoPurchaseWaitingIsCreditedOnceTheWalletHasLoadedAndOnlyOnce)
{
    const auto& wallet = solitaire::SolitaireModel::currency();
    const auto before = wallet->getNumCoins();
    startAfterAKilledPurchase();
    EXPECT_EQ(wallet->getNumCoins(), before) << "the wallet has not loaded yet";
    ASSERT_EQ(store->unconsumedOrders().size(), 1U) << "the order is held, not consumed";

    // Taking a server copy is what makes the wallet count as loaded. The balance is read again
    // afterwards, because the copy may change it, and before the drain, which brings the credit of
    // 120 for small.
    wallet->takeServerCopy(1, serial::Value());
    const auto loaded = wallet->getNumCoins();
    MainQueue::drain();
    EXPECT_EQ(wallet->getNumCoins(), loaded + 120);
    ASSERT_EQ(server->receipts.size(), 1U);
    EXPECT_EQ(server->uploads, 1);
    EXPECT_TRUE(store->unconsumedOrders().empty());

    // The store delivers the same order again, and the wallet is asked again: no second credit.
    store->onPurchaseSucceeded.dispatch("gg_small", server->receipts[0]);
    MainQueue::drain();
    // The answer is true although no coins are added: it tells that the order is settled, not that
    // this call credited it.
    EXPECT_TRUE(wallet->creditPurchase("small", orderIdOf(server->receipts[0]), server->receipts[0]));
    EXPECT_EQ(wallet->getNumCoins(), loaded + 120);
    EXPECT_EQ(server->receipts.size(), 1U);
    EXPECT_EQ(server->uploads, 1);
}

TEST_F(UnclaimedPurchaseTest, WithTheWalletLoadedAKnownOrderIsCreditedAtOnceAndAnUnknownOneIsNot)
{
    const auto& wallet = solitaire::SolitaireModel::currency();
    // Loaded before the wiring is made, so there is no held order and no wait: each event below is
    // decided when it is delivered.
    wallet->takeServerCopy(1, serial::Value());
    start();
    core::QuorvaneServiceLocator::quorvaneInAppPurchase() = binding;
    app::ShellWiring::creditUnclaimedPurchases(*owner);
    const auto coins = wallet->getNumCoins();
    // The wallet knows no pack for this product, so nothing is credited, posted or uploaded.
    const std::string receipt = R"({"orders":[{"orderId":"order-unknown","productId":"gg_mystery"}]})";
    store->onPurchaseSucceeded.dispatch("gg_mystery", receipt);
    MainQueue::drain();
    EXPECT_EQ(wallet->getNumCoins(), coins);
    EXPECT_TRUE(server->receipts.empty());
    EXPECT_EQ(server->uploads, 0);

    const std::string known = R"({"orders":[{"orderId":"order-known","productId":"gg_small"}]})";
    // Both deliveries carry the same order id. The first adds 120 coins, one receipt and one
    // upload; the second adds nothing.
    for (int delivery = 0; delivery < 2; ++delivery) {
        store->onPurchaseSucceeded.dispatch("gg_small", known);
        MainQueue::drain();
    }
    EXPECT_EQ(wallet->getNumCoins(), coins + 120);
    EXPECT_EQ(server->receipts, std::vector<std::string>{known});
    EXPECT_EQ(server->uploads, 1);
}
