#pragma once

#include "common/assets/AssetManager.h"
#include "common/assets/AssetViews.h"
#include "common/assets/Localization.h"
#include "common/assets/loader/AssetLoader.h"
#include "core/model/QuorvaneConfigurationModel.h"
#include "core/platform/MobilePlatform.h"
#include "core/utils/AppUtil.h"
#include "core/utils/DeviceUtil.h"
#include "engine/controls/Scene.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Sprite.h"
#include "engine/io/IoTestSupport.h"
#include "engine/io/Paths.h"
#include "engine/serial/Json.h"
#include "solitaire/view/SolitaireClasses.h"
#include "solitaire/view/bank/BankAnimManager.h"
#include "solitaire/view/keyboard/CommandHandleKeyboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quor::solitaire::test {

/// A real 2D engine over the content pack that the build wrote, every component class of the
/// game registered, on a phone of twice the design density.
struct ShippedScene : fixtures::Scene {
    static constexpr int SHOT_SCALE = 2;
    static constexpr int CLIENT_VERSION = 145;
    static constexpr const char* SHOTS = "/tmp/shots/lowernav";

    void SetUp() override
    {
        Scene::SetUp();
        core::DeviceUtil::start("AND 0,0");
        core::AppUtil::init({640, 1136, 640, 1136}, StageWidth, StageHeight);
        io::Paths::setApp(QUOR_CONTENT_DIR);
        io::Paths::setCache(_cacheFolder.path());
        core::Platform::install(std::make_shared<core::MobilePlatform>());
        common::IDefViews::install(std::make_shared<common::AssetViews>());
        registerSolitaireClasses();
        common::AssetManager::setConfig(nullptr);
        core::QuorvaneConfigurationModel version;
        version.parse(serial::Json::parse(R"({"assetUrl": "", "config": {"145": "config.xml"}})"));
        bool ready = false;
        common::AssetManager::init(version, CLIENT_VERSION, [&ready] { ready = true; });
        ASSERT_TRUE(io::test::runUntil([&ready] { return ready; }));
        bool texts = false;
        common::Localization::init([&texts] { texts = true; });
        ASSERT_TRUE(io::test::runUntil([&texts] { return texts; }));
        stage().addChild(root);
    }

    void TearDown() override
    {
        root->removeFromParent(true);
        CommandHandleKeyboard::reset();
        BankAnimManager::reset();
        common::AssetManager::setConfig(nullptr);
        common::IDefViews::install(nullptr);
        core::Platform::install(nullptr);
        core::AppUtil::reset();
        Scene::TearDown();
    }

    /// Runs frames until every picture asked for has arrived.
    void settle()
    {
        ASSERT_TRUE(io::test::runUntil([this] {
            frame();
            return !common::AssetManager::assetLoader().loading() && !MainQueue::pending();
        }));
    }

    void run(double seconds)
    {
        for (double ms = 0; ms < seconds * 1000; ms += FrameMs) {
            frame();
        }
    }

    /// Writes what root shows over a night-blue ground, height points high, as a PNG.
    void shot(const std::string& name, double height)
    {
        display::Bitmap picture(
            static_cast<int>(StageWidth) * SHOT_SCALE, static_cast<int>(height) * SHOT_SCALE, 0x1B1736FFU);
        ASSERT_TRUE(engine->drawToBitmap(*root, picture, display::Matrix{SHOT_SCALE, 0, 0, SHOT_SCALE, 0, 0}));
        std::filesystem::create_directories(SHOTS);
        EXPECT_FALSE(picture.savePng(std::string(SHOTS) + "/" + name + ".png"));
    }

    io::test::ScratchFolder _cacheFolder;
    std::shared_ptr<display::Sprite> root = create<display::Sprite>();
};

} // namespace quor::solitaire::test
