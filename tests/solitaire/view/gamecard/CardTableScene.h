#pragma once

#include "common/particles/RegisterParticles.h"
#include "common/particles/Vfx.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Scene.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/GameModels.h"
#include "solitaire/model/PlayerLogin.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/SolitaireClasses.h"
#include "support/ShippedContentScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quor::solitaire::testing {

/// The content pack that the build wrote over a real 2D engine and particle scene, on a phone of
/// twice the design density, with a dealt solo game, an empty wallet and a table-sized root on
/// the stage. The design height is a parameter for the shots taken at both phone heights.
struct CardTableScene : quor::testing::ShippedContentScene {
    static constexpr int kDensity = 2;
    static constexpr double kWidth = 320;
    static constexpr std::uint32_t kFelt = 0x1E6E48FFU;

    double designHeight = 568;
    std::shared_ptr<display::Sprite> root = create<display::Sprite>();
    GameModels games;
    std::shared_ptr<GameModel> game;
    std::shared_ptr<scene::Scene> particles;

    void SetUp() override
    {
        ShippedContentScene::SetUp();
        loadStrings();
        common::registerParticles();
        particles = scene::Scene::create(*engine);
        common::Vfx::setScene(particles);
        stage().addChild(root);
        SolitaireModel::currency() = create<CurrencyModel>();
        auto login = std::make_shared<PlayerLogin::Fixed>();
        login->id = "FB_fox";
        login->loggedIn = true;
        login->name = "Fox";
        PlayerLogin::install(login);
        game = games.getSinglePlayerGame();
    }

    void TearDown() override
    {
        root->dispose();
        if (SolitaireModel::currency()) {
            SolitaireModel::currency()->dispose();
        }
        SolitaireModel::currency() = nullptr;
        PlayerLogin::install(nullptr);
        common::Vfx::setScene(nullptr);
        if (particles) {
            particles->dispose();
        }
        ShippedContentScene::TearDown();
    }

    Phone phone() const override { return {kWidth, designHeight, kDensity}; }
    void registerClasses() override { registerSolitaireClasses(); }

    void runSeconds(double seconds) { runFor(seconds * 1000); }
    CurrencyModel& wallet() { return *SolitaireModel::currency(); }

    /// Lays the card at a place of the game and brings the cursor up to it, as the replay would.
    void place(const std::string& cardId, const std::string& pileId, std::int32_t position, bool faceUp)
    {
        game->moveCard(cardId, pileId, position, faceUp, false);
        game->historyIncriment();
        game->setMyMoveIndex(game->gameBlob().moveHead);
    }

    /// Draws what lies in the root's band from y, of the given height, and writes it as a PNG
    /// named after the design height.
    void shotOf(display::DisplayObject& what, double height, const std::string& name)
    {
        const auto file = "/tmp/shots/cards/" + name + "_" + std::to_string(static_cast<int>(designHeight)) + ".png";
        shot(what, kWidth, height, kFelt, file);
    }
};

} // namespace quor::solitaire::testing
