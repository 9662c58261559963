/*
 * Checks a movie clip without an engine or a GL context: the tests call advanceTime themselves,
 * read the clip's bitmap directly and dispatch touches by hand. Frames are numbered from 1 and
 * time is in seconds.
 */
#include "engine/movie/MovieClip.h"
#include "engine/display/TouchEvent.h"
#include "engine/movie/Movie.h"
#include "engine/movie/MovieFixture.h"
#include "engine/tween/DisplayTweens.h"

#include <gtest/gtest.h>

using namespace quor;

namespace {
constexpr double kFrame = 1.0 / 30.0;

std::shared_ptr<MovieClip> twoPieceClip()
{
    auto load = Movie::load(test::twoPieceMovie());
    EXPECT_TRUE(load.ok()) << load.error;
    return create<MovieClip>(load.movie);
}

// The event carries a single touch already in its ended phase, with no earlier phases sent.
display::TouchEvent endedTouch(const std::shared_ptr<MovieClip>& clip, double x, double y)
{
    display::Touch touch;
    touch.phase = display::TouchPhase::Ended;
    touch.globalX = x;
    touch.globalY = y;
    touch.tapCount = 1;
    touch.target = clip;
    return display::TouchEvent({touch});
}
} // namespace

TEST(MovieClip, PlaysFrameByFrameLoopsAndStopsAtTheEndWhenNotLooping)
{
    auto clip = twoPieceClip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->totalFrames(), 10);
    EXPECT_EQ(clip->currentFrame(), 1);
    int entered = 0;
    int completed = 0;
    clip->onEnterFrame.add([&] { ++entered; });
    clip->onComplete.add([&] { ++completed; });

    // From frame 1, 3.5 frames of time pass three whole frames and stop inside frame 4.
    clip->advanceTime(3.5 * kFrame);
    EXPECT_EQ(clip->currentFrame(), 4);
    clip->advanceTime(7 * kFrame); // 10.5 frames in all: past the last, round to the first
    EXPECT_EQ(clip->currentFrame(), 1);
    // Wrapping round while looping does not count as completing.
    EXPECT_EQ(completed, 0);

    clip->setLoop(false);
    clip->gotoAndPlay(8);
    // Five frames on from frame 8 would be 13, so the clip stops at its last frame, 10.
    clip->advanceTime(5 * kFrame);
    EXPECT_EQ(clip->currentFrame(), 10);
    EXPECT_FALSE(clip->isPlaying());
    clip->advanceTime(kFrame);
    EXPECT_EQ(completed, 1);
    // The event comes once for each advanceTime call, not for each frame passed: the calls of 3.5,
    // 7, 5 and 1 frames make four. The last call found the clip already stopped, and it did not
    // raise onComplete a second time.
    EXPECT_EQ(entered, 4) << "the per-frame event runs whether or not the clip plays";

    // Frame numbers out of range are clamped to 1..10.
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 10);
    clip->gotoAndStop(-3);
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST(MovieClip, ShowingAndHidingAShapeRedrawsTheCurrentFrame)
{
    auto clip = twoPieceClip();
    ASSERT_TRUE(clip);
    // The reference is taken once and read after each change, so the clip must redraw into this
    // same bitmap rather than replace it.
    const auto& pixels = *clip->frameBitmap();
    EXPECT_EQ(clip->shapeNames(), (std::vector<std::string>{"piece0", "piece1"}));
    EXPECT_EQ(pixels.pixel(25, 50), 0xFF0000FFu);
    EXPECT_TRUE(clip->setShapeVisible("piece0", false));
    EXPECT_EQ(pixels.pixel(25, 50), 0u);
    EXPECT_EQ(pixels.pixel(75, 50), 0x0000FFFFu);
    EXPECT_TRUE(clip->setShapeVisible("piece0", true));
    EXPECT_EQ(pixels.pixel(25, 50), 0xFF0000FFu);
    EXPECT_FALSE(clip->setShapeVisible("nothing", false));
}

TEST(MovieClip, ATouchThatEndsOverTheClipIsATap)
{
    auto clip = twoPieceClip();
    ASSERT_TRUE(clip);
    int taps = 0;
    clip->onTap.add([&](display::TouchEvent& event) {
        ++taps;
        event.stopPropagation();
    });
    auto inside = endedTouch(clip, 50, 50);
    clip->dispatchEvent(inside);
    EXPECT_EQ(taps, 1);
    // The handler receives the very event that was dispatched, so stopping it there is visible to
    // the sender.
    EXPECT_TRUE(inside.stopped());
    // The clip is 100 wide, so a touch ending at x 150 is outside it even though the clip is its
    // target.
    auto dragAway = endedTouch(clip, 150, 50);
    clip->dispatchEvent(dragAway);
    EXPECT_EQ(taps, 1);
    clip->dispose();
    auto afterDispose = endedTouch(clip, 50, 50);
    clip->dispatchEvent(afterDispose);
    EXPECT_EQ(taps, 1);
}

TEST(MovieClip, FadesAndMovesLikeAnyDisplayObject)
{
    auto clip = twoPieceClip();
    ASSERT_TRUE(clip);
    Juggler juggler;
    animateX(*juggler.tween(clip, 1.0, Ease::Linear), clip, 40);
    auto fade = fadeOut(juggler, clip, 1.0);
    juggler.advance(0.5);
    // Halfway through a linear move from 0 to 40 the clip is at 20. The fade is also half done,
    // and the clip must stay visible until it ends.
    EXPECT_DOUBLE_EQ(clip->x(), 20);
    EXPECT_TRUE(clip->visible());
    // Finishing jumps to the end of the fade, which hides the clip as well as bringing its alpha
    // to 0.
    fade->finish();
    EXPECT_FALSE(clip->visible());
    EXPECT_DOUBLE_EQ(clip->alpha(), 0);
}
