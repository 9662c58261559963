#pragma once

#include "common/ui/QuorButton.h"
#include "engine/controls/Control.h"
#include "engine/runtime/MainQueue.h"
#include "solitaire/assets/macros/Constants.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/RefreshMatchesCommand.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/SolitaireClasses.h"
#include "solitaire/view/SolitaireView.h"
#include "solitaire/view/TouchBlock.h"
#include "solitaire/view/bank/BankAnimManager.h"
#include "solitaire/view/game/GameScreen.h"
#include "solitaire/view/game/LoadingScreen.h"
#include "solitaire/view/gameover/GameOverScreen.h"
#include "solitaire/view/keyboard/CommandHandleKeyboard.h"
#include "solitaire/view/lifegems/LifeGemManager.h"
#include "solitaire/view/newgame/NewGame.h"
#include "support/ShippedContentScene.h"

#include <gtest/gtest.h>

#include <string>

namespace quor::solitaire::test {

/// The view root with the real new-game, loading, game and game-over screens over the content
/// pack the build wrote, for a guest on a phone of the design width and the fixture's height, at
/// twice the design density. No server: a guest's requests are answered on the device.
struct GameScreensScene : quor::testing::ShippedContentScene {
    static constexpr const char* SHOTS = "/tmp/shots/screens";
    static constexpr double SETTLE_MS = 3000;
    static constexpr std::uint32_t NIGHT = 0x1B1736FFU;

    std::shared_ptr<SolitaireView> view;
    /// The ids of the screens shown, in order.
    std::vector<std::string> visited;

    virtual double designHeight() const { return StageHeight; }

    Phone phone() const override { return {StageWidth, designHeight(), 2}; }
    void registerClasses() override { registerSolitaireClasses(); }

    void SetUp() override
    {
        ShippedContentScene::SetUp();
        openProfile();
        loadStrings();
        SolitaireModel::onLogout();
        SolitaireModel::connectModels();
        SolitaireView::setScreenRegistration([](SolitaireView& root) {
            root.registerScreen<NewGame>(SolitaireView::NEW_GAME);
            root.registerScreen<Loading>(SolitaireView::LOADING);
            root.registerScreen<Game>(SolitaireView::GAME);
            root.registerScreen<GameOver>(SolitaireView::GAME_OVER);
        });
        Constants::setLookup([](const std::string& key) { return common::AssetManager::getConstant(key); });
        view = create<SolitaireView>();
        stage().addChild(view);
        settle();
        view->navigator()->onChange.add([this](ScreenNavigator& navigator, display::DisplayObject&) {
            visited.push_back(navigator.activeScreenId());
        });
    }

    void TearDown() override
    {
        SolitaireView::setScreenRegistration({});
        if (view) {
            view->dispose();
        }
        SolitaireView::reset();
        SolitaireCommandsService::refreshMatchesCommand().setPaused(true);
        SolitaireModel::currentGameModel().reset();
        SolitaireModel::singlePlayerGame().reset();
        TouchBlock::reset();
        CommandHandleKeyboard::reset();
        BankAnimManager::reset();
        Constants::setLookup({});
        ShippedContentScene::TearDown();
    }

    void run(double seconds) { runFor(seconds * 1000); }

    /// Runs frames until the navigator rests on the screen of that id; false when it never does.
    bool reach(const std::string& id, double mostMs = SETTLE_MS)
    {
        for (double done = 0; done < mostMs; done += FrameMs) {
            frame();
            if (SolitaireView::getActiveScreenID() == id && !view->navigator()->isBusy()) {
                return true;
            }
        }
        return false;
    }

    /// Runs frames until the screen of that id is the active one, slid in or not.
    bool arrive(const std::string& id, double mostMs = SETTLE_MS)
    {
        for (double done = 0; done < mostMs; done += FrameMs) {
            frame();
            if (SolitaireView::getActiveScreenID() == id) {
                return true;
            }
        }
        return false;
    }

    template <class S> S* active() { return dynamic_cast<S*>(view->navigator()->activeScreen().get()); }

    static void giveLives(int count) { SolitaireModel::currency()->blob->setGem(LifeGemManager::PLAY_GEM_ID, count); }
    static int lives() { return SolitaireModel::currency()->getNumGems(LifeGemManager::PLAY_GEM_ID); }

    /// From the new-game screen's solo button to the table of a new solo game.
    void startSoloGame()
    {
        view->genericGoToScreen(SolitaireView::NEW_GAME);
        ASSERT_TRUE(reach(SolitaireView::NEW_GAME));
        auto* newGame = active<NewGame>();
        ASSERT_NE(newGame, nullptr);
        newGame->getSoloRandomPopupPercent = 0;
        newGame->singlePlayerButton->onRelease.dispatch();
        ASSERT_TRUE(reach(SolitaireView::GAME));
        run(Game::TABLE_DELAY_SECONDS + 1);
        ASSERT_NE(active<Game>(), nullptr);
        ASSERT_TRUE(active<Game>()->table());
    }

    /// What the view root shows, as a PNG at twice its points.
    void shot(const std::string& name)
    {
        ShippedContentScene::shot(*view, StageWidth, designHeight(), NIGHT,
            std::string(SHOTS) + "/" + name + "_" + std::to_string(static_cast<int>(designHeight())) + ".png");
    }
};

/// The same on the shorter phone.
struct ShortGameScreensScene : GameScreensScene {
    static constexpr double SHORT_HEIGHT = 480;
    double designHeight() const override { return SHORT_HEIGHT; }
};

} // namespace quor::solitaire::test
