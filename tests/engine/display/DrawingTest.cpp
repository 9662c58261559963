/*
 * Draws small scenes through the engine and compares single pixels read back from the GL context.
 * Each test adds objects to the root, runs a frame and probes pixels on both sides of an edge, or
 * at the centre of an area. Quad colours are given as red, green and blue, while bitmap and screen
 * pixels also carry alpha in the lowest byte. Blending works on premultiplied colours, which the
 * expected values take into account.
 */
#include "EngineFixture.h"
#include "support/TestPictures.h"

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/RootTexture.h"
#include "engine/display/Scale9Image.h"
#include "engine/display/TextureAtlas.h"

namespace quor::display::testing {
namespace {

using namespace quor::testing::pictures;

using Drawing = EngineFixture;

std::shared_ptr<Quad> quad(double x, double y, double w, double h, std::uint32_t colour)
{
    auto q = create<Quad>(w, h, colour);
    q->setPosition(x, y);
    return q;
}

// The right and bottom edges are exclusive: 10 + 8 makes 17 the last red column and 18 the first
// black one, and 20 + 4 makes 23 the last red row.
TEST_F(Drawing, ARedQuadCoversExactlyItsRectangle)
{
    root->addChild(quad(10, 20, 8, 4, 0xff0000));
    frame();
    EXPECT_TRUE(near(pixel(10, 20), Red));
    EXPECT_TRUE(near(pixel(17, 23), Red));
    EXPECT_TRUE(near(pixel(9, 20), Black));
    EXPECT_TRUE(near(pixel(18, 20), Black));
    EXPECT_TRUE(near(pixel(10, 24), Black));
}

TEST_F(Drawing, AlphaBlendsPremultipliedAndNestedAlphaMultiplies)
{
    // A blue stage makes the share of the background visible in the result.
    engine->stage()->setColour(0x0000ff);
    auto half = quad(0, 0, 16, 16, 0xffffff);
    half->setAlpha(0.5);
    root->addChild(half);
    auto layer = create<Sprite>();
    layer->setAlpha(0.5);
    auto inner = quad(32, 0, 16, 16, 0xff0000);
    inner->setAlpha(0.5);
    layer->addChild(inner);
    root->addChild(layer);
    frame();
    // Half white over blue; a quarter red over blue.
    EXPECT_TRUE(near(pixel(8, 8), 0x8080ffff));
    // 0.5 * 0.5 leaves a quarter of the red, 0x40, and three quarters of the blue, 0xbf.
    EXPECT_TRUE(near(pixel(40, 8), 0x4000bfff));
}

TEST_F(Drawing, BlendModesFollowTheirPremultipliedFormulas)
{
    // Opaque red over middle grey: Add clamps red at 0xff and keeps 0x80 in the rest, Multiply
    // leaves 0x80 of red alone, and None replaces the grey. Screen gives the same as Add for these
    // colours.
    engine->stage()->setColour(0x808080);
    const struct {
        gpu::BlendMode mode;
        std::uint32_t expected;
    } cases[] = {
        {gpu::BlendMode::Add, 0xff8080ff},
        {gpu::BlendMode::Multiply, 0x800000ff},
        {gpu::BlendMode::Screen, 0xff8080ff},
        {gpu::BlendMode::None, 0xff0000ff},
    };
    int x = 0;
    for (const auto& each : cases) {
        auto q = quad(x, 0, 8, 8, 0xff0000);
        q->setBlendMode(each.mode);
        root->addChild(q);
        x += 10;
    }
    frame();
    // The second loop must take the same steps of 10 as the first, so that each probe lands in the
    // middle of its own 8 pixel quad.
    x = 0;
    for (const auto& each : cases) {
        EXPECT_TRUE(near(pixel(x + 4, 4), each.expected)) << static_cast<int>(each.mode);
        x += 10;
    }
}

TEST_F(Drawing, AnImageShowsItsTextureTintedByItsColour)
{
    auto bitmap = std::make_shared<Bitmap>(2, 2, 0xffffffff);
    bitmap->setPixel(1, 0, 0x00ff00ff);
    bitmap->setPixel(0, 1, 0x0000ffff);
    bitmap->setPixel(1, 1, 0x00000000);
    auto image = create<Image>(RootTexture::fromBitmap(bitmap));
    // Without smoothing each texel becomes a flat 8 by 8 square, so the probes at 4 and 12 hit
    // texel centres.
    image->setSmoothing(false);
    image->setScale(8);
    root->addChild(image);
    // Shares the texture of the first image, so the tint must belong to the image and not to the
    // texture.
    auto tinted = create<Image>(image->texture());
    tinted->setSmoothing(false);
    tinted->setColour(0xff0000);
    tinted->setScale(8);
    tinted->setX(32);
    root->addChild(tinted);
    frame();
    EXPECT_TRUE(near(pixel(4, 4), 0xffffffff));
    EXPECT_TRUE(near(pixel(12, 4), Green));
    EXPECT_TRUE(near(pixel(4, 12), Blue));
    EXPECT_TRUE(near(pixel(12, 12), Black));
    EXPECT_TRUE(near(pixel(36, 4), Red));
    // The tint multiplies: green times red leaves nothing.
    EXPECT_TRUE(near(pixel(44, 4), Black));
}

TEST_F(Drawing, APictureAfterAPlainQuadBindsItsOwnSamplingOverWhatForeignDrawingLeft)
{
    auto bitmap = std::make_shared<Bitmap>(2, 1, 0xffffffff);
    bitmap->setPixel(1, 0, 0x00ff00ff);
    auto image = create<Image>(RootTexture::fromBitmap(bitmap));
    // Smoothing stays on here. Pixel 0 samples left of the first texel's centre, so the filter
    // reaches past the edge and the wrap mode shows in the colour.
    image->setScale(8);
    image->setY(16);
    root->addChild(quad(0, 0, 8, 8, Red));
    root->addChild(image);
    // Foreign drawing leaves a repeating sampler on unit 0, and the painter forgets its state.
    const gpu::Sampler foreign(gpu::Sampler::Mode{true, true, false});
    foreign.bind(0);
    // Comes after the foreign bind, so the painter cannot rely on what it believes is bound and
    // has to set its own sampler.
    engine->painter().resetState();
    frame();
    // Clamped, the left edge is the left texel alone; repeated, it would take in the right one.
    EXPECT_TRUE(near(pixel(0, 20), 0xffffffff));
    EXPECT_TRUE(near(pixel(15, 20), Green));
}

TEST_F(Drawing, AnAtlasRegionScaledUpWithSmoothingShowsNoFringeOfItsNeighbour)
{
    // Red region of 4 by 4 pixels with a blue one right beside it.
    auto bitmap = std::make_shared<Bitmap>(8, 4, 0x0000ffff);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            bitmap->setPixel(x, y, 0xff0000ff);
        }
    }
    TextureAtlas atlas;
    ASSERT_FALSE(atlas.setRegionData(R"(<TextureAtlas>
        <SubTexture name="red" x="0" y="0" width="4" height="4"/>
        <SubTexture name="blue" x="4" y="0" width="4" height="4"/></TextureAtlas>)"));
    atlas.setTexture(RootTexture::fromBitmap(bitmap));
    auto image = create<Image>(atlas.texture("red"));
    // The region grows to 48 pixels. Pixel 47 samples at 47.5 / 12, about 3.96, past the last red
    // texel's centre at 3.5, so plain linear filtering would mix in almost half of the blue
    // neighbour.
    image->setScale(12);
    root->addChild(image);
    frame();
    for (int y = 0; y < 48; y += 6) {
        EXPECT_TRUE(near(pixel(47, y), Red)) << "right edge at y " << y;
        EXPECT_TRUE(near(pixel(y, 47), Red)) << "bottom edge at x " << y;
    }
    EXPECT_TRUE(near(pixel(48, 10), Black));
}

TEST_F(Drawing, ANineSliceImageKeepsItsCornersAsTheyAre)
{
    // 6 by 6 pixels: corners of 2 in green, edges and centre in red.
    auto bitmap = std::make_shared<Bitmap>(6, 6, 0xff0000ff);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            if ((x < 2 || x >= 4) && (y < 2 || y >= 4)) {
                bitmap->setPixel(x, y, 0x00ff00ff);
            }
        }
    }
    // The rectangle is the stretching centre, which leaves 2 pixels on each side for the corners.
    auto image = create<Scale9Image>(RootTexture::fromBitmap(bitmap), Rectangle{2, 2, 2, 2});
    image->setSmoothing(false);
    // At 40 by 30 the lower right corner starts at (38, 28), so one pixel to the left or above is
    // already a stretched edge.
    image->setSize(40, 30);
    root->addChild(image);
    frame();
    EXPECT_DOUBLE_EQ(image->width(), 40);
    EXPECT_TRUE(near(pixel(1, 1), Green));
    EXPECT_TRUE(near(pixel(2, 1), Red));
    EXPECT_TRUE(near(pixel(38, 28), Green));
    EXPECT_TRUE(near(pixel(37, 28), Red));
    EXPECT_TRUE(near(pixel(38, 27), Red));
    EXPECT_TRUE(near(pixel(20, 15), Red));
    EXPECT_TRUE(near(pixel(40, 15), Black));
}

