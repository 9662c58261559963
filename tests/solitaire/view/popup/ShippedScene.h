#pragma once

#include "common/assets/AssetManager.h"
#include "common/assets/AssetViews.h"
#include "common/assets/Localization.h"
#include "common/assets/loader/AssetLoader.h"
#include "common/ui/ComponentRegistry.h"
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
#include "solitaire/assets/macros/Constants.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/SolitaireClasses.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quor::solitaire::testing {

/// The content pack that the build wrote, loaded over a real 2D engine on a phone of twice the
/// design density, with a view root on the stage and an empty wallet. The design height is the
/// fixture's parameter where a test takes shots at both phone heights.
struct ShippedScene : fixtures::Scene {
    static constexpr int kScale = 2;
    static constexpr double kWidth = 320;
    static constexpr int kClientVersion = 145;

    double designHeight = 568;
    std::shared_ptr<display::Sprite> root = create<display::Sprite>();

    void SetUp() override
    {
        Scene::SetUp();
        core::DeviceUtil::start("AND 0,0");
        const int height = static_cast<int>(designHeight);
        core::AppUtil::init({640, height * kScale, 640, height * kScale}, kWidth, designHeight);
        io::Paths::setApp(QUOR_CONTENT_DIR);
        io::Paths::setCache(_cacheFolder.path());
        core::Platform::install(std::make_shared<core::MobilePlatform>());
        common::IDefViews::install(std::make_shared<common::AssetViews>());
        registerSolitaireClasses();
        common::AssetManager::setConfig(nullptr);
        core::QuorvaneConfigurationModel version;
        version.parse(serial::Json::parse(R"({"assetUrl": "", "config": {"145": "config.xml"}})"));
        bool ready = false;
        common::AssetManager::init(version, kClientVersion, [&ready] { ready = true; });
        ASSERT_TRUE(io::test::runUntil([&ready] { return ready; }));
        bool strings = false;
        common::Localization::init([&strings] { strings = true; });
        ASSERT_TRUE(io::test::runUntil([&strings] { return strings; }));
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
        common::AssetManager::setConfig(nullptr);
        common::IDefViews::install(nullptr);
        core::Platform::install(nullptr);
        core::AppUtil::reset();
        Scene::TearDown();
    }

    /// Frames until every picture the widgets asked for has arrived.
    void settle()
    {
        ASSERT_TRUE(io::test::runUntil([this] {
            frame();
            return !common::AssetManager::assetLoader().loading() && !MainQueue::pending();
        }));
    }

    void runSeconds(double seconds)
    {
        for (double ms = 0; ms < seconds * 1000; ms += FrameMs) {
            frame();
        }
    }

    CurrencyModel& wallet() { return *SolitaireModel::currency(); }

    /// Draws the view root at the design size over a felt-green table and writes it as a PNG.
    void shot(const std::string& name)
    {
        display::Bitmap picture(
            static_cast<int>(kWidth) * kScale, static_cast<int>(designHeight) * kScale, 0x1E6E48FFU);
        ASSERT_TRUE(engine->drawToBitmap(*root, picture, display::Matrix{kScale, 0, 0, kScale, 0, 0}));
        std::filesystem::create_directories("/tmp/shots/popups");
        const auto file = "/tmp/shots/popups/" + name + "_" + std::to_string(static_cast<int>(designHeight)) + ".png";
        EXPECT_FALSE(picture.savePng(file));
    }

    io::test::ScratchFolder _cacheFolder;
};

} // namespace quor::solitaire::testing
