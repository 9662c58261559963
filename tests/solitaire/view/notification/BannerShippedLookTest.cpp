#include "engine/display/Sprite.h"
#include "solitaire/view/notification/XLocalNotification.h"
#include "support/ShippedContentScene.h"

#include <gtest/gtest.h>

namespace quor::solitaire {
namespace {

constexpr double kWidth = 320;
constexpr double kHeight = 568;
/// The banner's band at the top of the screen, in points.
constexpr double kBandHeight = 60;
/// Into the stay of the first text: the banner is in place and fully shown.
constexpr double kShownMs = 2000;

/// The banner built from the layout record of the pack that the build wrote, on a phone of twice
/// the design density.
struct BannerShippedLook : quor::testing::ShippedContentScene {
    void SetUp() override
    {
        ShippedContentScene::SetUp();
        stage().addChild(_root);
        XLocalNotification::setViewRoot(_root);
    }

    void TearDown() override
    {
        XLocalNotification::reset();
        ShippedContentScene::TearDown();
    }

    Phone phone() const override { return {kWidth, kHeight, 2}; }
    void registerClasses() override
    {
        common::registerCommonClasses();
        XLocalNotification::registerClass();
    }

    std::shared_ptr<display::Sprite> _root = create<display::Sprite>();
};

TEST_F(BannerShippedLook, TheShippedLayoutGivesTheBannerItsPictureIconAndText)
{
    XLocalNotification::createXLocalNotification("Owl played: your turn!");
    const auto banner = XLocalNotification::instance();
    ASSERT_TRUE(banner->background);
    ASSERT_TRUE(banner->icon);
    ASSERT_TRUE(banner->label);
    ASSERT_TRUE(filesArrive());
    runFor(kShownMs);
    ASSERT_TRUE(banner->visible());
    EXPECT_EQ(banner->label->text(), "Owl played: your turn!");
    EXPECT_GT(banner->label->width(), 0);
    EXPECT_LE(banner->label->x() + banner->label->width(), kWidth) << "the text stays on screen";

    shot(*_root, kWidth, kBandHeight, 0x1E6E48FFU, "/tmp/shots/deviceb/banner_shipped.png");
}

} // namespace
} // namespace quor::solitaire
