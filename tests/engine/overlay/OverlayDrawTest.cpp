/*
 * Draws overlay items over a stage in an offscreen window and reads the pixels back. The stage
 * clears to solid blue, so whatever is not blue came from the overlay. Items are placed in points,
 * while the frame holds 2 pixels a point, 120 by 160 in all; the helpers convert between them.
 */
#include "engine/overlay/Overlay.h"
#include "engine/overlay/OverlayImage.h"
#include "engine/overlay/OverlayRect.h"
#include "engine/overlay/OverlayText.h"
#include "engine/runtime/Runtime.h"
#include "support/OffscreenWindow.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>

// This program makes GL contexts, whose driver allocations leak checking would report at exit.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

using namespace quor;

namespace {
constexpr int Scale = 2;
constexpr int WidthPoints = 60;
constexpr int HeightPoints = 80;
constexpr std::uint32_t Red = 0xFF0000;
constexpr std::uint32_t White = 0xFFFFFF;

using Rgb = std::array<int, 3>;

/// A stage that clears itself blue, under an overlay at 2 pixels a point.
struct OverlayDraw : ::testing::Test {
    // The runtime is one shared instance, so whatever a test adds to it must be taken off again in
    // TearDown.
    Runtime& runtime = Runtime::instance();
    std::shared_ptr<Overlay> overlay;

