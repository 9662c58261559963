#pragma once

#include "common/assets/AssetManager.h"
#include "common/assets/AssetViews.h"
#include "common/assets/Localization.h"
#include "common/assets/loader/AssetLoader.h"
#include "common/ui/ComponentRegistry.h"
#include "core/model/QuorvaneConfigurationModel.h"
#include "core/platform/MobilePlatform.h"
#include "core/preferences/Preferences.h"
#include "core/utils/AppUtil.h"
#include "core/utils/DeviceUtil.h"
#include "engine/controls/Scene.h"
#include "engine/display/Bitmap.h"
#include "engine/display/DisplayObject.h"
#include "engine/io/IoTestSupport.h"
#include "engine/io/Paths.h"
#include "engine/runtime/MainQueue.h"
#include "engine/serial/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quor::testing {

/// A real 2D engine over the content pack that the build wrote (QUOR_CONTENT_DIR), read as the
/// game reads it at a start: an Android phone, the pack as the application folder, a scratch
/// cache, the mobile platform, the component classes and the configuration loaded. A fixture
/// picks its phone and classes through the hooks and adds what else it needs after SetUp; one
/// whose start-up runs in another order composes the steps itself.
struct ShippedContentScene : fixtures::Scene {
    static constexpr int kClientVersion = 145;
    /// Shots have twice the design's points, as a phone's screen has them.
    static constexpr int kShotScale = 2;

    /// The screen the phone reports: its size in points and its pixels to a point.
    struct Phone {
        double width = StageWidth;
        double height = StageHeight;
        int density = 2;
    };

    io::test::ScratchFolder cacheFolder;
    io::test::ScratchFolder dataFolder;

    void SetUp() override
    {
        Scene::SetUp();
        core::DeviceUtil::start("AND 0,0");
        startScreen();
        openPack();
        installPlatform();
        registerClasses();
        loadConfiguration();
    }

    void TearDown() override
    {
        closePack();
        Scene::TearDown();
    }

    virtual Phone phone() const { return {}; }
    /// The component classes the tests build from layout records.
    virtual void registerClasses() { common::registerCommonClasses(); }

    void startScreen()
    {
        const auto screen = phone();
        const int pixelWidth = static_cast<int>(screen.width) * screen.density;
        const int pixelHeight = static_cast<int>(screen.height) * screen.density;
        core::AppUtil::init({pixelWidth, pixelHeight, pixelWidth, pixelHeight}, screen.width, screen.height);
    }

    void openPack()
    {
        io::Paths::setApp(QUOR_CONTENT_DIR);
        io::Paths::setCache(cacheFolder.path());
    }

    /// A profile folder of the test's own, with no preferences read from an earlier one.
    void openProfile()
    {
        io::Paths::setData(dataFolder.path());
        core::Preferences::forget();
    }

    void installPlatform()
    {
        core::Platform::install(std::make_shared<core::MobilePlatform>());
        common::IDefViews::install(std::make_shared<common::AssetViews>());
    }

    /// The configuration as the version check names it, fetched, read and preloaded.
    void loadConfiguration()
    {
        common::AssetManager::setConfig(nullptr);
        core::QuorvaneConfigurationModel version;
        version.parse(serial::Json::parse(R"({"assetUrl": "", "config": {"145": "config.xml"}})"));
        bool ready = false;
        common::AssetManager::init(version, kClientVersion, [&ready] { ready = true; });
        ASSERT_TRUE(io::test::runUntil([&ready] { return ready; }));
    }

    void loadStrings()
    {
        bool strings = false;
        common::Localization::init([&strings] { strings = true; });
        ASSERT_TRUE(io::test::runUntil([&strings] { return strings; }));
    }

    void closePack()
    {
        common::AssetManager::setConfig(nullptr);
        common::IDefViews::install(nullptr);
        core::Platform::install(nullptr);
        core::AppUtil::reset();
    }

    /// Runs frames until every file the widgets asked for has arrived; false when time ran out.
    bool filesArrive()
    {
        return io::test::runUntil([this] {
            frame();
            return !common::AssetManager::assetLoader().loading() && !MainQueue::pending();
        });
    }

    void settle() { ASSERT_TRUE(filesArrive()); }

    void runFor(double ms)
    {
        for (double done = 0; done < ms; done += FrameMs) {
            frame();
        }
    }

    /// Draws what at twice its points over a ground colour and writes it as a PNG file; the
    /// picture stays in lastShot for a test to read its pixels.
    void shot(display::DisplayObject& what, double width, double height, std::uint32_t ground, const std::string& file)
    {
        lastShot.reset();
        display::Bitmap picture(static_cast<int>(width) * kShotScale, static_cast<int>(height) * kShotScale, ground);
        ASSERT_TRUE(engine->drawToBitmap(what, picture, display::Matrix{kShotScale, 0, 0, kShotScale, 0, 0}));
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        EXPECT_FALSE(picture.savePng(file)) << file;
        lastShot = std::move(picture);
    }

    std::optional<display::Bitmap> lastShot;
};

} // namespace quor::testing
