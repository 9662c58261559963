#include "native/billing/BillingStore.h"

#include "engine/io/Files.h"
#include "engine/runtime/MainQueue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <vector>

using namespace quor;
using native::BillingStore;

namespace {
constexpr const char* kKey = "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEA+/=";

/// A store over an orders file of its own, with every event it raised written down.
struct BillingStoreTest : ::testing::Test {
    std::filesystem::path file = std::filesystem::temp_directory_path()
        / ("billing-" + std::to_string(::getpid()) + "-"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    std::vector<std::string> events;
    std::vector<std::string> receipts;

    void TearDown() override { std::filesystem::remove(file); }

    std::shared_ptr<BillingStore> open(const std::string& key = kKey)
    {
        auto store = create<BillingStore>(file);
        store->onServiceReady.add([this] { events.push_back("ready"); });
        store->onBillingNotSupported.add([this] { events.push_back("unsupported"); });
        store->onPurchaseSucceeded.add([this](const std::string& id, const std::string& data) {
            events.push_back("bought " + id);
            receipts.push_back(data);
        });
        store->onPurchaseCancelled.add([this](const std::string& id) { events.push_back("cancelled " + id); });
        store->onPurchaseFailed.add([this](const std::string& id, const std::string& reason) {
            events.push_back("failed " + id + ": " + reason);
        });
        store->start(key);
        MainQueue::drain();
        store->setProduct("gg_small", "Small pack of coins", "$0.99");
        return store;
    }
};
} // namespace

TEST_F(BillingStoreTest, ABoughtOrderCarriesAReceiptAndIsDeliveredAgainUntilConsumed)
{
    auto store = open();
    store->purchase("gg_small");
    MainQueue::drain();
    EXPECT_TRUE(store->dialogOpen()) << "nothing is bought before the player confirms";
    store->confirm();
    MainQueue::drain();
    ASSERT_EQ(events, (std::vector<std::string>{"ready", "bought gg_small"}));
    const auto receipt = nlohmann::json::parse(receipts.at(0));
    const auto orderId = receipt.at("orders").at(0).at("orderId").get<std::string>();
    EXPECT_FALSE(orderId.empty());
    store->dispose();

    // The game was killed before it credited the order: the store hands it over at the next start.
    events.clear();
    receipts.clear();
    store = open();
    ASSERT_EQ(events, (std::vector<std::string>{"ready", "bought gg_small"}));
    EXPECT_EQ(nlohmann::json::parse(receipts.at(0)).at("orders").at(0).at("orderId"), orderId);
    store->consume(orderId);
    store->dispose();

    events.clear();
    store = open();
    EXPECT_EQ(events, (std::vector<std::string>{"ready"}));
    store->dispose();
}

TEST_F(BillingStoreTest, TwoOrdersNeverShareAnId)
{
    auto store = open();
    for (int i = 0; i < 2; ++i) {
        store->purchase("gg_small");
        store->confirm();
        MainQueue::drain();
    }
    ASSERT_EQ(receipts.size(), 2U);
    EXPECT_NE(nlohmann::json::parse(receipts[0])["orders"][0]["orderId"],
        nlohmann::json::parse(receipts[1])["orders"][0]["orderId"]);
    EXPECT_EQ(store->unconsumedOrders().size(), 2U);
    store->dispose();
}

TEST_F(BillingStoreTest, CancelUnknownProductsAndASecondDialogEndWithoutAnOrder)
{
    auto store = open();
    store->purchase("gg_small");
    store->purchase("gg_small");
    store->cancel();
    store->purchase("gg_unknown");
    store->confirm();
    MainQueue::drain();
    EXPECT_EQ(events,
        (std::vector<std::string>{"ready", "failed gg_small: another purchase is in progress", "cancelled gg_small",
            "failed gg_unknown: item unavailable"}));
    EXPECT_TRUE(store->unconsumedOrders().empty());
    store->dispose();
}

TEST_F(BillingStoreTest, AKeyThatIsNotBase64MeansNoBillingOnThisDevice)
{
    auto store = open("not a key!");
    EXPECT_EQ(events, (std::vector<std::string>{"unsupported"}));
    EXPECT_FALSE(store->running());
    store->purchase("gg_small");
    MainQueue::drain();
    EXPECT_EQ(events.back(), "failed gg_small: billing service not running");
    store->dispose();
}

TEST_F(BillingStoreTest, AnOrdersFileThatIsNotOursIsIgnored)
{
    ASSERT_FALSE(io::Files::writeSync(file, "{\"orders\": [1, {\"orderId\": 2}], \"next\": \"x\"}"));
    auto store = open();
    EXPECT_TRUE(store->unconsumedOrders().empty());
    store->dispose();
}

TEST_F(BillingStoreTest, TheReservedTestProductIsBoughtWithoutADialog)
{
    auto store = open();
    store->purchaseTestItem();
    MainQueue::drain();
    EXPECT_FALSE(store->dialogOpen());
    EXPECT_EQ(events.back(), std::string("bought ") + BillingStore::kTestProduct);
    store->dispose();
}
