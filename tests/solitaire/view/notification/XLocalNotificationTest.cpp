#include "solitaire/view/notification/XLocalNotification.h"

#include "common/ui/QuorLabel.h"
#include "common/ui/components/ComponentScene.h"
#include "engine/display/Sprite.h"

#include <filesystem>

// This program makes a GL context, whose driver keeps memory until exit: leak checking would fail.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace quor::solitaire {
namespace {

using common::testing::ComponentScene;
using Banner = XLocalNotification;
namespace names = common::names;

constexpr double kMs = 1000;
constexpr double kFirstMs = 100;
/// Slide in, stay and slide out with the default tunables.
constexpr double kTextMs = 4600;
constexpr double kStepMs = 50;

/// The banner over a view root of its own, with the counters' hold written down.
struct BannerTest : ComponentScene {
    std::shared_ptr<display::Sprite> root = create<display::Sprite>();
    int held = 0;
    int lowestHeld = 0;

    void SetUp() override
    {
        ComponentScene::SetUp();
        Banner::registerClass();
        useWidgets(record(Banner::NAME,
            widget("background", names::QuorAtlasImage, picture("fill"), R"(width="320" height="32")")
                + widget("icon", names::QuorAtlasImage, picture("badge"), R"(x="6" y="4")")
                + widget("label", names::QuorLabel, "plain", R"(x="36" y="8")")));
        stage().addChild(root);
        Banner::setViewRoot(root);
        Banner::setCounterHold([this](int counts) {
            held += counts;
            lowestHeld = std::min(lowestHeld, held);
        });
    }

    void TearDown() override
    {
        Banner::reset();
        Banner::setCounterHold({});
        ComponentScene::TearDown();
    }

    /// Runs the clock for a span, in short frames.
    void run(double ms)
    {
        for (double done = 0; done < ms; done += kStepMs) {
            frame(kStepMs);
        }
    }

    std::string shown() const
    {
        const auto banner = Banner::instance();
        return banner && banner->visible() && banner->label ? banner->label->text() : std::string{};
    }
};

TEST_F(BannerTest, ThreeTextsShowOneAfterAnotherEachForTheFullSlideWithNoGap)
{
    Banner::createXLocalNotification("first");
    Banner::createXLocalNotification("second");
    Banner::createXLocalNotification("third");
    const auto banner = Banner::instance();
    ASSERT_TRUE(banner);
    EXPECT_EQ(root->getChildIndex(banner.get()), root->numChildren() - 1) << "on top of the view root";
    EXPECT_FALSE(banner->visible());

    run(kFirstMs);
    EXPECT_EQ(shown(), "first");
    EXPECT_EQ(held, -Banner::kAlwaysVisibleCounts);
    // A frame's whole step goes to the tween that starts in it: allow one frame either way.
    run(kTextMs - 2 * kStepMs);
    EXPECT_EQ(shown(), "first");
    run(2 * kStepMs);
    EXPECT_EQ(shown(), "second");
    run(kTextMs);
    EXPECT_EQ(shown(), "third");
    run(kTextMs);
    EXPECT_FALSE(banner->visible());
    EXPECT_FALSE(banner->busy());
    EXPECT_EQ(held, 0) << "the counters' hold is back where it was";
    EXPECT_EQ(lowestHeld, -2 * Banner::kAlwaysVisibleCounts) << "the next text takes before the last gives back";
}

TEST_F(BannerTest, ATextQueuedDuringAnotherWaitsAndDoesNotRestartTheSlide)
{
    Banner::createXLocalNotification("first");
    run(kFirstMs + kMs);
    const auto banner = Banner::instance();
    const double yBefore = banner->container->y();
    Banner::createXLocalNotification("later");
    frame(kStepMs);
    EXPECT_GE(banner->container->y(), yBefore) << "the slide goes on";
    EXPECT_EQ(shown(), "first");
    run(kTextMs - kMs);
    EXPECT_EQ(shown(), "later");

    // Halfway through the stay the banner is in place, fully shown; the picture is kept for a look.
    run(1300 + 1000);
    EXPECT_DOUBLE_EQ(banner->container->y(), 0);
    EXPECT_DOUBLE_EQ(banner->container->alpha(), 1);
    display::Bitmap picture(320, 60, 0x204060FF);
    ASSERT_TRUE(engine->drawToBitmap(*root, picture));
    std::filesystem::create_directories("/tmp/shots/deviceb");
    EXPECT_FALSE(picture.savePng("/tmp/shots/deviceb/banner.png"));
}

TEST_F(BannerTest, ASecondBannerCannotBeMade)
{
    Banner::createXLocalNotification("one");
    try {
        create<Banner>();
        FAIL() << "a second banner was made";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Singleton");
    }
}

} // namespace
} // namespace quor::solitaire
