#pragma once

#include "engine/display/Sprite.h"
#include "solitaire/assets/macros/Constants.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/SolitaireClasses.h"
#include "support/ShippedContentScene.h"

#include <gtest/gtest.h>

#include <string>

namespace quor::solitaire::testing {

/// The content pack that the build wrote, loaded over a real 2D engine on a phone of twice the
/// design density, with a view root on the stage and an empty wallet. The design height is the
/// fixture's parameter where a test takes shots at both phone heights.
struct ShippedScene : quor::testing::ShippedContentScene {
    static constexpr int kScale = 2;
    static constexpr double kWidth = 320;

    double designHeight = 568;
    std::shared_ptr<display::Sprite> root = create<display::Sprite>();

    void SetUp() override
    {
        ShippedContentScene::SetUp();
        loadStrings();
        Constants::setLookup([](const std::string& key) { return common::AssetManager::getConstant(key); });
        stage().addChild(root);
        SolitaireModel::currency() = create<CurrencyModel>();
    }

    void TearDown() override
    {
        if (SolitaireModel::currency()) {
            SolitaireModel::currency()->dispose();
        }
        SolitaireModel::currency() = nullptr;
        Constants::setLookup(nullptr);
        ShippedContentScene::TearDown();
    }

    Phone phone() const override { return {kWidth, designHeight, kScale}; }
    void registerClasses() override { registerSolitaireClasses(); }

    void runSeconds(double seconds) { runFor(seconds * 1000); }

    CurrencyModel& wallet() { return *SolitaireModel::currency(); }

    /// Draws the view root at the design size over a felt-green table and writes it as a PNG.
    void shot(const std::string& name)
    {
        const auto file = "/tmp/shots/popups/" + name + "_" + std::to_string(static_cast<int>(designHeight)) + ".png";
        ShippedContentScene::shot(*root, kWidth, designHeight, 0x1E6E48FFU, file);
    }
};

} // namespace quor::solitaire::testing
