/*
 * Plays the bank's counters frame by frame: a change in the wallet slides a counter in, sends
 * icons, counts to the new amount and slides it out unless it is pinned. Helpers step time until
 * the counting starts or the counter goes idle, and the tests then compare shown values, icons and
 * pins. The manager is static, so the fixture initializes and resets it around each test.
 */
#include "solitaire/view/bank/BankAnimManager.h"
#include "solitaire/view/bank/BankView.h"

#include "engine/runtime/Random.h"
#include "solitaire/model/CurrencyBlob.h"
#include "solitaire/view/popup/ShippedScene.h"

#include <string>

namespace quor::solitaire {
namespace {

constexpr int kLives = CurrencyBlob::GEM_LIVES;
constexpr double kStep = 0.05;
constexpr std::uint64_t kSeed = 7;
/// Slide in, count and slide out with the default tunables, with room to spare.
constexpr double kWholeShowSeconds = 20;

struct BankCountersTest : testing::ShippedScene {
    void SetUp() override
    {
        ShippedScene::SetUp();
        Random::seed(kSeed);
        BankView::setViewRoot(root);
        BankAnimManager::initialize();
    }

    void TearDown() override
    {
        // The bank goes first, while the root that its counters are attached to still exists.
        BankAnimManager::reset();
        ShippedScene::TearDown();
    }

    BankAnimManager& bank() { return BankAnimManager::instance(); }
    CoinsView& coins()
    {
        // The coin counter exists only after a value has been set. Setting the one already shown,
        // or 0 at first, creates it without asking for a count.
        bank().setCoinsValue(bank().coinView() ? bank().coinView()->shownValue() : 0);
        return *bank().coinView();
    }

    bool onRoot(const BankView& view) const { return view.parent() == root; }

    /// Runs until the counter starts counting; answers the icons and their worth.
    std::pair<std::size_t, std::int32_t> untilCounting(BankView& view)
    {
        // Gives up after about 400 frames of 50 ms; the {0, 0} then fails the caller's comparison
        // instead of hanging the test.
        for (double t = 0; t < kWholeShowSeconds; t += kStep) {
            frame(kStep * 1000);
            if (view.flyingIcons() > 0) {
                return {view.flyingIcons(), view.amountPerIcon()};
            }
        }
        return {0, 0};
    }

