/*
 * Checks loading, drawing and clipping of movies on the CPU, comparing single pixels of the
 * bitmaps. The shared two-piece movie gives known points: (25, 50) lies in the red rectangle and
 * (75, 50) in the blue circle. Layer visibility is state of the movie itself, so each change shows
 * in the next render.
 */
#include "engine/movie/Movie.h"
#include "engine/movie/MovieFixture.h"
#include "engine/movie/ShapeClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace quor;

namespace {
// Pixels are packed as red, green, blue, alpha from the high byte down, so opaque red is
// 0xFF0000FF.
constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kBlue = 0x0000FFFF;
constexpr std::uint32_t kClear = 0;

std::shared_ptr<Movie> twoPieces()
{
    auto load = Movie::load(test::twoPieceMovie());
    EXPECT_TRUE(load.ok()) << load.error;
    return load.movie;
}

std::uint8_t alphaAt(const display::Bitmap& bitmap, int x, int y)
{
    return bitmap.pixel(x, y) & 0xFF;
}
} // namespace

TEST(Movie, ReadsItsFramesAndLayerNamesAndDrawsAFrame)
{
    auto movie = twoPieces();
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->frameCount(), 10);
    EXPECT_DOUBLE_EQ(movie->frameRate(), 30);
    EXPECT_NEAR(movie->durationSeconds(), 1.0 / 3.0, 1e-9);
    EXPECT_EQ(movie->layerNames(), (std::vector<std::string>{"piece0", "piece1"}));

    auto frame = movie->render(0, 100, 100);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->pixel(25, 50), kRed);
    EXPECT_EQ(frame->pixel(75, 50), kBlue);
    // Above both shapes and between them: the rectangle ends at x 45 and the circle starts at 55.
    EXPECT_EQ(frame->pixel(50, 5), kClear);
    auto half = movie->render(99, 50, 50); // past the last frame: the last one
    ASSERT_TRUE(half);
    // The movie is scaled to the requested size, so the rectangle's centre (25, 50) falls at about
    // (12, 25) here.
    EXPECT_EQ(half->pixel(12, 25), kRed);
}

TEST(Movie, HidingAndShowingALayerByNameChangesTheDrawnPixels)
{
    auto movie = twoPieces();
    ASSERT_TRUE(movie);
    // One bitmap serves all the renders. Each render must therefore clear it first, or the blue
    // drawn earlier would remain after showOnly.
    display::Bitmap frame(100, 100);
    ASSERT_TRUE(movie->setLayerVisible("piece0", false));
    EXPECT_FALSE(movie->layerVisible("piece0"));
    ASSERT_TRUE(movie->render(0, frame));
    EXPECT_EQ(frame.pixel(25, 50), kClear);
    EXPECT_EQ(frame.pixel(75, 50), kBlue);

    // This has to bring back the layer hidden above as well as hide the other one.
    ASSERT_TRUE(movie->showOnly("piece0"));
    ASSERT_TRUE(movie->render(0, frame));
    EXPECT_EQ(frame.pixel(25, 50), kRed);
    EXPECT_EQ(frame.pixel(75, 50), kClear);

    movie->setLayerVisible("piece1", true);
    ASSERT_TRUE(movie->render(0, frame));
    EXPECT_EQ(frame.pixel(25, 50), kRed);
    EXPECT_EQ(frame.pixel(75, 50), kBlue);
    EXPECT_FALSE(movie->setLayerVisible("p9", false));
    EXPECT_FALSE(movie->showOnly("p9"));
    // A failed showOnly must change nothing. Had it hidden the layers before looking up the name,
    // this one would be gone.
    EXPECT_TRUE(movie->layerVisible("piece1"));
}

TEST(Movie, ClippingAPictureByAShapeKeepsOnlyWhatTheShapeCoversUnderTheScale)
{
    auto movie = twoPieces();
    ASSERT_TRUE(movie);
    // Half-transparent green: the clipped alpha is the picture's times the shape's coverage.
    auto picture = std::make_shared<display::Bitmap>(20, 20, 0x00800080);
    movie->setLayerVisible("piece1", false); // the clip uses the shape whatever the movie shows
    // The 20 by 20 picture is stretched over the 100 by 100 area. At its own size it would not
    // reach the circle, which starts at x 55.
    ShapeClip clip(picture, movie, "piece1", 100, 100);

    display::Bitmap target(50, 50);
    ASSERT_TRUE(clip.drawInto(target, 0.5, 0.5));
    // At half scale the circle has its centre at (37.5, 25) and a radius of 10, so it covers x
    // 27.5..47.5 and y 15..35.
    EXPECT_EQ(target.pixel(37, 25), 0x00800080u); // the circle's centre, at half scale
    EXPECT_EQ(target.pixel(12, 25), kClear);      // inside the rectangle, outside the circle
    EXPECT_EQ(target.pixel(37, 10), kClear);      // just above the circle
    EXPECT_EQ(target.pixel(0, 0), kClear);
    // Counts the partly covered pixels in the row through the centre. The edges at 27.5 and 47.5
    // cut through pixels 27 and 47, whose alpha should fall between 0 and the picture's 0x80.
    int edge = 0;
    for (int x = 0; x < 50; ++x) {
        const int alpha = alphaAt(target, x, 25);
        edge += alpha > 0 && alpha < 0x80 ? 1 : 0;
    }
    EXPECT_GT(edge, 0) << "the circle's edge is smoothed";

    ShapeClip missing(picture, movie, "nothing", 100, 100);
    EXPECT_FALSE(missing.drawInto(target, 0.5, 0.5));
    // A released clip refuses to draw, just as one naming an unknown layer does.
    clip.release();
    EXPECT_FALSE(clip.drawInto(target, 0.5, 0.5));
    const auto coverage = movie->coverage("piece0", 0, 100, 100);
    ASSERT_EQ(coverage.size(), 100u * 100u);
    // Coverage is one byte a pixel, row by row, so (25, 50) is at 50 * 100 + 25 = 5025.
    EXPECT_EQ(coverage[50 * 100 + 25], 255);
    EXPECT_EQ(coverage[50 * 100 + 75], 0);
}

TEST(Movie, BrokenOrAbsurdFilesGiveAClearErrorAndNoMovie)
{
    const std::string good = test::twoPieceMovie();
    // Changes the first match only. The searched text must occur in the fixture, since replace
    // throws when find comes back with npos.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The cases run from text that is no JSON object, through missing, zero, huge or wrongly typed
    // fields and a layer that is a number, to nesting 10000 deep and input one byte over the size
    // limit.
    const std::string cases[] = {
        "",
        "{",
        "[1,2,3]",
        R"({"fr":30,"ip":0,"op":10,"w":100,"h":100})",
        replaced(R"("w":100)", R"("w":0)"),
        replaced(R"("w":100)", R"("w":1e9)"),
        replaced(R"("op":10,"w")", R"("op":0,"w")"),
        replaced(R"("op":10,"w")", R"("op":1e12,"w")"),
        replaced(R"("fr":30)", R"("fr":0)"),
        replaced(R"("fr":30)", R"("fr":"fast")"),
        replaced(R"("layers":[)", R"("layers":[7,)"),
        std::string(10000, '[') + std::string(10000, ']'),
        std::string(Movie::kMaxBytes + 1, ' '),
    };
    for (const auto& text : cases) {
        const auto load = Movie::load(text);
        // Only the first 80 characters are printed, since the last cases are very long.
        EXPECT_FALSE(load.ok()) << text.substr(0, 80);
        EXPECT_FALSE(load.error.empty());
    }
}
