#include "ShellFixture.h"

#include "app/SolitaireSplash.h"
#include "core/loading/EmergencyPopup.h"
#include "engine/overlay/Overlay.h"
#include "support/OffscreenWindow.h"

#include <cstdlib>

namespace quor::testing {
namespace {

constexpr int Density = 2;
constexpr const char* ShotFolder = "/tmp/shots/app";

/// Draws the splash and the update notice on the real overlay of an offscreen phone window, at
/// the two screen shapes the layouts are made for, and writes each frame under ShotFolder.
class ShellLook : public ShellFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        io::Paths::setApp(QUOR_CONTENT_DIR);
        const int height = GetParam();
        auto failure = openOffscreen(Runtime::instance(), 320, height, Density);
        ASSERT_FALSE(failure) << *failure;
        core::AppUtil::reset();
        core::AppUtil::init({320, height, 320, height}, 320, 480);
        screen = create<Overlay>();
        overlay = screen->root();
        std::filesystem::create_directories(ShotFolder);
    }

    void TearDown() override
    {
        if (app) {
            app->dispose();
            app.reset();
        }
        screen->dispose();
        Runtime::instance().step(0);
        Runtime::instance().close();
        ShellFixture::TearDown();
    }

    /// Draws a frame and writes it; returns the file.
    std::string shoot(const std::string& what)
    {
        Runtime::instance().requestRedraw();
        Runtime::instance().step(0);
        const auto file = std::string(ShotFolder) + "/" + what + "-320x" + std::to_string(GetParam()) + ".png";
        auto failure = Runtime::instance().saveScreenshot(file);
        EXPECT_FALSE(failure) << *failure;
        return file;
    }

    /// The share of pixels of the frame that are not black.
    static double litShare()
    {
        int width = 0;
        int height = 0;
        const auto pixels = Runtime::instance().readPixels(width, height);
        std::size_t lit = 0;
        for (std::size_t at = 0; at + 3 < pixels.size(); at += 4) {
            lit += (pixels[at] | pixels[at + 1] | pixels[at + 2]) != 0 ? 1 : 0;
        }
        return width * height > 0 ? static_cast<double>(lit) / (width * height) : 0;
    }

    std::shared_ptr<Overlay> screen;
};

TEST_P(ShellLook, TheSplashFillsTheScreenWithItsStatusAndBar)
{
    serverSays(0);
    makeApp();
    answer(versionDone);
    assetsProgress(0.456);
    const auto splash = app->splash();
    ASSERT_TRUE(splash);
    EXPECT_DOUBLE_EQ(splash->height(), GetParam());
    shoot("splash");
    EXPECT_GT(litShare(), 0.9) << "the picture covers the screen";
}

TEST_P(ShellLook, TheUpdateNoticeCoversTheSplash)
{
    serverSays(solitaire::ClientVersion::VERSION + 1);
    makeApp();
    answer(versionDone);
    ASSERT_TRUE(app->outdated());
    shoot("update-notice");
    EXPECT_GT(litShare(), 0.9);
}

INSTANTIATE_TEST_SUITE_P(Phones, ShellLook, ::testing::Values(480, 568));

} // namespace
} // namespace quor::testing
