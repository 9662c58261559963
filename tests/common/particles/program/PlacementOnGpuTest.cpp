#include "ChannelOnGpu.h"

#include "engine/display/Bitmap.h"

#include <cmath>
#include <numbers>

namespace quor::common::testing {
namespace {

using PlacementOnGpu = ChannelOnGpu;
using Flags = ParticleFlags;

constexpr double Pi = std::numbers::pi;
/// Points from the middle where a 40-point square shows its bar, or only the background.
constexpr int Reach = 14;

/// A bar up the middle of the picture, a sixth of its width; the rest transparent.
std::shared_ptr<scene::Texture3D> barTexture()
{
    constexpr int Width = 32;
    auto bitmap = std::make_shared<display::Bitmap>(Width, Width);
    for (int y = 0; y < Width; ++y) {
        for (int x = 13; x < 19; ++x) {
            bitmap->setPixel(x, y, 0xffffffffu);
        }
    }
    return scene::Texture3D::fromBitmap(bitmap);
}

enum class Bar { Upright, Across, Rising, Falling };

/// Which way the bar lies on the screen: through which of the points at Reach around the pixel.
Bar barOf(const display::Bitmap& frame, int x, int y)
{
    const auto lit = [&](int dx, int dy) { return (frame.pixel(x + dx, y - dy) >> 24) > 128; };
    if (lit(0, Reach) && lit(0, -Reach) && !lit(Reach, 0)) {
        return Bar::Upright;
    }
    if (lit(Reach, 0) && lit(-Reach, 0) && !lit(0, Reach)) {
        return Bar::Across;
    }
    const int d = Reach * 7 / 10;
    if (lit(d, d) && lit(-d, -d) && !lit(-d, d)) {
        return Bar::Rising;
    }
    EXPECT_TRUE(lit(-d, d) && lit(d, -d) && !lit(d, d)) << "the bar lies no way at all";
    return Bar::Falling;
}

struct Heading {
    const char* what;
    double speed;
    double elevation;
    Bar bar;
};

/// Headings in the plane of the screen: +X is right, the elevation lifts toward +Y, up.
const Heading Headings[] = {
    {"right", 30, 0, Bar::Across},
    {"up", 30, Pi / 2, Bar::Upright},
    {"up and to the right", 30, Pi / 4, Bar::Rising},
    {"down and to the right", 30, -Pi / 4, Bar::Falling},
    {"left and up", 30, 3 * Pi / 4, Bar::Falling},
};

TEST_F(PlacementOnGpu, AnOrientedParticlePointsAlongItsFlightOnTheScreen)
{
    for (const auto& heading : Headings) {
        SCOPED_TRACE(heading.what);
        const auto shown = channel(
            [&heading](Record& r) {
                r.flags = Flags::ORIENTPARTICLETODIRECTION;
                r.minVelocity = heading.speed;
                r.minDispersionAngle = heading.elevation;
            },
            barTexture());
        EXPECT_EQ(barOf(*frameAfter(), Middle, Middle), heading.bar);
        shown->setParent(nullptr);
    }
}

TEST_F(PlacementOnGpu, AVelocityFollowingSquareTurnsItsUpAlongThePresentVelocity)
{
    std::vector<Heading> headings(std::begin(Headings), std::end(Headings));
    headings.push_back({"at rest it keeps its plane", 0, 0, Bar::Upright});
    for (const auto& heading : headings) {
        SCOPED_TRACE(heading.what);
        const auto shown = channel(
            [&heading](Record& r) {
                r.rotationAxis = 1;
                r.rotationAxis2 = 1;
                r.minVelocity = heading.speed;
                r.minDispersionAngle = heading.elevation;
            },
            barTexture());
        ASSERT_EQ(shown->shader()->techniqueName(), "normal_uv_3d_2");
        EXPECT_EQ(barOf(*frameAfter(), Middle, Middle), heading.bar);
        shown->setParent(nullptr);
    }

    // Thrown right into a pull straight down: by the end of the drag curve it falls upright.
    const auto thrown = channel(
        [](Record& r) {
            r.rotationAxis = 1;
            r.rotationAxis2 = 1;
            r.minVelocity = 30;
            r.drag = 1;
            r.accel_Y = -10;
        },
        barTexture());
    EXPECT_EQ(barOf(*frameAfter(), Middle, Middle), Bar::Across);
    scene::Vec3 position;
    scene::Vec3 velocity;
    thrown->getParticlePosition(*thrown->vertices(), 0, 3, position, velocity);
    ASSERT_NEAR(velocity.x, 0, 1e-6);
    // The camera shows one point at z = 0 as one pixel, y up.
    const auto late = frameAfter(3000);
    EXPECT_EQ(barOf(*late, Middle + static_cast<int>(std::lround(position.x)),
                  Middle - static_cast<int>(std::lround(position.y))),
        Bar::Upright);
}

TEST_F(PlacementOnGpu, AWorldSpaceParticleStaysWhereItWasBornWhenItsEffectMoves)
{
    constexpr int Moved = 30;
    struct Case {
        const char* what;
        std::uint32_t flags;
        bool staysInTheMiddle;
    };
    const Case cases[] = {
        {"in global space", Flags::NOTRELATIVETOPARENT, true},
        {"in the channel's space", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto holder = std::make_shared<scene::Node>();
        holder->setParent(scene);
        const auto shown = channel([&c](Record& r) { r.flags = c.flags; }, bitmapTexture(), nullptr, holder);
        ASSERT_EQ(level(*frameAfter(), Middle, Middle), 255);
        holder->setPosition({Moved, 0, 0});
        const auto frame = frameAfter(100);
        EXPECT_EQ(level(*frame, Middle, Middle) == 255, c.staysInTheMiddle);
        EXPECT_EQ(level(*frame, Middle + Moved, Middle) == 255, !c.staysInTheMiddle);
        holder->setParent(nullptr);
    }
}

} // namespace
} // namespace quor::common::testing
