/*
 * Builds whole scenes from the table's small pieces and takes a picture of each at two design
 * heights. One scene shows cards, a glow, a slot, gems and coin bars side by side, the other an
 * open cash-out popup. Both let the assets settle before starting anything timed. Beside the
 * picture, the tests check only a few facts, mainly that the popup's amounts fit its frame and
 * that the frame stays on the stage below the top bar.
 */
#include "CardTableScene.h"

#include "common/assets/AssetManager.h"
#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorLabel.h"
#include "engine/runtime/Random.h"
#include "engine/serial/Json.h"
#include "solitaire/view/game/card/Card.h"
#include "solitaire/view/game/card/CardPlaceholder.h"
#include "solitaire/view/game/hud/CoinNMultiplier.h"
#include "solitaire/view/game/hud/NameNGems.h"

#include <gtest/gtest.h>

#include <string>

namespace quor::solitaire {
namespace {

constexpr double kTopBarHeight = 56;
constexpr double kBarX = 118;
constexpr double kBarY = 13;
constexpr double kRowY = 80;
constexpr double kCardStep = 44;
constexpr double kBarsY = 200;
constexpr double kBarStep = 40;
constexpr int kMultipliers = 5;

/// The table's small pieces as the shipped pictures draw them, at both phone heights.
struct TablePiecesLook : testing::CardTableScene, ::testing::WithParamInterface<double> {
    void SetUp() override
    {
        // The height is set before the base SetUp, so the scene is built at the size under test.
        designHeight = GetParam();
        Random::seed(11);
        CardTableScene::SetUp();
    }

    void addTopBar()
    {
        auto bar = common::AssetManager::getAtlasImage("ingame-ui_topbar_sp");
        bar->setSize(kWidth, kTopBarHeight);
        root->addChild(bar);
        auto name = common::AssetManager::getLabel("aclonica_12_white");
        name->setText("Fox");
        name->setPosition(8, 6);
        root->addChild(name);
    }

    /// A two-player game whose run goes at the given multiplier.
    std::shared_ptr<GameModel> duelAt(std::int32_t multiplierValue)
    {
        // Each multiplier gets a match id of its own, which keeps the duels apart in the shared
        // game list.
        const auto id = "m" + std::to_string(multiplierValue);
        auto match = MatchModel::create(serial::Json::parse(R"({"id": ")" + id
            + R"(", "matchmakingmode": "manual", "players": ["FB_fox", "FB_owl"], "nextturnplayers": ["FB_fox"]})"));
        auto duel = games.getGame(match);
        duel->setMultiplier(multiplierValue);
        duel->historyIncriment();
        // The head is read after historyIncriment, so the index points at the move that call has
        // just added.
        duel->setMyMoveIndex(duel->gameBlob().moveHead);
        return duel;
    }

    std::shared_ptr<CoinNMultiplier> addBar(std::shared_ptr<GameModel> of, double x, double y)
    {
        auto bar = create<CoinNMultiplier>();
        bar->setPosition(x, y);
        // The root doubles as the effect layer here, so a cash-out effect lands in the same
        // picture as the bar.
        bar->setGameModel(std::move(of), root);
        root->addChild(bar);
        return bar;
    }
};

TEST_P(TablePiecesLook, CardsGlowGemsAndCoinBarsAtEveryMultiplier)
{
    addTopBar();
    auto gems = create<NameNGems>();
    gems->setPosition(8, 24);
    // The gem is spent before the block gets the game, so it shows unlit without an update.
    game->useGem(GameTable::GEM_CLUBS);
    gems->setGameModelAndIsMe(game, true);
    root->addChild(gems);
    addBar(game, kBarX, kBarY)->score(9);

    // A row of the tableau's bottom cards, face down, with the tops face up, and an empty slot.
    for (int pile = 1; pile <= 6; ++pile) {
        const auto pileId = "t" + std::to_string(pile);
        // Even piles show their face-down bottom card, odd ones their face-up top card, so both
        // sides alternate along the row.
        const auto position = pile % 2 == 0 ? 0 : game->getPileLength(pileId) - 1;
        auto card = create<Card>(game->getCardModelAt(pileId, position).id, game, "c01_deckback");
        card->setPosition(8 + (pile - 1) * kCardStep, kRowY);
        root->addChild(card);
        if (pile == 5) {
            card->showVFX();
        }
    }
    auto slot = create<CardPlaceholder>("t7");
    // The slot starts 1 up and to the left of where the seventh card would lie, as a slot frames
    // its card with a margin of 1.
    slot->setPosition(8 + 6 * kCardStep - 1, kRowY - 1);
    root->addChild(slot);
    auto hinted = create<Card>(game->getCardModelAt("wp0", 2).id, game, "c01_deckback");
    hinted->setPosition(8, kRowY + 60);
    root->addChild(hinted);

    for (int value = 0; value < kMultipliers; ++value) {
        auto bar = addBar(duelAt(value), kBarX, kBarsY + value * kBarStep);
        // The scores are 1, 8, 15, 22 and 29, so odd ones, which leave a partly lit coin,
        // alternate with even ones.
        bar->score(value * 7 + 1);
    }
    settle();
    // The hint starts only once everything has settled, so the 0.6 s are not used up by loading.
    hinted->playHintAnimation();
    runSeconds(0.6);

    shotOf(*root, designHeight, "table_pieces");
    ASSERT_TRUE(lastShot);
    EXPECT_TRUE(gems->gemImage(GameTable::GEM_HEARTS, true)->visible());
}

TEST_P(TablePiecesLook, TheCashOutPopupUnderTheTopBar)
{
    addTopBar();
    wallet().earnCoins(1240);
    auto bar = addBar(game, kBarX, kBarY);
    settle();
    bar->cashOut(45, 3);
    // This is long enough for the popup to fade in, while the bank is still counting up from 1240
    // - 135 = 1105.
    runSeconds(1.5);
    shotOf(*root, designHeight, "cashout_popup");
    ASSERT_TRUE(lastShot);
    const auto& popup = *bar->popup;
    // The amounts are placed in the popup's own coordinates, so the backdrop's width serves as the
    // right-hand limit.
    const double frameRight = popup.popupSpriteBg->width();
    for (const auto* amount :
        {popup.popupMultiplier.get(), popup.popupTotalAmount.get(), popup.popupYourCoinsAmount.get()}) {
        EXPECT_LE(amount->x() + amount->width(), frameRight) << amount->text() << " stays on the frame";
    }
    EXPECT_LE(popup.popupCoinsEarnedAmount->x() + popup.popupCoinsEarnedAmount->width(), popup.popupMultiplier->x())
        << "the points earned stand left of the multiplier";
    // The popup's origin is turned into stage coordinates, because the last checks compare it with
    // the screen's width and the top bar's lower edge at 56.
    const auto topLeft = popup.localToGlobal({0, 0});
    EXPECT_GE(topLeft.x, 0);
    EXPECT_LE(topLeft.x + frameRight, kWidth);
    EXPECT_GE(topLeft.y, kTopBarHeight);
}

INSTANTIATE_TEST_SUITE_P(
    BothPhones, TablePiecesLook, ::testing::Values(480.0, 568.0), [](const ::testing::TestParamInfo<double>& height) {
        // Test names may hold only letters, digits and underscores, so the height loses its
        // decimal point: 480.0 becomes h480.
        return "h" + std::to_string(static_cast<int>(height.param));
    });

} // namespace
} // namespace quor::solitaire
