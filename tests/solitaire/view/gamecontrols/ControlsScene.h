#pragma once

#include "common/particles/RegisterParticles.h"
#include "common/particles/Vfx.h"
#include "core/platform/IAssetCache.h"
#include "core/platform/IPlatform.h"
#include "engine/controls/Control.h"
#include "engine/controls/ScreenNavigator.h"
#include "engine/runtime/MainQueue.h"
#include "engine/scene/Scene.h"
#include "solitaire/assets/macros/Constants.h"
#include "solitaire/commands/service/PostCurrencyCommand.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/GameModels.h"
#include "solitaire/model/GameSettings.h"
#include "solitaire/model/PlayerLogin.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/SolitaireClasses.h"
#include "solitaire/view/SolitaireView.h"
#include "solitaire/view/TouchBlock.h"
#include "solitaire/view/bank/BankAnimManager.h"
#include "solitaire/view/game/table/TableControls.h"
#include "solitaire/view/game/table/TableCore.h"
#include "solitaire/view/gamerules/RulesFixture.h"
#include "solitaire/view/popup/Popup.h"
#include "support/ShippedContentScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quor::solitaire::testing {

/// The screen the table lies on; the tester auto-play runs only under the game screen's id.
class TableScreen : public Control { };

/// The content pack the build wrote, over a real 2D engine and particle scene on a 320 by 568
/// phone of twice the design density, with the view root on the stage, its game screen active,
/// a fresh profile and wallet, and no one signed in to the server, so that wallet uploads land in
/// the guest file of the cache. open() puts a table for a game on the game screen.
struct ControlsScene : quor::testing::ShippedContentScene {
    static constexpr int kDensity = 2;
    static constexpr double kWidth = 320;
    static constexpr double kHeight = 568;
    static constexpr std::uint32_t kFelt = 0x1E6E48FFU;
    static constexpr double kSettleSeconds = 1;

    std::shared_ptr<SolitaireView> view;
    std::shared_ptr<scene::Scene> particles;
    GameModels games;
    std::shared_ptr<GameModel> game;
    std::shared_ptr<TableCore> table;

    void SetUp() override
    {
        ShippedContentScene::SetUp();
        openProfile();
        loadStrings();
        Constants::setLookup([](const std::string& key) { return common::AssetManager::getConstant(key); });
        common::registerParticles();
        particles = scene::Scene::create(*engine);
        common::Vfx::setScene(particles);
        SolitaireModel::currency() = create<CurrencyModel>();
        SolitaireModel::matches()->models.clear();
        SolitaireView::setScreenRegistration(
            [](SolitaireView& root) { root.registerScreen<TableScreen>(SolitaireView::GAME); });
        view = create<SolitaireView>();
        stage().addChild(view);
        view->genericGoToScreen(SolitaireView::GAME);
        runSeconds(kSettleSeconds);
    }

    void TearDown() override
    {
        if (table) {
            table->dispose();
        }
        table.reset();
        SolitaireModel::currentGameModel() = nullptr;
        TableCore::isCheatingStage() = 0;
        SolitaireView::setScreenRegistration({});
        view->dispose();
        SolitaireView::reset();
        TouchBlock::reset();
        BankAnimManager::reset();
        SolitaireModel::currency()->dispose();
        SolitaireModel::currency() = nullptr;
        PlayerLogin::install(nullptr);
        GameSettings::resetMemoryOnly();
        common::Vfx::setScene(nullptr);
        particles->dispose();
        Constants::setLookup(nullptr);
        ShippedContentScene::TearDown();
    }

    Phone phone() const override { return {kWidth, kHeight, kDensity}; }
    void registerClasses() override { registerSolitaireClasses(); }

    void runSeconds(double seconds) { runFor(seconds * 1000); }

    /// A solo game of exactly the layout's cards, as the rules' tests write layouts.
    std::shared_ptr<GameModel> soloGame(const rulestest::Layout& layout)
    {
        return games.getSinglePlayerGame(false, [&layout](GameModel& dealt) { rulestest::dealLayout(dealt, layout); });
    }

    /// Shows a table for the game on the game screen and lets its first loop step run.
    void open(std::shared_ptr<GameModel> shown)
    {
        game = std::move(shown);
        SolitaireModel::currentGameModel() = game;
        table = create<TableCore>(game);
        const auto screen
            = std::dynamic_pointer_cast<display::DisplayObjectContainer>(view->navigator()->activeScreen());
        ASSERT_TRUE(screen);
        screen->addChild(table);
        runSeconds(kSettleSeconds);
    }

    TableControls& controls() { return table->controls(); }

    /// The popups up now, bottom first.
    std::vector<std::shared_ptr<Popup>> popups() const
    {
        std::vector<std::shared_ptr<Popup>> found;
        for (const auto& layer : {view->normalLayer(), view->highLayer()}) {
            for (const auto& child : layer->children()) {
                if (auto popup = std::dynamic_pointer_cast<Popup>(child); popup && !popup->isDisposed()) {
                    found.push_back(std::move(popup));
                }
            }
        }
        return found;
    }

    /// The message of the one popup up, or "" when there is none or more than one.
    std::string onlyPopupMessage() const
    {
        const auto up = popups();
        return up.size() == 1 ? up.front()->model->message.value_or("") : "";
    }

    /// Presses button i of the topmost popup.
    void press(std::size_t index)
    {
        const auto up = popups();
        ASSERT_FALSE(up.empty());
        const auto button = std::dynamic_pointer_cast<Button>(up.back()->buttons().at(index));
        ASSERT_TRUE(button);
        button->onRelease.dispatch();
        runSeconds(kSettleSeconds);
    }

    /// Takes down every popup, the gem tray and the table's overlays without pressing anything.
    void closePopups()
    {
        for (const auto& popup : popups()) {
            popup->hide();
        }
        view->hideGems();
        if (table && table->infoPopupContainer) {
            table->infoPopupContainer->removeChildren(true);
        }
        runSeconds(kSettleSeconds);
    }

    /// Whether a wallet upload wrote the guest file since the last ask; the ask removes the file.
    bool walletUploaded()
    {
        runSeconds(kSettleSeconds);
        return core::Platform::current()->assetCache()->deleteFromLocalStorage(PostCurrencyCommand::GUEST_FILE);
    }

    void shotOfView(const std::string& name)
    {
        shot(*view, kWidth, kHeight, kFelt, "/tmp/shots/controls/" + name + ".png");
    }
};

} // namespace quor::solitaire::testing