    /// Runs until the counter is idle again, taking the lowest number it showed meanwhile.
    std::int32_t untilIdle(BankView& view)
    {
        // Starts from the present number, so a counter that is already idle gives that back
        // without running a frame.
        std::int32_t lowest = view.shownValue();
        for (double t = 0; t < kWholeShowSeconds && view.isBusy(); t += kStep) {
            frame(kStep * 1000);
            lowest = std::min(lowest, view.shownValue());
        }
        return lowest;
    }
};

TEST_F(BankCountersTest, ARiseSendsAtMostTenIconsAndCountsToTheWalletsValue)
{
    struct Case {
        std::int32_t change;
        std::size_t icons;
        std::int32_t perIcon;
    };
    // A rise of 100 flies as 10 icons of 10, and 1000 as 10 of 100. A rise of 5 sends one icon
    // worth 1, so the final amount can't be had by multiplying icons and worth.
    for (const auto& one : {Case{100, 10, 10}, Case{5, 1, 1}, Case{1000, 10, 100}}) {
        auto& view = coins();
        const auto before = wallet().getNumCoins();
        wallet().earnCoins(one.change);
        EXPECT_EQ(untilCounting(view), std::make_pair(one.icons, one.perIcon)) << one.change;
        untilIdle(view);
        EXPECT_EQ(view.shownValue(), before + one.change);
        EXPECT_EQ(view.value->text(), std::to_string(before + one.change));
        EXPECT_FALSE(view.isShown()) << "an unpinned counter slides away";
        EXPECT_FALSE(onRoot(view)) << "and leaves the view root";
        EXPECT_FALSE(view.isDisposed());
    }
}

TEST_F(BankCountersTest, ALostLifeSendsOneIconFromTheCounterToTheMiddle)
{
    // Visual updates are off while the three lives are put in, so only the loss of one starts a
    // show. The flag is static and has to go back on before useGem.
    CurrencyBlob::doVisualUpdates() = false;
    wallet().blob->setGem(kLives, 3);
    CurrencyBlob::doVisualUpdates() = true;
    wallet().useGem(kLives, 1);
    auto& view = *bank().gemView(kLives);
    const auto [icons, perIcon] = untilCounting(view);
    EXPECT_EQ(icons, 1U);
    EXPECT_EQ(perIcon, 1);
    untilIdle(view);
    EXPECT_EQ(view.shownValue(), 2);
}

TEST_F(BankCountersTest, AmountsOfZeroOrLessReadZeroAndNoneAreGrouped)
{
    auto& view = *bank().gemView(kLives);
    const std::pair<std::int32_t, const char*> cases[] = {{-4, "0"}, {0, "0"}, {12345, "12345"}};
    for (const auto& [amount, text] : cases) {
        view.setInitialValue(amount);
        EXPECT_EQ(view.value->text(), text);
    }
}

TEST_F(BankCountersTest, ACounterPinnedTwiceStaysUntilBothLetGoAndABannersHoldHidesIt)
{
    auto& view = *bank().gemView(kLives);
    bank().setGemAlwaysVisible(kLives, true);
    bank().setGemAlwaysVisible(kLives, true);
    runSeconds(3);
    EXPECT_TRUE(view.isShown());
    bank().setGemAlwaysVisible(kLives, false);
    runSeconds(5);
    EXPECT_TRUE(view.isShown()) << "one pin is left";
    // Releasing with a weight of 10 takes the count from 1 to -9; pinning with the same weight
    // brings it back to 1, and the counter returns.
    bank().setGemAlwaysVisible(kLives, false, 10);
    EXPECT_EQ(bank().gemsVisibleRefCount(kLives), -9);
    runSeconds(5);
    EXPECT_FALSE(view.isShown());
    bank().setGemAlwaysVisible(kLives, true, 10);
    runSeconds(3);
    EXPECT_TRUE(view.isShown());
    EXPECT_TRUE(onRoot(view));
}

TEST_F(BankCountersTest, TheCoinPinCountWaitsForTheCoinCounterWhichStartsUnpinned)
{
    bank().setCoinsAlwaysVisible(true, 2);
    EXPECT_EQ(bank().coinsVisibleRefCount(), 2);
    EXPECT_FALSE(bank().coinView());
    bank().setCoinsValue(10);
    // The count of 2 set earlier isn't applied when the counter is created. The next change lowers
    // it to 1, still above zero, and that pins the counter.
    EXPECT_FALSE(bank().coinView()->isPinned());
    bank().setCoinsAlwaysVisible(false);
    EXPECT_TRUE(bank().coinView()->isPinned());
}

TEST_F(BankCountersTest, PointingAtAGemShowsOneLessThenTheOldAmountAgain)
{
    // On the table the counter is up already; one that must slide in first would meet the
    // return of the gem before its count began.
    auto& view = *bank().gemView(CurrencyBlob::GEM_HEARTS);
    bank().setGemValue(CurrencyBlob::GEM_HEARTS, 4);
    bank().setGemAlwaysVisible(CurrencyBlob::GEM_HEARTS, true);
    untilIdle(view);
    bank().showGem(CurrencyBlob::GEM_HEARTS);
    const auto lowest = untilIdle(view);
    // Leaves time for the gem to be given back, which starts a second count from 3 to 4.
    runSeconds(1);
    untilIdle(view);
    EXPECT_EQ(lowest, 3);
    EXPECT_EQ(view.shownValue(), 4);
}

TEST_F(BankCountersTest, AChangeDuringTheSlideInIsCountedAfterIt)
{
    auto& view = coins();
    wallet().earnCoins(100);
    runSeconds(0.5);
    ASSERT_TRUE(view.isBusy());
    ASSERT_EQ(view.flyingIcons(), 0U);
    wallet().earnCoins(50);
    EXPECT_EQ(view.pendingValue(), 150);
    const auto [icons, perIcon] = untilCounting(view);
    // The flight still stands for the first 100, as 10 times 10; the 50 that came during the slide
    // are counted before the counter goes idle.
    EXPECT_EQ(icons, 10U);
    EXPECT_EQ(perIcon, 10);
    untilIdle(view);
    EXPECT_EQ(view.shownValue(), 150);
}

struct BankLook : BankCountersTest, ::testing::WithParamInterface<double> {
    void SetUp() override
    {
        // The height has to be set before the base builds the scene from it.
        designHeight = GetParam();
        BankCountersTest::SetUp();
    }
};

TEST_P(BankLook, EveryCounterShowsItsIconAndAmountOnItsPlate)
{
    bank().setCoinsValue(1240);
    bank().setCoinsAlwaysVisible(true);
    for (int gemId = CurrencyBlob::GEM_DIAMONDS; gemId <= kLives; ++gemId) {
        // Each gem gets its own amount, so counters mixed up in the picture would show.
        bank().setGemValue(gemId, gemId * 3);
        bank().setGemAlwaysVisible(gemId, true);
    }
    wallet().earnCoins(100);
    runSeconds(3.2);
    shot("bank_counting");
    runSeconds(10);
    shot("bank_counters");
    for (int gemId = CurrencyBlob::GEM_DIAMONDS; gemId <= kLives; ++gemId) {
        EXPECT_TRUE(bank().gemView(gemId)->isShown());
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneHeights, BankLook, ::testing::Values(480.0, 568.0));

} // namespace
} // namespace quor::solitaire
