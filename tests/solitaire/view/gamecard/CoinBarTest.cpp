/*
 * Checks the coin bar over a game: its row of lit coins, its multiplier badge and the popup that
 * pays out a run. The fixture puts the bar on the scene with a separate effect layer, counts
 * completion events at the root and collects log lines. A payout goes from cashOut through the
 * popup's fade to a slow count of the bank, while the button alone ends it with one delayed event.
 * Wallet coins must be earned before cashOut, since the popup works back from the wallet's
 * balance.
 */
#include "CardTableScene.h"

#include "common/ui/QuorButton.h"
#include "common/ui/QuorLabel.h"
#include "common/ui/QuorVFX.h"
#include "core/logging/Log.h"
#include "engine/display/Image.h"
#include "solitaire/view/game/hud/CoinNMultiplier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quor::solitaire {
namespace {

constexpr double kBarX = 118;
constexpr double kBarY = 13;
constexpr double kNear = 1e-6;
/// The popup's fade: its delay and its length.
constexpr double kFadeIn = CoinNMultiplier::POPUP_FADE_DELAY + CoinNMultiplier::POPUP_FADE_SECONDS;

struct CoinBar : testing::CardTableScene {
    // A layer of its own, so that its child count is exactly the number of cash-out effects on
    // show.
    std::shared_ptr<display::Sprite> effectLayer = create<display::Sprite>();
    std::shared_ptr<CoinNMultiplier> bar;
    std::vector<std::string> lines;
    int completions = 0;

    void SetUp() override
    {
        // The base comes first, because root and game are used from here on.
        CardTableScene::SetUp();
        root->addChild(effectLayer);
        bar = create<CoinNMultiplier>();
        bar->setPosition(kBarX, kBarY);
        bar->setGameModel(game, effectLayer);
        root->addChild(bar);
        // Listening at the root counts an event only if it gets there from the bar.
        root->addEventListener(CoinNMultiplier::EVENT_CASHOUT_COMPLETE, [this](display::Event&) { ++completions; });
        core::Log::addTarget([this](const std::string& line) { lines.push_back(line); });
        settle();
    }

    void TearDown() override
    {
        // The log target writes into this fixture's lines, so it is taken away before the fixture
        // goes.
        core::Log::removeTarget();
        CardTableScene::TearDown();
    }

    /// Taps the popup's button where it shows on the stage.
    void pressNext()
    {
        const auto& button = *bar->popup->popupNextButton;
        // The tap is given in stage coordinates, so the button's local middle is converted through
        // all its parents.
        const auto centre = button.localToGlobal({button.width() / 2, button.height() / 2});
        tap(centre.x, centre.y);
        frame();
    }

    std::string bank() const { return bar->popup->popupYourCoinsAmount->text(); }

