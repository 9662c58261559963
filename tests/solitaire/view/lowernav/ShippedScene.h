#pragma once

#include "engine/display/Sprite.h"
#include "solitaire/view/SolitaireClasses.h"
#include "solitaire/view/bank/BankAnimManager.h"
#include "solitaire/view/keyboard/CommandHandleKeyboard.h"
#include "support/ShippedContentScene.h"

#include <gtest/gtest.h>

#include <string>

namespace quor::solitaire::test {

/// A real 2D engine over the content pack that the build wrote, every component class of the
/// game registered, on a phone of twice the design density.
struct ShippedScene : quor::testing::ShippedContentScene {
    static constexpr const char* SHOTS = "/tmp/shots/lowernav";

    void SetUp() override
    {
        ShippedContentScene::SetUp();
        loadStrings();
        stage().addChild(root);
    }

    void TearDown() override
    {
        root->removeFromParent(true);
        CommandHandleKeyboard::reset();
        BankAnimManager::reset();
        ShippedContentScene::TearDown();
    }

    void registerClasses() override { registerSolitaireClasses(); }

    void run(double seconds) { runFor(seconds * 1000); }

    /// Writes what root shows over a night-blue ground, height points high, as a PNG.
    void shot(const std::string& name, double height)
    {
        ShippedContentScene::shot(*root, StageWidth, height, 0x1B1736FFU, std::string(SHOTS) + "/" + name + ".png");
    }

    std::shared_ptr<display::Sprite> root = create<display::Sprite>();
};

} // namespace quor::solitaire::test
