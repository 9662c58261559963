/*
 * Checks how a game's price in lives is paid and how the notices about it run. LifeGemManager
 * spends the lives if there are enough, otherwise buys the missing ones with coins under a spend
 * notice, or, short of coins, shows a notice and then opens the store. When it returns false the
 * game has not started, and the callback is the way back to the caller. The fixture puts counting
 * hooks and a store that answers at once in place of the real ones, and time moves only as frames
 * are run.
 */
#include "solitaire/view/lifegems/AutoSpendPopup.h"
#include "solitaire/view/lifegems/LifeGemManager.h"

#include "core/service/IQuorvaneInAppPurchase.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "solitaire/model/CurrencyBlob.h"
#include "solitaire/view/popup/ShippedScene.h"

#include <string>
#include <vector>

namespace quor::solitaire {
namespace {

constexpr int kLives = CurrencyBlob::GEM_LIVES;
// Coins for one life, so the 50 coins used below pay for two.
constexpr int kLifePrice = 25;
// Frame length in seconds, and so the precision of the measured times: a moment is known to within
// one step.
constexpr double kStep = 0.05;

/// A store that answers every purchase at once, as bought or as refused.
class InstantStore : public core::IQuorvaneInAppPurchase {
public:
    bool succeed = true;
    int purchases = 0;
    bool isInAppPurchaseSupported() const override { return true; }
    bool isMuted() const override { return false; }
    bool getProductInfo(const std::vector<std::string>& productInfo, ProductsDone callMeWhenDone) override
    {
        (void)productInfo;
        (void)callMeWhenDone;
        // No product details are offered, and the callback is left uncalled.
        return false;
    }
    void makePurchase(const std::string& product, std::int32_t quantity, PurchaseDone callMeWhenDone) override
    {
        (void)product;
        (void)quantity;
        ++purchases;
        // The answer arrives inside this call, before makePurchase has returned to the manager.
        callMeWhenDone(succeed ? std::optional<std::string>{"receipt"} : std::nullopt, succeed);
    }
};

struct LifeGemTest : testing::ShippedScene {
    int continued = 0;
    int posts = 0;
    int hides = 0;
    std::vector<std::string> events;
    std::shared_ptr<InstantStore> store = std::make_shared<InstantStore>();

    void SetUp() override
    {
        ShippedScene::SetUp();
        AutoSpendPopup::setViewRoot(root);
        // Whether the full timing has been used is remembered across notices. Without this reset a
        // test's result would depend on which tests ran before it.
        AutoSpendPopup::resetShownOnce();
        // The hooks capture this fixture, so TearDown must replace them before it is destroyed.
        LifeGemManager::setHooks({.postCurrency = [this] { ++posts; },
            .hideGems = [this] { ++hides; },
            .handleLifeTimer = {},
            .track
            = [this](const std::string&, const std::string& action, const std::string&) { events.push_back(action); }});
        core::QuorvaneServiceLocator::quorvaneInAppPurchase() = store;
    }

    void TearDown() override
    {
        LifeGemManager::instance().release();
        LifeGemManager::setHooks({});
        core::QuorvaneServiceLocator::quorvaneInAppPurchase() = nullptr;
        ShippedScene::TearDown();
    }

    LifeGemManager::Callback counter()
    {
        return [this](std::nullptr_t) { ++continued; };
    }

    /// The notice now on the view root, or none.
    std::shared_ptr<AutoSpendPopup> notice() const
    {
        for (int i = 0; i < root->numChildren(); ++i) {
            // The store notice derives from AutoSpendPopup, so this finds both kinds.
            if (auto found = std::dynamic_pointer_cast<AutoSpendPopup>(root->getChildAt(i))) {
                return found;
            }
        }
        return nullptr;
    }

    /// Seconds until the notice has gone, at most limit; the moments the continuation ran are kept.
    double secondsUntilGone(double limit, std::vector<double>* continuedAt = nullptr)
    {
        // Starts from the present count, so continuations that ran before this call are not noted.
        int seen = continued;
        for (double t = 0; t < limit; t += kStep) {
            frame(kStep * 1000);
            if (continuedAt && continued != seen) {
                continuedAt->push_back(t + kStep);
                seen = continued;
            }
            if (!notice()) {
                // The frame has already run, so the time reached is t plus one step. A notice
                // still there at the end gives the limit itself.
                return t + kStep;
            }
        }
        return limit;
    }

