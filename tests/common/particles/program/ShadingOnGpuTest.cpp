/*
 * Draws particle channels into an offscreen picture and compares the pixels read back with levels
 * worked out by hand, for colour and alpha over time, for two ways of blending and for masks. Each
 * case hands the fixture a function that edits a record, and the channel made from it is judged by
 * the frames taken afterwards. Time moves on only by what is passed to frameAfter, so the order of
 * the frames matters. A case ends by taking its channel out of the scene, or the next one would be
 * drawn together with it.
 */
#include "ChannelOnGpu.h"

#include "engine/display/Bitmap.h"

#include <cmath>

namespace quor::common::testing {
namespace {

using ShadingOnGpu = ChannelOnGpu;
using Flags = ParticleFlags;

// Handed to level() as its last argument, to choose which colour of the pixel is read.
constexpr int Red = 24;
constexpr int Green = 16;
constexpr int Blue = 8;
/// One step of 8 bits, and one more for the rounding of a half.
constexpr int Tolerance = 2;

int levelOf(double fraction)
{
    return static_cast<int>(std::lround(fraction * 255));
}

TEST_F(ShadingOnGpu, ColourAndAlphaFollowTheirRatesWithinTheirBoundsAndFadeIn)
{
    struct Sample {
        // Seconds since the channel was made. Samples must be listed in rising order, since the
        // loop only steps forward from one to the next.
        double age;
        double red;
        double green;
        double blue;
    };
    struct Case {
        const char* what;
        std::function<void(Record&)> setUp;
        std::vector<Sample> samples;
    };
    const Case cases[] = {
        {"colour rates, held within the colour bounds",
            [](Record& r) {
                // Red falls by 1 a second from 1: 0.5 at half a second, and at 2 s it would be -1
                // but is held at 0.2. Green climbs to 2 by then and is held at 0.6. Blue has no
                // rate set here and stays at 0.5.
                r.rGB0_r = 1;
                r.rGB0_g = 0;
                r.rGB0_b = 0.5;
                r.rGB_delta_r = -1;
                r.rGB_delta_g = 1;
                r.rGBmin_r = 0.2;
                r.rGBmax_g = 0.6;
            },
            {{0, 1, 0, 0.5}, {0.5, 0.5, 0.5, 0.5}, {2, 0.2, 0.6, 0.5}}},
        {"an alpha change, held at the alpha minimum",
            [](Record& r) {
                // Alpha shows as an equal level in all three colours. At 2 s it would be 1 - 2 =
                // -1, so the minimum of 0.25 is what is seen.
                r.alphaDelta = -1;
                r.rGBAMin_Alpha = 0.25;
            },
            {{0, 1, 1, 1}, {0.5, 0.5, 0.5, 0.5}, {2, 0.25, 0.25, 0.25}}},
        {"below the alpha maximum",
            [](Record& r) {
                // 0.2 + 1 * 2 = 2.2 at 2 s, cut to the maximum of 0.6.
                r.rGBA0_Alpha = 0.2;
                r.alphaDelta = 1;
                r.rGBAMax_Alpha = 0.6;
            },
            {{0, 0.2, 0.2, 0.2}, {2, 0.6, 0.6, 0.6}}},
        {"a fade-in",
            [](Record& r) {
                // The fade starts at 0 and grows by 2 a second: 0.5 after a quarter of a second,
                // and full, not 2, after a whole one.
                r.alphaIn0 = 0;
                r.alphaInRate = 2;
            },
            {{0, 0, 0, 0}, {0.25, 0.5, 0.5, 0.5}, {1, 1, 1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto shown = channel(c.setUp);
        double age = 0;
        for (const auto& sample : c.samples) {
            SCOPED_TRACE(::testing::Message() << "at " << sample.age << " s");
            // frameAfter takes milliseconds since the frame before, not an age: ages 0, 0.5 and 2
            // become steps of 0, 500 and 1500.
            const auto frame = frameAfter((sample.age - age) * 1000);
            age = sample.age;
            EXPECT_NEAR(level(*frame, Middle, Middle, Red), levelOf(sample.red), Tolerance);
            EXPECT_NEAR(level(*frame, Middle, Middle, Green), levelOf(sample.green), Tolerance);
            EXPECT_NEAR(level(*frame, Middle, Middle, Blue), levelOf(sample.blue), Tolerance);
        }
        shown->setParent(nullptr);
    }
}

TEST_F(ShadingOnGpu, APremultipliedAndAStraightBlendShowTheSamePicture)
{
    // Half-covered white (premultiplied) at two particle alphas.
    const auto halfCovered = scene::Texture3D::fromBitmap(std::make_shared<display::Bitmap>(8, 8, 0x80808080u));
    for (const double alpha : {1.0, 0.5}) {
        for (const bool premultiplied : {false, true}) {
            SCOPED_TRACE(::testing::Message() << (premultiplied ? "premultiplied" : "straight") << " at " << alpha);
            const auto shown = channel(
                [&](Record& r) {
                    r.rGBA0_Alpha = alpha;
                    r.flags2 = premultiplied ? Flags::TEXTURE_USEPREMULTIPLIEDALPHA : 0;
                },
                halfCovered);
            const auto frame = frameAfter();
            // Both blends must reach the same level: 128 at full alpha, 64 at half.
            EXPECT_NEAR(level(*frame, Middle, Middle), levelOf(128.0 / 255 * alpha), Tolerance);
            shown->setParent(nullptr);
        }
    }
}

/// Left half transparent, right half opaque.
std::shared_ptr<scene::Texture3D> halfMask()
{
    constexpr int Width = 16;
    auto bitmap = std::make_shared<display::Bitmap>(Width, Width);
    for (int y = 0; y < Width; ++y) {
        // Only columns 8 to 15 are written; the left half keeps what a new bitmap holds.
        for (int x = Width / 2; x < Width; ++x) {
            bitmap->setPixel(x, y, 0xffffffffu);
        }
    }
    return scene::Texture3D::fromBitmap(bitmap);
}

/// Two frames side by side, both white.
std::shared_ptr<scene::Texture3D> twoWhiteFrames()
{
    // With both frames alike, a dark pixel can come only from the mask, whichever frame is
    // showing.
    return scene::Texture3D::fromBitmap(std::make_shared<display::Bitmap>(32, 16, 0xffffffffu));
}

TEST_F(ShadingOnGpu, AMaskHidesWhatItsAlphaHidesOnceOverTheWholeSquareWhateverFrameShows)
{
    constexpr int Inside = 10;
    struct Case {
        const char* what;
        std::function<void(Record&)> setUp;
        std::shared_ptr<scene::Texture3D> texture;
    };
    const Case cases[] = {
        {"a plain picture", [](Record&) {}, bitmapTexture()},
        {"a picture of two frames", [](Record& r) { r.nbFramesU = 2; }, twoWhiteFrames()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto shown = channel(c.setUp, c.texture, halfMask());
        // rfind with position 0 tests for a prefix. It makes sure a masking technique was chosen
        // before any pixel is judged.
        ASSERT_EQ(shown->shader()->techniqueName().rfind("dual", 0), 0u) << shown->shader()->techniqueName();
        for (const double ms : {0.0, 600.0}) {
            const auto frame = frameAfter(ms);
            // Were the mask read with the coordinates of one frame out of two, the first frame
            // would meet just its transparent half, and the sample on the right would be 0 as
            // well.
            EXPECT_EQ(level(*frame, Middle - Inside, Middle), 0) << "masked";
            EXPECT_EQ(level(*frame, Middle + Inside, Middle), 255) << "shown";
            EXPECT_EQ(level(*frame, Middle + Inside, Middle - Inside), 255);
        }
        shown->setParent(nullptr);
    }
}

} // namespace
} // namespace quor::common::testing
