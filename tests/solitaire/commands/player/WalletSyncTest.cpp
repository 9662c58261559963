#include "PlayerDataFixture.h"

#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "support/Relay.h"

#include <chrono>

namespace quor::solitaire::test {
namespace {

using testing::RelayFault;
using testing::RelayRule;

constexpr std::int32_t SYNCED_COINS = 100;
constexpr std::int32_t EARNED = 20;
constexpr std::int32_t EARNED_LATER = 5;
constexpr std::int32_t SERVER_COINS = 150;
constexpr std::int32_t GUEST_COINS = 40;
constexpr std::chrono::milliseconds HELD_REPLY{300};

class WalletSyncTest : public PlayerDataFixture {
protected:
    /// A signed-in player whose wallet of 100 coins the server holds too.
    LiveAccount syncedPlayer()
    {
        auto ann = account("ann");
        setServerWallet(ann, SYNCED_COINS);
        signInWithData(ann);
        return ann;
    }

    /// Runs a wallet upload through every retry to the popup, and closes it.
    void uploadUntilGivenUp()
    {
        auto done = std::make_shared<int>(0);
        SolitaireCommandsService::postCurrency(SolitaireModel::currency()->blob, [done] { ++*done; });
        ASSERT_TRUE(runUntil([&] { return !view->popups.empty(); }));
        view->popups.back()->onDismiss();
        EXPECT_EQ(*done, 1);
        settle();
    }

    void readWallet()
    {
        ASSERT_TRUE(completes([](auto done) { SolitaireCommandsService::getCurrency(done); }));
    }
    void uploadWallet()
    {
        ASSERT_TRUE(completes(
            [](auto done) { SolitaireCommandsService::postCurrency(SolitaireModel::currency()->blob, done); }));
    }
};

// A post that never reached the server leaves its change to the next sync.
TEST_F(WalletSyncTest, ChangeOfAFailedUploadIsNotLost)
{
    const auto ann = syncedPlayer();
    SolitaireModel::currency()->earnCoins(EARNED);
    auto& relay = useRelay();
    relay.script({.method = "POST", .fault = RelayFault::Refuse, .times = RelayRule::kAlways});
    uploadUntilGivenUp();
    EXPECT_EQ(serverWallet(ann).value("coins", 0), SYNCED_COINS);

    SolitaireModel::currency()->earnCoins(EARNED_LATER);
    readWallet();
    EXPECT_EQ(coins(), SYNCED_COINS + EARNED + EARNED_LATER);
}

// The post landed but its answer was lost: the next merge must not add its change again.
TEST_F(WalletSyncTest, ChangeOfAnUploadWhoseAnswerWasLostIsNotCountedTwice)
{
    const auto ann = syncedPlayer();
    SolitaireModel::currency()->earnCoins(EARNED);
    auto& relay = useRelay();
    relay.script({.method = "POST", .fault = RelayFault::DeliverThenLose, .times = RelayRule::kAlways});
    uploadUntilGivenUp();
    EXPECT_EQ(serverWallet(ann).value("coins", 0), SYNCED_COINS + EARNED);

    SolitaireModel::currency()->earnCoins(EARNED_LATER);
    readWallet();
    EXPECT_EQ(coins(), SYNCED_COINS + EARNED + EARNED_LATER);
}

// The same, when the lost answer is followed by a retry that gets through.
TEST_F(WalletSyncTest, UploadRetriedAfterALostAnswerLandsOnce)
{
    const auto ann = syncedPlayer();
    SolitaireModel::currency()->earnCoins(EARNED);
    auto& relay = useRelay();
    relay.script({.method = "POST", .fault = RelayFault::DeliverThenLose});
    uploadWallet();
    EXPECT_EQ(serverWallet(ann).value("coins", 0), SYNCED_COINS + EARNED);
    readWallet();
    EXPECT_EQ(coins(), SYNCED_COINS + EARNED);
    EXPECT_EQ(baselineCoins(), SYNCED_COINS + EARNED);
}

// Two uploads started together take turns: the second reads the wallet the first posted.
TEST_F(WalletSyncTest, OverlappingUploadsTakeTurns)
{
    const auto ann = syncedPlayer();
    setServerWallet(ann, SERVER_COINS);
    auto& relay = useRelay();
    relay.script({.method = "POST", .fault = RelayFault::DelayReply, .delay = HELD_REPLY});
    auto done = std::make_shared<int>(0);
    auto& wallet = *SolitaireModel::currency();
    wallet.earnCoins(EARNED);
    SolitaireCommandsService::postCurrency(wallet.blob, [done] { ++*done; });
    wallet.earnCoins(EARNED_LATER);
    SolitaireCommandsService::postCurrency(wallet.blob, [done] { ++*done; });
    ASSERT_TRUE(runUntil([done] { return *done == 2; })) << *done;
    settle();

    std::vector<std::string> order;
    for (const auto& exchange : relay.exchanges()) {
        order.push_back(exchange.method);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"GET", "POST", "GET", "POST"}));
    const auto expected = SERVER_COINS + EARNED + EARNED_LATER;
    EXPECT_EQ(coins(), expected);
    EXPECT_EQ(serverWallet(ann).value("coins", 0), expected);
}

// Until the player's data has arrived, nothing of the empty progress or wallet is uploaded.
TEST_F(WalletSyncTest, NothingIsUploadedForALoginWhoseDataHasNotArrived)
{
    auto ann = account("ann");
    setServerWallet(ann, SERVER_COINS);
    auto& relay = useRelay();
    relay.script({.method = "GET",
        .pathPrefix = "/me/solitaire/data",
        .fault = RelayFault::Refuse,
        .times = RelayRule::kAlways});
    loginAs(ann);
    auto loaded = std::make_shared<int>(0);
    SolitaireCommandsService::getMeData([loaded] { ++*loaded; });
    ASSERT_TRUE(runUntil([&] { return !view->popups.empty(); }));
    view->popups.back()->onDismiss();
    ASSERT_EQ(*loaded, 1);
    const auto tried = relay.exchanges().size();

    SolitaireModel::currency()->earnCoins(EARNED);
    uploadWallet();
    ASSERT_TRUE(completes(
        [](auto done) { SolitaireCommandsService::postAchievements(SolitaireModel::achievements()->blob, done); }));
    EXPECT_EQ(relay.exchanges().size(), tried);
    EXPECT_EQ(serverWallet(ann).value("coins", 0), SERVER_COINS);
    EXPECT_TRUE(directCall(ann, "GET", "/me/solitaire/achievements").value("achievements", "").empty());
    EXPECT_EQ(view->loading, 0);
}

// Once the data is there, uploads go out again; the wallet then is the account's, not the guest's.
TEST_F(WalletSyncTest, GuestCoinsDoNotEnterTheAccountAtItsFirstSync)
{
    auto& wallet = *SolitaireModel::currency();
    wallet.earnCoins(GUEST_COINS);
    uploadWallet();
    ASSERT_TRUE(wallet.lastPushedBlob);
    // Coins won since the guest's last save are what a merge would carry into the account.
    wallet.earnCoins(GUEST_COINS);

    const auto ann = account("ann");
    setServerWallet(ann, SERVER_COINS);
    signInWithData(ann);
    EXPECT_EQ(coins(), SERVER_COINS);
    uploadWallet();
    EXPECT_EQ(serverWallet(ann).value("coins", 0), SERVER_COINS);

    wallet.earnCoins(EARNED);
    uploadWallet();
    EXPECT_EQ(serverWallet(ann).value("coins", 0), SERVER_COINS + EARNED);
}

} // namespace
} // namespace quor::solitaire::test