    // Looks for a part of a line, so whatever the log puts around a message does not matter.
    bool logged(const std::string& part) const
    {
        for (const auto& line : lines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(CoinBar, LightsOneCoinForEveryTwoPointsOfTheRun)
{
    ASSERT_EQ(bar->litCoins().size(), 35u);
    ASSERT_EQ(bar->greyCoins().size(), 35u);
    // Child 0 is drawn first and so lies lowest; finding the last coin there means the coins were
    // added in reverse.
    EXPECT_EQ(bar->coinsSprite->getChildAt(0), bar->litCoins().back()) << "coin 0 lies on top";
    EXPECT_FALSE(bar->coinImage->parent()) << "the templates are not shown themselves";
    EXPECT_FALSE(bar->coinImageGrey->parent());
    EXPECT_EQ(bar->scoreLabel->text(), "0");
    EXPECT_FALSE(bar->coinVFX->visible());

    // Two points light a coin. A score of 5 lights coins 0 and 1 fully and coin 2 partly, while 71
    // fills all 35 and its odd point has no coin left to light. The falling scores check that
    // coins go out again.
    const struct {
        std::int32_t score;
        int fullyLit;
        bool halfLit;
    } cases[] = {{5, 2, true}, {71, 35, false}, {4, 2, false}, {0, 0, false}};
    std::int32_t shown = 0;
    for (const auto& c : cases) {
        // score takes a change, not a total, so the steps sent here are 5, 66, -67 and -4.
        bar->score(c.score - shown);
        shown = c.score;
        runSeconds(0.5);
        EXPECT_EQ(bar->scoreLabel->text(), std::to_string(c.score));
        for (int i = 0; i < 35; ++i) {
            const auto& coin = *bar->litCoins()[static_cast<std::size_t>(i)];
            if (i < c.fullyLit) {
                EXPECT_TRUE(coin.visible() && coin.alpha() == 1) << "score " << c.score << " coin " << i;
            } else if (i == c.fullyLit && c.halfLit) {
                EXPECT_TRUE(coin.visible()) << "score " << c.score << " coin " << i;
                EXPECT_NEAR(coin.alpha(), CoinNMultiplier::PART_LIT_ALPHA, kNear);
            } else {
                EXPECT_FALSE(coin.visible()) << "score " << c.score << " coin " << i;
            }
        }
    }
    for (const auto& grey : bar->greyCoins()) {
        EXPECT_TRUE(grey->visible());
    }
    EXPECT_FALSE(bar->coinVFX->visible());
}

TEST_F(CoinBar, PicksTheMultiplierPictureByValue)
{
    // Values without a badge of their own, such as 5 and -1, fall back to the 1x picture. Zero is
    // handled apart, below.
    const struct {
        std::int32_t value;
        const char* picture;
    } badges[] = {{1, "ingame-topbar_1x"}, {2, "ingame-topbar_2x"}, {3, "ingame-topbar_3x"}, {4, "ingame-topbar_4x"},
        {5, "ingame-topbar_1x"}, {-1, "ingame-topbar_1x"}};
    for (const auto& badge : badges) {
        const auto icon
            = std::dynamic_pointer_cast<common::QuorAtlasImage>(CoinNMultiplier::getMultiplierIcon(badge.value, 0));
        ASSERT_TRUE(icon) << badge.value;
        EXPECT_EQ(icon->id(), badge.picture);
    }
    // A multiplier of 0 gives a plain sprite instead of a picture: empty when the second argument
    // is 0, holding one coin when it is 3.
    const auto empty = std::dynamic_pointer_cast<display::Sprite>(CoinNMultiplier::getMultiplierIcon(0, 0));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->numChildren(), 0);
    const auto withCoin = std::dynamic_pointer_cast<display::Sprite>(CoinNMultiplier::getMultiplierIcon(0, 3));
    ASSERT_TRUE(withCoin);
    ASSERT_EQ(withCoin->numChildren(), 1);
    const auto coin = std::dynamic_pointer_cast<common::QuorAtlasImage>(withCoin->getChildAt(0));
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->id(), "ingame-coin_ui");
    EXPECT_EQ(coin->x(), CoinNMultiplier::ZERO_MULTIPLIER_COIN_X);
}

TEST_F(CoinBar, KeepsTheIconWhileOnlyTheScoreChanges)
{
    ASSERT_EQ(bar->multiplier->numChildren(), 1);
    // Comparing the object itself, not its picture, shows whether the icon was built anew; holding
    // it also allows the check for disposal after it is replaced.
    const auto icon = bar->multiplier->getChildAt(0);
    EXPECT_EQ(bar->lastMultiplierShown(), game->getMultiplier());
    bar->score(6);
    runSeconds(0.1);
    bar->update(game->getMultiplier());
    EXPECT_EQ(bar->multiplier->getChildAt(0), icon);

    bar->update(3);
    ASSERT_EQ(bar->multiplier->numChildren(), 1);
    EXPECT_NE(bar->multiplier->getChildAt(0), icon);
    EXPECT_TRUE(icon->isDisposed());
}

TEST_F(CoinBar, ACashOutShowsItsSumsAndCountsTheBankUpCoinByCoin)
{
    // The wallet already includes the winnings. The popup shows 45 x 3 = 135 and starts the bank
    // at 1000 - 135 = 865, so that the count can end on the true balance.
    wallet().earnCoins(1000);
    bar->cashOut(45, 3);
    EXPECT_TRUE(bar->popup->visible());
    EXPECT_EQ(bar->popup->alpha(), 0);
    EXPECT_EQ(bar->popup->popupCoinsEarnedAmount->text(), "45");
    EXPECT_EQ(bar->popup->popupMultiplier->text(), "x 3");
    EXPECT_EQ(bar->popup->popupTotalAmount->text(), "135");
    EXPECT_EQ(bank(), "865");
    ASSERT_EQ(effectLayer->numChildren(), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<common::QuorVFX>(effectLayer->getChildAt(0))->id(), "cashout_1x");

    runSeconds(kFadeIn + 0.05);
    EXPECT_EQ(bar->popup->alpha(), 1);
    EXPECT_EQ(bank(), "865") << "the count starts once the popup is in";
    // About ten coins are counted each second, so one second brings 865 to roughly 875. All 135
    // need some 13.5 s, which the next 13 s cover.
    runSeconds(1);
    EXPECT_NEAR(bar->countedCoins(), 875, 1);
    runSeconds(13);
    EXPECT_EQ(bank(), "1,000");
    EXPECT_EQ(bar->countedCoins(), 1000);
    runSeconds(1);
    EXPECT_EQ(bank(), "1,000") << "the count stops at the wallet's coins";
    // The end of the count does not close the popup; without a press there is no event.
    EXPECT_EQ(completions, 0);
}

TEST_F(CoinBar, ClosingThePopupEmptiesTheBarAndSendsOneEventAMomentLater)
{
    wallet().earnCoins(1000);
    bar->score(45);
    bar->cashOut(45, 3);
    runSeconds(kFadeIn + 0.5);
    pressNext();
    EXPECT_EQ(effectLayer->numChildren(), 0) << "the effect goes at once";
    // This press falls into the short wait before the popup closes and must not start a second
    // closing.
    pressNext();
    runSeconds(0.2);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(bar->popup->visible());
    // The two waits bracket the delay: nothing has been sent after 0.2 s, and the event is out by
    // about 0.35 s.
    runSeconds(0.15);
    EXPECT_EQ(completions, 1) << "two presses, one event";
    EXPECT_FALSE(bar->popup->visible());
    EXPECT_EQ(bar->shownScore(), 0);

    // Closed early, the count runs on unseen.
    runSeconds(14);
    EXPECT_EQ(bar->countedCoins(), 1000);
    EXPECT_EQ(completions, 1);
}

TEST_F(CoinBar, IgnoresTheButtonWithoutACashOutAndComplainsOfAnOverlappingOne)
{
    // The popup is shown by hand, so the button can be hit although no cash-out is under way.
    bar->popup->setVisible(true);
    pressNext();
    runSeconds(0.5);
    EXPECT_EQ(completions, 0);
    bar->popup->setVisible(false);

    wallet().earnCoins(100);
    bar->cashOut(10, 1);
    // A cash-out over an open one is logged and then takes its place: its effect replaces the
    // first, and closing still sends a single event.
    bar->cashOut(20, 1);
    EXPECT_TRUE(logged("Cashout should be null"));
    EXPECT_EQ(effectLayer->numChildren(), 1) << "the first effect does not linger";
    runSeconds(kFadeIn + 0.1);
    pressNext();
    runSeconds(0.4);
    EXPECT_EQ(completions, 1);
}

TEST_F(CoinBar, ThePopupBlinksItsThreeBackdropsInTurn)
{
    const auto& popup = *bar->popup;
    const std::vector<common::QuorAtlasImage*> backdrops
        = {popup.popupSpriteBg.get(), popup.popupSpriteBg2.get(), popup.popupSpriteBg3.get()};
    // Returns the index of the visible backdrop, or -1 if none shows, and fails the test if it
    // meets a second one.
    const auto shown = [&backdrops] {
        int index = -1;
        for (std::size_t i = 0; i < backdrops.size(); ++i) {
            if (backdrops[i]->visible()) {
                EXPECT_EQ(index, -1) << "one backdrop at a time";
                index = static_cast<int>(i);
            }
        }
        return index;
    };
    int last = shown();
    ASSERT_GE(last, 0);
    int changes = 0;
    constexpr double kWatchSeconds = 2;
    // Going frame by frame catches every change, where a longer step could skip one and spoil the
    // order. No cash-out is made, as the blinking does not wait for one.
    for (double ms = 0; ms < kWatchSeconds * 1000; ms += FrameMs) {
        frame();
        const int now = shown();
        if (now != last) {
            EXPECT_EQ(now, (last + 1) % 3) << "in turn";
            last = now;
            ++changes;
        }
    }
    // The watch may begin anywhere within a blink, so one change more or less is allowed.
    EXPECT_NEAR(changes, kWatchSeconds * 1000 / popup.blinkRate, 1) << "three a second";
    EXPECT_EQ(popup.popupTotalLabel->text(), "Total");
    EXPECT_EQ(popup.popupYourCoinsLabel->text(), "Coin bank");
}

TEST_F(CoinBar, WithoutAGameTheBarShowsNothingNew)
{
    // This bar never gets a game. Ten points would otherwise light five coins, and -1 shows that
    // no multiplier has been drawn.
    const auto airplane = create<CoinNMultiplier>();
    root->addChild(airplane);
    settle();
    airplane->score(10);
    runSeconds(0.5);
    airplane->update(2);
    EXPECT_EQ(airplane->lastMultiplierShown(), -1);
    for (const auto& coin : airplane->litCoins()) {
        EXPECT_FALSE(coin->visible());
    }
}

} // namespace
} // namespace quor::solitaire