    void give(int coins, int lives)
    {
        wallet().blob->setCoins(coins);
        wallet().blob->setGem(kLives, lives);
    }
};

TEST_F(LifeGemTest, TheSpendNoticeUsesTheShortTimingEvenTheFirstTimeAndContinuesAtItsThirdLine)
{
    auto spend = create<AutoSpendPopup>();
    spend->setValues(1, 50, 3);
    spend->setDisapearAndCallMe(counter());
    std::vector<double> at;
    const double gone = secondsUntilGone(20, &at);
    ASSERT_EQ(at.size(), 1U);
    // The continuation runs about 2.5 seconds before the notice has gone, so the game can start
    // behind it.
    EXPECT_NEAR(at[0], 4.75, 0.1);
    EXPECT_NEAR(gone, 7.25, 0.1);
}

TEST_F(LifeGemTest, TheStoreNoticeTakesTheFullTimingOnceAndContinuesOnlyWhenGone)
{
    // The first store notice takes 14 seconds. The second, in the same test with no reset between
    // them, takes the short timing.
    const double expected[] = {14, 7.25};
    for (const double end : expected) {
        auto toStore = create<AutoGoToStorePopup>();
        toStore->setValues(1, 50, 3);
        toStore->setDisapearAndCallMe(counter());
        std::vector<double> at;
        const double gone = secondsUntilGone(20, &at);
        EXPECT_NEAR(gone, end, 0.1);
        ASSERT_EQ(at.size(), 1U);
        // Just over one step of tolerance: the callback and the removal must fall in the same
        // frame or in neighbouring ones.
        EXPECT_NEAR(at[0], gone, 0.06);
    }
}

TEST_F(LifeGemTest, ATapEndsTheNoticeAtOnceAndTheContinuationRunsOnlyOnce)
{
    struct Case {
        double tapAfter;
        int continuedBeforeTap;
    };
    // One tap comes before the continuation at 4.75 seconds, the other after it but before the
    // notice ends at 7.25. The first tap must trigger the continuation and the second must not
    // repeat it.
    for (const auto& one : {Case{1, 0}, Case{5, 1}}) {
        continued = 0;
        auto spend = create<AutoSpendPopup>();
        spend->setValues(1, 50, 3);
        spend->setDisapearAndCallMe(counter());
        settle();
        runSeconds(one.tapAfter);
        EXPECT_EQ(continued, one.continuedBeforeTap);
        tap(160, 250);
        frame();
        EXPECT_FALSE(notice()) << "tap at " << one.tapAfter << " s";
        // Longer than the whole notice, so a timer that outlived the tap would show up as a second
        // run.
        runSeconds(10);
        EXPECT_EQ(continued, 1) << "tap at " << one.tapAfter << " s";
    }
}

TEST_F(LifeGemTest, TheLinesCarryTheLivesAndTheCoins)
{
    auto spend = create<AutoSpendPopup>();
    // One life held and three needed gives 3 - 1 = 2 bought.
    spend->setValues(1, 40, 3);
    EXPECT_EQ(spend->text->text(), "You hold 1 lives; this game takes 3.");
    EXPECT_EQ(spend->text2->text(), "2 more bought for 40 coins.");
    EXPECT_EQ(spend->text3->text(), "Dealing the cards. Good luck!");
    spend->dispose();
}

TEST_F(LifeGemTest, EnoughLivesAreSpentAtOnceAndTheWalletIsPosted)
{
    struct Case {
        int lives;
        int need;
    };
    // The second case needs no lives at all, yet it is still posted, hidden and tracked like any
    // other start.
    for (const auto& one : {Case{3, 3}, Case{2, 0}}) {
        give(0, one.lives);
        posts = hides = 0;
        EXPECT_TRUE(LifeGemManager::instance().startGameIfEnoughPlayGems(one.need, "ui-newgame", counter()));
        EXPECT_EQ(wallet().getNumGems(kLives), one.lives - one.need);
        EXPECT_EQ(posts, 1);
        EXPECT_EQ(hides, 1);
        EXPECT_FALSE(notice());
    }
    // The events are not cleared between the cases, so each case has added one.
    EXPECT_EQ(events, (std::vector<std::string>{"usegem", "usegem"}));
}

TEST_F(LifeGemTest, CoinsThatExactlyPayForTheMissingLivesBuyThemAndTheSecondCallStarts)
{
    // Two lives are missing at 25 each, exactly the 50 coins held, so an equal amount counts as
    // enough.
    give(2 * kLifePrice, 1);
    bool started = false;
    LifeGemManager::Callback again = [&](std::nullptr_t) {
        // By now the three lives are there, so this call starts the game and needs no callback.
        started = LifeGemManager::instance().startGameIfEnoughPlayGems(3, "ui-newgame", nullptr);
    };
    EXPECT_FALSE(LifeGemManager::instance().startGameIfEnoughPlayGems(3, "ui-newgame", again));
    EXPECT_EQ(wallet().getNumCoins(), 0);
    EXPECT_EQ(wallet().getNumGems(kLives), 3);
    EXPECT_EQ(posts, 0) << "nothing is posted until the second call";
    ASSERT_TRUE(notice());
    secondsUntilGone(20);
    EXPECT_TRUE(started);
    // The three lives bought up to are spent by the second call, which also makes the single post.
    EXPECT_EQ(wallet().getNumGems(kLives), 0);
    EXPECT_EQ(posts, 1);
}

TEST_F(LifeGemTest, ShortCoinsOpenTheStoreAndOnlyABoughtPackCallsTheCallerBack)
{
    for (const bool bought : {false, true}) {
        // Two lives cost 50 coins and 25 are held, so the purchase with coins is ruled out.
        give(kLifePrice, 0);
        continued = 0;
        store->succeed = bought;
        EXPECT_FALSE(LifeGemManager::instance().startGameIfEnoughPlayGems(2, "ui-invite", counter()));
        EXPECT_EQ(LifeGemManager::instance().pendingNeed(), 2);
        EXPECT_EQ(events.back(), "usegem_notenoughgems_showstore");
        ASSERT_TRUE(notice());
        // The purchase count runs on through both rounds: the refused round takes it from 0 to 1
        // and the bought one from 1 to 2.
        EXPECT_EQ(store->purchases, bought ? 1 : 0) << "the store opens only once the notice has gone";
        secondsUntilGone(20);
        EXPECT_EQ(store->purchases, bought ? 2 : 1);
        EXPECT_EQ(continued, bought ? 1 : 0);
        // -1 means nothing is pending; it is cleared after a refusal as well as after a purchase.
        EXPECT_EQ(LifeGemManager::instance().pendingNeed(), -1);
        if (bought) {
            // The lives are still there because this callback merely counts; a real caller would
            // ask again and spend them.
            EXPECT_EQ(wallet().getNumGems(kLives), 2);
        }
    }
}

struct LifeGemLook : LifeGemTest, ::testing::WithParamInterface<double> {
    void SetUp() override
    {
        // Set before the base SetUp, so that the height is in place when the scene is built.
        designHeight = GetParam();
        LifeGemTest::SetUp();
    }
};

TEST_P(LifeGemLook, EachNoticeShowsItsLinesOnItsPanel)
{
    const struct {
        const char* name;
        bool store;
        double at;
    } cases[] = {
        {"autospend_line1", false, 1},
        {"autospend_line2", false, 2.6},
        {"autostore_line3", true, 10},
    };
    for (const auto& one : cases) {
        std::shared_ptr<AutoSpendPopup> shown = one.store ? create<AutoGoToStorePopup>() : create<AutoSpendPopup>();
        shown->setValues(1, 50, 3);
        shown->setDisapearAndCallMe(nullptr);
        settle();
        runSeconds(one.at);
        ASSERT_TRUE(notice()) << one.name;
        EXPECT_DOUBLE_EQ(shown->alpha(), 1) << one.name;
        shot(one.name);
        shown->dispose();
        // Taken off the root before the next case, since notice() returns the first one it finds
        // and would pick up a leftover.
        shown->removeFromParent();
        frame();
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneHeights, LifeGemLook, ::testing::Values(480.0, 568.0));

} // namespace
} // namespace quor::solitaire
