/*
 * Puts the new game screen on a stage loaded with the shipped content and checks what a player
 * would read and see on it. One test compares the price texts, the bounds of the main parts and
 * the faded-in badge for two screen heights. The other adds a SolitaireView beside the screen,
 * because the popup raised by the solo button lands in that view's normal layer. Both tests add
 * the screen to the root, settle, and take it off again themselves.
 */
#include "solitaire/view/lowernav/ShippedScene.h"

#include "common/assets/AssetManager.h"
#include "common/assets/Localization.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorLabel.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/RefreshMatchesCommand.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/SolitaireView.h"
#include "solitaire/view/newgame/LivesValueButton.h"
#include "solitaire/view/newgame/NewGame.h"
#include "solitaire/view/popup/Popup.h"

namespace quor::solitaire::test {
namespace {

/// With no match the screen wakes the match poller; there is no server here, so it sleeps again.
struct NewGameLook : ShippedScene {
    void TearDown() override
    {
        // The poller sleeps before the base teardown starts, so it is not awake while the scene is
        // taken down.
        SolitaireCommandsService::refreshMatchesCommand().setPaused(true);
        ShippedScene::TearDown();
    }
};

TEST_F(NewGameLook, TheShippedLayoutShowsEveryChoiceWithItsConfiguredPriceOnBothScreenHeights)
{
    // The height sets the bottom limit: parts must end by 400 in the 480 pass and by 488 in the
    // 568 pass.
    for (const double height : {480.0, 568.0}) {
        SCOPED_TRACE(height);
        auto screen = create<NewGame>();
        root->addChild(screen);
        settle();
        // Settling has woken the poller. It must sleep before the longer run further down, and the
        // pause in TearDown would come too late for that.
        SolitaireCommandsService::refreshMatchesCommand().setPaused(true);
        ASSERT_TRUE(screen->randomMatchupButton);
        ASSERT_TRUE(screen->randomValue);
        EXPECT_EQ(screen->randomValue->text(), common::AssetManager::getConstant(NewGame::PRICE_RANDOM));
        EXPECT_EQ(screen->soloValue->text(), common::AssetManager::getConstant(NewGame::PRICE_SOLO));
        EXPECT_EQ(screen->fbValue->text(), common::AssetManager::getConstant(NewGame::PRICE_FB_OLD));
        EXPECT_EQ(screen->topLabel->text(), "Start a game");
        EXPECT_FALSE(screen->facebookFreeButton->visible()) << "no friend picked without a network";
        for (const auto& part : std::initializer_list<std::shared_ptr<display::DisplayObject>>{screen->topLabel,
                 screen->facebookFriendButton, screen->randomMatchupButton, screen->singlePlayerButton,
                 screen->randomValue, screen->soloValue}) {
            const auto bounds = part->getBounds(&stage());
            EXPECT_GE(bounds.x, 0);
            EXPECT_LE(bounds.x + bounds.width, StageWidth);
            EXPECT_LE(bounds.y + bounds.height, height - 80) << "clear of the lower bar";
        }
        // The badges fade in after their first wait.
        run(NewGame::FRIENDS_BADGE_FIRST_WAIT + NewGame::BLINK_FADE_SECONDS);
        // The clock has run for the wait plus the whole fade, so the badge must have reached full
        // opacity and not merely be on its way.
        EXPECT_DOUBLE_EQ(screen->bonusFB->alpha(), 1);
        shot("newgame_" + std::to_string(static_cast<int>(height)), height);
        // Each pass builds its own screen, so the old one goes first and cannot lie under the next
        // one in the shot.
        screen->removeFromParent(true);
    }
}

TEST_F(NewGameLook, TheNudgeBeforeASoloGameShowsTextsNotStringKeys)
{
    auto view = create<SolitaireView>();
    stage().addChild(view);
    auto screen = create<NewGame>();
    root->addChild(screen);
    settle();
    NewGame::showStartRandomPopup() = NewGame::DECLINES_PER_RUN;
    // At 100 percent the nudge does not depend on a draw, so one press is enough to expect it.
    screen->getSoloRandomPopupPercent = 100;
    // Reads the layer anew at each call and skips children that are not a Popup.
    const auto shown = [&] {
        std::vector<std::shared_ptr<PopupModel>> models;
        for (int i = 0; i < view->normalLayer()->numChildren(); ++i) {
            if (const auto popup = std::dynamic_pointer_cast<Popup>(view->normalLayer()->getChildAt(i))) {
                models.push_back(popup->model);
            }
        }
        return models;
    };

    screen->singlePlayerButton->onRelease.dispatch();
    // This has to be an assertion: with an empty list the loop below would check nothing and still
    // pass.
    ASSERT_EQ(shown().size(), 1U) << "the nudge towards a random match";
    for (const auto& popup : shown()) {
        EXPECT_EQ(popup->header.value_or(""), common::Localization::getString("game_newgame"));
        // If a lookup handed back the key itself, the comparison above would still hold, so the
        // key is ruled out separately.
        EXPECT_NE(popup->header.value_or(""), "game_newgame");
        const auto message = popup->message.value_or("");
        EXPECT_FALSE(message.starts_with("newgame_") || message.starts_with("game_waiting")) << message;
        EXPECT_EQ(popup->buttonLabels,
            (std::vector<std::string>{
                common::Localization::getString("okay"), common::Localization::getString("next_solo")}));
        EXPECT_NE(popup->buttonLabels.at(1), "next_solo");
    }
    screen->removeFromParent(true);
    view->removeFromParent(true);
    // The view's static state outlives the objects, so it is cleared once both are off the stage.
    SolitaireView::reset();
}

} // namespace
} // namespace quor::solitaire::test
