/*
 * Builds the screen shown at startup without the game's interface, draws it into an offscreen
 * window and examines its pixels. The fixture opens the runtime, lays the splash picture into an
 * overlay and takes both down again after each test. The tests add a progress bar or a notice on
 * top, and take a shot that steps the runtime once and returns the raw bytes. Positions are given
 * in points and turned into pixels only when a colour is looked up.
 */
#include "common/assets/catalogue/AssetEmbeds.h"
#include "core/loading/EmergencyPopup.h"
#include "core/loading/LoadingAnimSplash.h"
#include "core/utils/AppUtil.h"
#include "engine/display/Bitmap.h"
#include "engine/overlay/Overlay.h"
#include "engine/overlay/OverlayImage.h"
#include "engine/runtime/Runtime.h"
#include "support/OffscreenWindow.h"

#include <gtest/gtest.h>

#include <array>

namespace quor::common {
namespace {

constexpr int Scale = 2;
// Width and Height are in points; at Scale 2 the picture read back is 640 by 1136 pixels.
constexpr int Width = 320;
constexpr int Height = 568;
// A share of the screen's height: 0.8 * 568 puts the bar at 454.4 points.
constexpr double SplashBarAt = 0.8;

using Rgb = std::array<int, 3>;

/// The window before the interface exists: the embedded splash picture over the whole screen in
/// the overlay, at twice the design density.
struct StartupScreen : ::testing::Test {
    Runtime& runtime = Runtime::instance();
    std::shared_ptr<Overlay> overlay;

    void SetUp() override
    {
        auto failure = quor::testing::openOffscreen(runtime, Width, Height, Scale);
        // An empty result means success; otherwise it carries the message to print.
        ASSERT_FALSE(failure) << *failure;
        core::AppUtil::init({Width * Scale, Height * Scale, Width * Scale, Height * Scale}, Width, Height);
        overlay = create<Overlay>();

        const auto splash = AssetEmbeds::forScale(Scale)->bitmap(AssetEmbeds::IMAGES_SPLASH3_PNG);
        ASSERT_NE(splash, nullptr);
        auto picture = create<OverlayImage>();
        // Opaque, so its premultiplied pixels are its straight ones.
        picture->setPixels(splash->width(), splash->height(),
            std::vector<std::uint8_t>(splash->data(), splash->data() + splash->byteSize()));
        // Sized in points, so the picture fills the screen whatever its own pixel size.
        picture->setSize(Width, Height);
        overlay->root()->addChild(picture);
    }

    void TearDown() override
    {
        // The overlay is disposed of and one more step run while the window is still open; closing
        // comes after.
        overlay->dispose();
        runtime.step(0);
        runtime.close();
        core::AppUtil::reset();
    }

    std::vector<std::uint8_t> shot(const std::string& name)
    {
        // Without this step the picture would lack whatever the test has just added or changed.
        runtime.step(0);
        EXPECT_FALSE(runtime.saveScreenshot(std::string(QUOR_BINARY_DIR) + "/" + name));
        int width = 0;
        int height = 0;
        // The size that comes back is dropped, since at() counts with the constants above.
        return runtime.readPixels(width, height);
    }

    // Rows follow each other from the top, four bytes to a pixel. Point (10, 10) is pixel (20,
    // 20), which starts at byte (20 * 640 + 20) * 4 = 51280. Nothing is checked against the end,
    // so x must stay below Width and y below Height.
    static Rgb at(const std::vector<std::uint8_t>& pixels, double x, double y)
    {
        const auto index
            = (static_cast<std::size_t>(y * Scale) * Width * Scale + static_cast<std::size_t>(x * Scale)) * 4;
        return {pixels[index], pixels[index + 1], pixels[index + 2]};
    }

    // From 0 for black to 765 for white.
    static int brightness(const Rgb& rgb) { return rgb[0] + rgb[1] + rgb[2]; }
};

TEST_F(StartupScreen, TheSplashShowsItsProgressBarLowOnTheScreen)
{
    auto bar = create<core::LoadingAnimSplash>(SplashBarAt);
    overlay->root()->addChild(bar);
    bar->update(0.42);
    const auto pixels = shot("startup_splash.png");

    EXPECT_EQ(bar->text(), "42%");
    // The bar is centred across the screen, so its left end lies half its width from the middle.
    const double barLeft = Width / 2.0 - core::LoadingAnimSplash::BarWidth / 2;
    const double barMiddle = Height * SplashBarAt;
    // The grown front bar is lighter than the back bar beyond it.
    EXPECT_GT(brightness(at(pixels, barLeft + 20, barMiddle)), brightness(at(pixels, barLeft + 130, barMiddle)));
}

TEST_F(StartupScreen, AnEmergencyNoticeCoversTheSplashWithItsMessage)
{
    auto notice
        = create<core::EmergencyPopup>(overlay->root(), "There is a new version of the game, please update !", false);
    const auto pixels = shot("startup_notice.png");

    // The pale backdrop over the picture, and ink in the message's lines above the middle.
    for (const int channel : at(pixels, 10, 10))
        EXPECT_GT(channel, 170);
    // Takes one sample a point over 240 by 60 points. The backdrop, above 170 in each colour, sums
    // to more than 510, so a sum below 300 marks a letter.
    int ink = 0;
    for (double x = 40; x < 280; x += 1)
        for (double y = Height / 2.0 - 60; y < Height / 2.0; y += 1)
            ink += brightness(at(pixels, x, y)) < 300 ? 1 : 0;
    EXPECT_GT(ink, 100);
}

} // namespace
} // namespace quor::common
