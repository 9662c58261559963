#include "common/assets/AssetManager.h"
#include "common/assets/AssetViews.h"
#include "common/assets/loader/AssetLoader.h"
#include "common/ui/ComponentRegistry.h"
#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorLabel.h"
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
#include "solitaire/view/notification/XLocalNotification.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quor::solitaire {
namespace {

constexpr int kScale = 2;
constexpr double kWidth = 320;
constexpr double kHeight = 568;
constexpr int kClientVersion = 145;
/// Into the stay of the first text: the banner is in place and fully shown.
constexpr double kShownMs = 2000;

/// The banner built from the layout record of the pack that the build wrote, on a phone of twice
/// the design density.
struct BannerShippedLook : fixtures::Scene {
    void SetUp() override
    {
        Scene::SetUp();
        core::DeviceUtil::start("AND 0,0");
        core::AppUtil::init({640, 1136, 640, 1136}, kWidth, kHeight);
        io::Paths::setApp(QUOR_CONTENT_DIR);
        io::Paths::setCache(_cacheFolder.path());
        core::Platform::install(std::make_shared<core::MobilePlatform>());
        common::IDefViews::install(std::make_shared<common::AssetViews>());
        common::registerCommonClasses();
        XLocalNotification::registerClass();
        common::AssetManager::setConfig(nullptr);
        core::QuorvaneConfigurationModel version;
        version.parse(serial::Json::parse(R"({"assetUrl": "", "config": {"145": "config.xml"}})"));
        bool ready = false;
        common::AssetManager::init(version, kClientVersion, [&ready] { ready = true; });
        ASSERT_TRUE(io::test::runUntil([&ready] { return ready; }));
        stage().addChild(_root);
        XLocalNotification::setViewRoot(_root);
    }

    void TearDown() override
    {
        XLocalNotification::reset();
        common::AssetManager::setConfig(nullptr);
        common::IDefViews::install(nullptr);
        core::Platform::install(nullptr);
        core::AppUtil::reset();
        Scene::TearDown();
    }

    io::test::ScratchFolder _cacheFolder;
    std::shared_ptr<display::Sprite> _root = create<display::Sprite>();
};

TEST_F(BannerShippedLook, TheShippedLayoutGivesTheBannerItsPictureIconAndText)
{
    XLocalNotification::createXLocalNotification("Owl played: your turn!");
    const auto banner = XLocalNotification::instance();
    ASSERT_TRUE(banner->background);
    ASSERT_TRUE(banner->icon);
    ASSERT_TRUE(banner->label);
    ASSERT_TRUE(io::test::runUntil([this] {
        frame();
        return !common::AssetManager::assetLoader().loading() && !MainQueue::pending();
    }));
    for (double ms = 0; ms < kShownMs; ms += FrameMs) {
        frame();
    }
    ASSERT_TRUE(banner->visible());
    EXPECT_EQ(banner->label->text(), "Owl played: your turn!");
    EXPECT_GT(banner->label->width(), 0);
    EXPECT_LE(banner->label->x() + banner->label->width(), kWidth) << "the text stays on screen";

    display::Bitmap shot(static_cast<int>(kWidth) * kScale, 60 * kScale, 0x1E6E48FFU);
    ASSERT_TRUE(engine->drawToBitmap(*_root, shot, display::Matrix{kScale, 0, 0, kScale, 0, 0}));
    std::filesystem::create_directories("/tmp/shots/deviceb");
    EXPECT_FALSE(shot.savePng("/tmp/shots/deviceb/banner_shipped.png"));
}

} // namespace
} // namespace quor::solitaire
