/*
 * Plays a clip on an engine with a real GL context and checks the pixels read back. The engine's
 * advance moves the clip, render draws it, and readFrame fetches the result, so each visible
 * change needs a render before it is read.
 */
#include "engine/display/Engine2D.h"
#include "engine/movie/Movie.h"
#include "engine/movie/MovieClip.h"
#include "engine/movie/MovieFixture.h"
#include "support/GlContext.h"

#include <gtest/gtest.h>

// This program makes a GL context, whose driver's allocations the leak checker reports at exit.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

using namespace quor;

namespace {
constexpr int kSide = 100;
constexpr std::uint32_t kRed = 0xFF0000FF;
} // namespace

TEST(MovieClipOnStage, ShowsItsFrameThroughTheEngineAndFollowsItsAdvance)
{
    auto* gl = quor::testing::GlContext::get(kSide, kSide);
    if (!gl) {
        GTEST_FAIL() << quor::testing::GlContext::error();
    }
    std::shared_ptr<MovieClip> clip;
    display::Engine2D::Options options;
    options.stageWidth = kSide;
    options.stageHeight = kSide;
    // The engine calls this to get its root. The clip is kept outside as well, so that the test
    // can query and change it after start.
    options.rootFactory = [&]() -> std::shared_ptr<display::DisplayObject> {
        auto load = Movie::load(test::twoPieceMovie());
        clip = create<MovieClip>(load.movie);
        return clip;
    };
    auto engine = create<display::Engine2D>(options);
    engine->contextCreated(kSide, kSide);
    engine->start();
    ASSERT_TRUE(clip);

    // The engine takes milliseconds: 2.5 frames at 30 a second are about 83.3 ms. That lands
    // halfway through the third frame, well away from a frame boundary.
    engine->advance(1000.0 * 2.5 / 30.0);
    EXPECT_EQ(clip->currentFrame(), 3) << "the clip plays by the engine's advance";
    engine->render();
    EXPECT_EQ(engine->readFrame()->pixel(25, 50), kRed);

    clip->setShapeVisible("piece0", false);
    // No time passes, yet advance must answer true because the hidden shape has changed the
    // picture.
    EXPECT_TRUE(engine->advance(0));
    engine->render();
    EXPECT_NE(engine->readFrame()->pixel(25, 50), kRed);
    EXPECT_EQ(engine->readFrame()->pixel(75, 50), 0x0000FFFFu);
    engine->dispose();
}