TEST_F(Drawing, AClipRectangleCutsChildrenAndTheirTouches)
{
    auto clipped = create<Sprite>();
    clipped->setPosition(10, 10);
    // The rectangle is in the sprite's own space, so on the stage it spans 10 to 30 both ways.
    clipped->setClipRect(Rectangle{0, 0, 20, 20});
    // 30 points wide, but cut after 20, so 29 is the last stage column that shows red.
    auto inside = quad(0, 0, 30, 10, 0xff0000);
    auto outside = quad(25, 25, 10, 10, 0x00ff00);
    clipped->addChild(inside);
    clipped->addChild(outside);
    root->addChild(clipped);
    frame();
    EXPECT_TRUE(near(pixel(29, 15), Red));
    EXPECT_TRUE(near(pixel(30, 15), Black));
    EXPECT_TRUE(near(pixel(37, 37), Black));
    // The green quad covers this point, but it is clipped away, so the touch falls through to the
    // stage.
    EXPECT_EQ(engine->stage()->hitTest({37, 37}), engine->stage());
    EXPECT_EQ(engine->stage()->hitTest({29, 15}), inside);
}

TEST_F(Drawing, QuadsOfOneTextureGoInOneDrawCall)
{
    auto texture = RootTexture::fromBitmap(std::make_shared<Bitmap>(4, 4, 0xffffffff));
    // The untextured quad behind the images takes the first draw call and the 50 images share the
    // second.
    root->addChild(quad(0, 0, 64, 64, 0x202020));
    for (int i = 0; i < 50; ++i) {
        auto image = create<Image>(texture);
        image->setPosition(i % 8 * 8, i / 8 * 8);
        root->addChild(image);
    }
    frame();
    EXPECT_EQ(engine->drawCalls(), 2);
    auto other = create<Image>(RootTexture::fromBitmap(std::make_shared<Bitmap>(4, 4, 0xffffffff)));
    // Index 10 puts the other texture after the quad and nine images. The batch splits around it:
    // quad, nine images, the other image, the remaining 41.
    root->addChildAt(other, 10);
    frame();
    EXPECT_EQ(engine->drawCalls(), 4);
}

} // namespace
} // namespace quor::display::testing
