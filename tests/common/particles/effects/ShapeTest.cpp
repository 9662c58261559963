/*
 * Checks where particles are born, and with which velocity, under the record's distribution flags.
 * Each test builds bare channels with channelOf(), fires a single burst into each and reads the
 * ring from slot 0 on. Even distributions are compared with a formula slot by slot, random ones by
 * their bounds and by the share of points in a region. The random source is seeded by the fixture,
 * so the shares come out the same for the same sequence of draws.
 */
#include "EffectScene.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <functional>
#include <numbers>

namespace quor::common {
namespace {

using Shapes = testing::EffectScene;
using Record = ParticleInteractivePart;
using Flags = ParticleFlags;

constexpr double Pi = std::numbers::pi;
constexpr int Stride = FastEmitter::FloatsPerParticle;
// Serves as both ring size and burst size, so one full burst fills each slot once and slot numbers
// follow the order of birth.
constexpr int Samples = 2000;
constexpr double Exact = 1e-4;
constexpr std::uint32_t Volume = Flags::VOLUMETRICDISTRIBUTION;
constexpr std::uint32_t Sphere = Flags::VOLUMETRICDISTRIBUTION | Flags::SPHERICALDISTRIBUTION;
constexpr std::uint32_t Full = Flags::FULLSPHEREDISTRIBUTION;
constexpr std::uint32_t Hollow = Flags::HOLLOWVOLUMETRICDISTRIBUTION;

/// A channel of a whole ring of long-lived particles and no volume unless the set-up gives one.
std::shared_ptr<FastEmitter> channelOf(const std::function<void(Record&)>& setUp)
{
    auto record = std::make_shared<Record>();
    record->maxParticles = Samples;
    record->burstParticleCount = Samples;
    record->particleLifetime = 100;
    record->minVelocity = 1;
    // Runs after the defaults above, so a test can override them, and before initialize(), which
    // must see the finished record.
    setUp(*record);
    record->initialize();
    auto channel = std::make_shared<FastEmitter>();
    channel->initPIP(record);
    return channel;
}

// The slot is not wrapped: it must be below the ring size, or the read runs past the vertex
// floats.
scene::Vec3 startOf(const FastEmitter& channel, int slot)
{
    const float* at = channel.vertices()->data() + slot * Stride;
    return {at[0], at[1], at[2]};
}

scene::Vec3 velocityOf(const FastEmitter& channel, int slot)
{
    const float* at = channel.vertices()->data() + slot * Stride;
    return {at[7], at[8], at[9]};
}

/// The start positions of one burst of n particles.
std::vector<scene::Vec3> burst(FastEmitter& channel, int n = Samples)
{
    // The points are read from slot 0, so the result is this burst's only when the channel is
    // fresh and n does not exceed the ring.
    channel.addBurst(n, 0);
    std::vector<scene::Vec3> points;
    for (int slot = 0; slot < n; ++slot) {
        points.push_back(startOf(channel, slot));
    }
    return points;
}

TEST_F(Shapes, SpheresFillOrCoverTheirVolumeAndDiscsLieFlat)
{
    constexpr double Radius = 10;
    struct Case {
        const char* what;
        std::uint32_t flags;
        double height;
        double diffRadius;
        // The least distance from the centre that a point may have. The nearest point found must
        // also be less than 2 above it: with a core of 6 it has to lie between 6 and 8, which
        // shows that the volume begins right at the core.
        double nearest;
        double innerHalf;
    };
    // innerHalf: the share of points nearer than half the radius (an eighth of a ball's volume,
    // a quarter of a disc's area).
    const Case cases[] = {
        {"a sphere's surface", Sphere, Radius, 0, Radius, 0},
        {"a full ball", Sphere | Full, Radius, 0, 0, 0.125},
        {"a ball with a hollow core", Sphere | Full | Hollow, Radius, 6, 6, 0},
        {"a core no smaller than the ball is no core", Sphere | Full | Hollow, Radius, Radius, 0, 0.125},
        {"a circle when the height is 0", Sphere, 0, 0, Radius, 0},
        {"a full disc", Sphere | Full, 0, 0, 0, 0.25},
        {"a disc has no hollow core", Sphere | Full | Hollow, 0, 6, 0, 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto channel = channelOf([&c](Record& r) {
            r.flags = c.flags;
            r.systemSize_X = r.systemSize_Z = Radius;
            r.systemSize_Y = c.height;
            r.diffRadius = c.diffRadius;
        });
        int inner = 0;
        // Starts at the outer radius, the largest distance allowed, so the first point further in
        // replaces it.
        double nearest = Radius;
        for (const auto& point : burst(*channel)) {
            const double distance = glm::length(point);
            ASSERT_LE(distance, Radius + Exact);
            nearest = std::min(nearest, distance);
            inner += distance < Radius / 2 ? 1 : 0;
            if (c.height == 0) {
                // A flat shape must have a height of exactly 0, so no tolerance is given.
                ASSERT_EQ(point.y, 0);
            }
        }
        EXPECT_GE(nearest, c.nearest - Exact);
        EXPECT_LT(nearest, c.nearest + 2) << "the volume reaches down to its core";
        // For a full ball the share of 2000 random points strays from 0.125 by about 0.007 (one
        // standard deviation). A margin of 0.03 leaves room for that and still tells a ball from a
        // disc at 0.25.
        EXPECT_NEAR(static_cast<double>(inner) / Samples, c.innerHalf, 0.03);
        channel->dispose();
    }
}

TEST_F(Shapes, ABoxFillsAllEightOctantsAndAHollowOneLeavesItsCoreEmpty)
{
    const scene::Vec3 half{10, 6, 4};
    for (const bool hollow : {false, true}) {
        SCOPED_TRACE(hollow ? "hollow" : "solid");
        const auto channel = channelOf([&](Record& r) {
            r.flags = Volume | (hollow ? Hollow : 0);
            r.systemSize_X = half.x;
            r.systemSize_Y = half.y;
            r.systemSize_Z = half.z;
            // Set in both passes, so the solid box also shows that the radius has no effect
            // without the hollow flag. The core it gives reaches 5, 3 and 2 from the centre.
            r.diffRadius = 3;
        });
        // The core is the box shrunk by diffRadius / systemSize_Y, a half here.
        int inCore = 0;
        int octants[8] = {};
        for (const auto& point : burst(*channel)) {
            ASSERT_LE(std::abs(point.x), half.x + Exact);
            ASSERT_LE(std::abs(point.y), half.y + Exact);
            ASSERT_LE(std::abs(point.z), half.z + Exact);
            const bool core
                = std::abs(point.x) < half.x / 2 && std::abs(point.y) < half.y / 2 && std::abs(point.z) < half.z / 2;
            inCore += core ? 1 : 0;
            // Each positive axis sets one bit of the index: (3, -1, 2) lands in octant 1 + 0 + 4 =
            // 5.
            ++octants[(point.x > 0 ? 1 : 0) + (point.y > 0 ? 2 : 0) + (point.z > 0 ? 4 : 0)];
        }
        for (const int count : octants) {
            // About 250 points are due in each octant, give or take 62. The core is centred, so
            // leaving it out takes the same volume from each octant and the same numbers hold for
            // the hollow box.
            EXPECT_NEAR(count, Samples / 8, Samples / 32);
        }
        // A solid box has an eighth of its volume in the core, some 250 points, so finding none
        // there can only mean a hollow one.
        EXPECT_EQ(inCore == 0, hollow) << inCore << " in the core";
        channel->dispose();
    }
}

TEST_F(Shapes, AnEvenBoxStacksItsParticlesAndTheirSizesByPhase)
{
    constexpr int Count = 8;
    const auto channel = channelOf([](Record& r) {
        r.flags = Volume | Flags::EVENDISTRIBUTION;
        r.systemSize_X = r.systemSize_Z = 5;
        r.systemSize_Y = 4;
        r.initialSize = 2;
        r.maxSize = 10;
    });
    const auto points = burst(*channel, Count);
    for (int slot = 0; slot < Count; ++slot) {
        // The phase goes by the burst's count of 8, not by the ring's 2000. Slot 6 has phase 0.75,
        // which gives a height of 4 * 0.5 = 2 and a size of 2 + 8 * 0.75 = 8. The last slot stays
        // below the top, at 3, because the phase never reaches 1.
        const double phase = static_cast<double>(slot) / Count;
        EXPECT_NEAR(points[slot].y, 4 * (2 * phase - 1), Exact) << "slot " << slot;
        EXPECT_NEAR(channel->vertices()->data()[slot * Stride + 11], 2 + 8 * phase, Exact);
    }
}

TEST_F(Shapes, ASphereSendsItsParticlesOutwardUnlessTheirDirectionIsRandomised)
{
    constexpr double Speed = 3;
    constexpr double Radius = 10;
    struct Case {
        const char* what;
        std::uint32_t flags;
        bool outward;
    };
    const Case cases[] = {
        {"a sphere's surface", Sphere, true},
        {"a full ball, slower near its centre", Sphere | Full, true},
        {"a random direction keeps the ring's velocity", Sphere | Flags::RANDOMINITDIRECTION, false},
        {"a box keeps the ring's velocity", Volume, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The ring sends everything along +X: no arc, no elevation range.
        const auto channel = channelOf([&c](Record& r) {
            r.flags = c.flags;
            r.systemSize_X = r.systemSize_Y = r.systemSize_Z = Radius;
            r.minVelocity = Speed;
        });
        channel->addBurst(100, 0);
        for (int slot = 0; slot < 100; ++slot) {
            const auto velocity = velocityOf(*channel, slot);
            // Outward velocity grows with the distance from the centre: a point on the surface
            // gets the full 3, one at distance 5 gets 5 * 0.3 = 1.5. Comparing whole vectors
            // checks direction and speed together.
            const auto expected = c.outward ? startOf(*channel, slot) * (Speed / Radius) : scene::Vec3(Speed, 0, 0);
            ASSERT_NEAR(glm::length(velocity - expected), 0, Exact) << "slot " << slot;
        }
        channel->dispose();
    }
}

TEST_F(Shapes, AnEvenAngularDistributionLaysItsParticlesOnTheLatticeOfTheirPhases)
{
    // An arc of 4 and elevations from 0 to a quarter turn (sines 0 to 1): 16 particles make
    // k = 2, arcs (i mod 8) / 2 and sines of 0 and 0.5 in turn.
    const auto channel = channelOf([](Record& r) {
        r.flags = Flags::EVENANGULARDISTRIBUTION;
        r.arcAngle = 4;
        r.diffDispersionAngle = Pi / 2;
        // With a radius of 1 the start position is the direction itself, so the lattice can be
        // read from the positions.
        r.minRadius = 1;
    });
    const auto points = burst(*channel, 16);
    for (int slot = 0; slot < 16; ++slot) {
        const double arc = (slot % 8) / 2.0;
        // The steps are even in the sine of the elevation, not in the angle. Slot 9, for example,
        // has an arc of 0.5 and a sine of 0.5, the same point as slot 1: the expected lattice
        // repeats after eight slots.
        const double elevation = std::asin(slot % 2 == 0 ? 0 : 0.5);
        const scene::Vec3 expected{
            std::cos(elevation) * std::cos(arc), std::sin(elevation), std::cos(elevation) * std::sin(arc)};
        EXPECT_NEAR(glm::length(points[slot] - expected), 0, Exact) << "slot " << slot;
    }
}

TEST_F(Shapes, AnEvenAngularDistributionWithoutAnAreaSendsEverythingAlongX)
{
    struct Case {
        const char* what;
        double arcAngle;
        double diffDispersionAngle;
    };
    const Case cases[] = {{"no arc", 0, Pi / 2}, {"no elevation range", 2 * Pi, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto channel = channelOf([&c](Record& r) {
            r.flags = Flags::EVENANGULARDISTRIBUTION;
            r.arcAngle = c.arcAngle;
            // Not 0 on purpose: were this elevation used, the points would rise to 2 * sin(0.3) =
            // 0.59 instead of lying on the X axis.
            r.minDispersionAngle = 0.3;
            r.diffDispersionAngle = c.diffDispersionAngle;
            r.minRadius = 2;
        });
        for (const auto& point : burst(*channel, 10)) {
            ASSERT_NEAR(glm::length(point - scene::Vec3(2, 0, 0)), 0, Exact);
        }
        channel->dispose();
    }
}

TEST_F(Shapes, ASquareRootRadiusSpreadsARandomDiscEvenlyOverItsArea)
{
    constexpr double Spread = 10;
    struct Case {
        const char* what;
        std::uint32_t flags;
        double innerHalf;
    };
    // A plain radius is 10 * u for a random u from 0 to 1 and falls below 5 for half of the draws.
    // With the square root it does so only for u below 0.25, which is the inner disc's share of
    // the area.
    const Case cases[] = {
        {"plain random radii crowd the centre", Flags::RANDOMINITPOS, 0.5},
        {"square roots spread by area", Flags::RANDOMINITPOS | Flags::SQRTRADIALDISTRIBUTION, 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto channel = channelOf([&c](Record& r) {
            r.flags = c.flags;
            r.diffRadius = Spread;
            r.arcAngle = 2 * Pi;
        });
        int inner = 0;
        for (const auto& point : burst(*channel)) {
            ASSERT_EQ(point.y, 0);
            ASSERT_LE(glm::length(point), Spread + Exact);
            inner += glm::length(point) < Spread / 2 ? 1 : 0;
        }
        EXPECT_NEAR(static_cast<double>(inner) / Samples, c.innerHalf, 0.03);
        channel->dispose();
    }
}

} // namespace
} // namespace quor::common