    void SetUp() override
    {
        auto failure = quor::testing::openOffscreen(runtime, WidthPoints, HeightPoints, Scale);
        ASSERT_FALSE(failure) << *failure;
        runtime.onRender.add([] {
            glClearColor(0, 0, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        });
        // The overlay is created once the window is open and the stage's clear callback is in
        // place.
        overlay = create<Overlay>();
    }

    void TearDown() override
    {
        // The overlay and the callbacks go while the window is still open, then one more frame
        // runs without them before the runtime closes.
        overlay->dispose();
        runtime.onRender.removeAll();
        runtime.step(0);
        runtime.close();
    }

    // Runs one frame with no time passing and returns its pixels, four bytes each. A change to an
    // item shows only in a frame taken after it.
    std::vector<std::uint8_t> frame()
    {
        runtime.step(0);
        int width = 0;
        int height = 0;
        auto pixels = runtime.readPixels(width, height);
        EXPECT_EQ(width, WidthPoints * Scale);
        return pixels;
    }

    static Rgb at(const std::vector<std::uint8_t>& pixels, double xPoints, double yPoints)
    {
        // For (5.5, 40.5) the pixel is (11, 81), so the index is (81 * 120 + 11) * 4 = 38924. The
        // point must lie inside the window, as nothing checks it here.
        const auto index = (static_cast<std::size_t>(yPoints * Scale) * WidthPoints * Scale
                               + static_cast<std::size_t>(xPoints * Scale))
            * 4;
        return {pixels[index], pixels[index + 1], pixels[index + 2]};
    }

    // Half a point is one pixel at this scale, so a 10 by 10 point area looks at 400 pixels. The
    // comparison is exact, so even a faintly tinted edge pixel counts.
    static int notBlue(const std::vector<std::uint8_t>& pixels, double left, double top, double width, double height)
    {
        int count = 0;
        for (double y = top; y < top + height; y += 0.5) {
            for (double x = left; x < left + width; x += 0.5) {
                count += at(pixels, x, y) != Rgb{0, 0, 255} ? 1 : 0;
            }
        }
        return count;
    }
};
} // namespace

TEST_F(OverlayDraw, RectanglesAreDrawnAboveTheStageInDesignPoints)
{
    auto square = create<OverlayRect>(10, 10, Red);
    square->setPosition(5, 5);
    overlay->root()->addChild(square);
    auto half = create<OverlayRect>(10, 10, White, 0.5);
    half->setPosition(30, 5);
    overlay->root()->addChild(half);
    auto round = create<OverlayRect>(20, 20, Red);
    round->setPosition(5, 40);
    round->setCornerRadius(8);
    overlay->root()->addChild(round);

    const auto pixels = frame();
    EXPECT_EQ(at(pixels, 10, 10), (Rgb{255, 0, 0}));
    // The square covers x 5..15, so the points at 4 and 15.5 fall just outside it on either side.
    EXPECT_EQ(at(pixels, 4, 10), (Rgb{0, 0, 255}));
    EXPECT_EQ(at(pixels, 15.5, 10), (Rgb{0, 0, 255}));
    // White at half alpha over blue gives red 255 * 0.5, about 128, while blue stays at 255
    // because both layers have it in full.
    const auto blend = at(pixels, 35, 10);
    EXPECT_NEAR(blend[0], 128, 2);
    EXPECT_NEAR(blend[2], 255, 1);
    EXPECT_EQ(at(pixels, 15, 50), (Rgb{255, 0, 0}));
    // The corner's circle has its centre at (13, 48) and a radius of 8. This point is about 10.6
    // away from it, so it is cut off.
    EXPECT_EQ(at(pixels, 5.5, 40.5), (Rgb{0, 0, 255})) << "a rounded corner leaves the stage showing";
}

TEST_F(OverlayDraw, TextIsDrawnInItsBoxAlignedAndWrapped)
{
    auto text = create<OverlayText>("Tap here to start", 10, White);
    text->setPosition(5, 5);
    // The width of 50 forces the wrapping; the height comes from textHeight below.
    text->setSize(50, 0);
    text->setWrap(true);
    text->setAlign(TextAlign::Right);
    overlay->root()->addChild(text);
    ASSERT_GE(text->textHeight(), 2 * 10) << "it wraps into two lines or more";

    const auto pixels = frame();
    EXPECT_GT(notBlue(pixels, 5, 5, 50, text->textHeight()), 40);
    // The strip starts one point under the text and spans the whole window, so it catches lines
    // drawn beyond the measured height.
    EXPECT_EQ(notBlue(pixels, 0, 5 + text->textHeight() + 1, WidthPoints, 10), 0);

    text->setText("");
    EXPECT_EQ(notBlue(frame(), 5, 5, 50, 30), 0);
}

TEST_F(OverlayDraw, AnUnreadableFontFallsBackToTheDefaultAndSaysWhy)
{
    auto text = create<OverlayText>("Hello", 12, White);
    text->setFont("/nonexistent/face.ttf");
    overlay->root()->addChild(text);
    // The text still has a width and still draws, though the font path could not be used; the
    // error is kept for the caller.
    EXPECT_GT(text->textWidth(), 0);
    ASSERT_TRUE(text->error());
    EXPECT_GT(notBlue(frame(), 0, 0, 30, 15), 10);
}

TEST_F(OverlayDraw, ImagesAndHiddenItemsAndDrawingAfterALostContext)
{
    auto image = create<OverlayImage>();
    std::vector<std::uint8_t> green(4 * 4 * 4, 0);
    // Starting at 1 and stepping by 4 sets each pixel's green byte, and i + 2 is its alpha. Red
    // and blue stay 0.
    for (std::size_t i = 1; i < green.size(); i += 4) {
        green[i] = 255;
        green[i + 2] = 255;
    }
    ASSERT_TRUE(image->setPixels(4, 4, green));
    // A 4 by 4 image needs 64 bytes, so 10 are refused.
    EXPECT_FALSE(create<OverlayImage>()->setPixels(4, 4, std::vector<std::uint8_t>(10)));
    image->setPosition(40, 40);
    image->setSize(10, 10);
    overlay->root()->addChild(image);
    // It stays at the default position, so it would turn (5, 5) red if it were drawn.
    auto hidden = create<OverlayRect>(10, 10, Red);
    hidden->setVisible(false);
    overlay->root()->addChild(hidden);

    EXPECT_EQ(at(frame(), 45, 45), (Rgb{0, 255, 0}));
    EXPECT_EQ(at(frame(), 5, 5), (Rgb{0, 0, 255}));

    // Nothing is set again after the loss: the same image must reappear from what the overlay
    // kept.
    runtime.simulateContextLoss();
    EXPECT_EQ(at(frame(), 45, 45), (Rgb{0, 255, 0})) << "the overlay makes its program and textures again";
    EXPECT_FALSE(overlay->error());
}
