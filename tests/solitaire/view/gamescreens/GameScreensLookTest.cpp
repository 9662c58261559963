/*
 * Takes one walk through the game screens at two phone heights, checks that the important parts
 * lie within the design area and saves a picture at each stop. The steps build on one another: the
 * tray and the overlay need the table of the solo game started before them, and that table's
 * completion leads to the game-over screen. Frames are run before a measurement or picture so that
 * layout and animations can finish.
 */
#include "GameScreensScene.h"

#include "common/ui/QuorLabel.h"
#include "solitaire/view/game/table/TableCore.h"
#include "solitaire/view/gameover/GameOverPopup.h"
#include "solitaire/view/gemtray/GemTray.h"

namespace quor::solitaire::test {
namespace {

constexpr int LIVES = 20;

/// Every part that must show lies inside the screen, whatever the phone's height.
void expectOnScreen(GameScreensScene& scene, std::initializer_list<std::shared_ptr<display::DisplayObject>> parts)
{
    for (const auto& part : parts) {
        // A null part ends this helper but not the walk that called it, so later screens are still
        // checked.
        ASSERT_TRUE(part);
        // Measured in the view root's coordinates, so parts nested at any depth compare directly
        // with the design size.
        const auto bounds = part->getBounds(scene.view.get());
        EXPECT_GE(bounds.x, 0);
        EXPECT_GE(bounds.y, 0);
        EXPECT_LE(bounds.x + bounds.width, GameScreensScene::StageWidth);
        EXPECT_LE(bounds.y + bounds.height, scene.designHeight());
    }
}

/// The table, the gem tray over it, the game-over overlay on it, then the game-over screen.
void showEveryScreen(GameScreensScene& scene)
{
    // Over the background alone: a loading screen with no game to wait for stays as it is.
    auto loading = create<Loading>();
    // Added to the root without the navigator, so it also has to be removed by hand before the
    // game starts.
    scene.view->addChild(loading);
    scene.run(1);
    expectOnScreen(scene, {loading->loadingLabel});
    scene.shot("loading");
    loading->removeFromParent(true);

    GameScreensScene::giveLives(LIVES);
    scene.startSoloGame();
    scene.run(1);
    scene.shot("game");

    scene.view->showGems("lowernav");
    scene.run(1);
    auto tray = std::dynamic_pointer_cast<GemTray>(scene.view->normalLayer()->getChildAt(0));
    ASSERT_TRUE(tray);
    tray->showGem(GameTable::GEM_SPADES);
    scene.run(1);
    expectOnScreen(scene, {tray->gemSpades, tray->gemClubs, tray->description->bg});
    scene.shot("gemtray");
    scene.view->hideGems();

    const auto table = scene.active<Game>()->table();
    auto overlay = create<GameOverPopup>();
    int okays = 0;
    overlay->onOkay.add([&okays] { ++okays; });
    table->infoPopupContainer->addChild(overlay);
    scene.run(1);
    EXPECT_DOUBLE_EQ(overlay->alpha(), 1);
    EXPECT_FALSE(overlay->offersShare()) << "no social utilities here";
    expectOnScreen(scene, {overlay->graphic, overlay->okayButton});
    scene.shot("gameover_overlay");
    overlay->okayButton->onRelease.dispatch();
    EXPECT_EQ(okays, 1);
    EXPECT_FALSE(overlay->parent()) << "gone before onOkay";

    table->onCompleted.dispatch();
    ASSERT_TRUE(scene.reach(SolitaireView::GAME_OVER));
    scene.run(1);
    auto* over = scene.active<GameOver>();
    ASSERT_NE(over, nullptr);
    expectOnScreen(scene,
        {over->shownTitle(), over->coinsEarnedValue, over->totalCoinsValue, over->achievementsValue,
            over->gemsUsedValue, over->backButton, over->newGameFriend});
    EXPECT_EQ(over->coinsEarned->text(), "Coins earned this game:");
    // Only the separator is checked, as the numbers around it depend on the profile.
    EXPECT_EQ(over->achievementsValue->text().find(" / ") != std::string::npos, true);
    scene.shot("gameover");
}

using GameScreensLook = GameScreensScene;
using ShortGameScreensLook = ShortGameScreensScene;

TEST_F(GameScreensLook, EveryGameScreenFitsTheTallPhone)
{
    showEveryScreen(*this);
}

TEST_F(ShortGameScreensLook, EveryGameScreenFitsTheShortPhone)
{
    // The fixture overrides designHeight, so the same walk measures against 480 here and its
    // pictures get names ending in _480.
    showEveryScreen(*this);
}

} // namespace
} // namespace quor::solitaire::test
