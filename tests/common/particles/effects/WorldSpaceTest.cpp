/*
 * Reads births straight from a channel's vertex array and checks them against values worked out by
 * hand, for particles placed in global space and in the channel's own space. Channels inside an
 * effect follow its container and are driven with start and tick; loose ones have no parent and
 * are driven by moving Clock and then calling update, in that order, so that the update sees the
 * time pass. Births can be read back as long as the ring of particle slots has not come round to
 * them again.
 */
#include "EffectScene.h"

#include "common/particles/FastParticleShader.h"
#include "engine/scene/Technique.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <functional>
#include <numbers>

namespace quor::common {
namespace {

using WorldSpace = testing::EffectScene;
using Record = ParticleInteractivePart;
using Flags = ParticleFlags;

constexpr double Pi = std::numbers::pi;
constexpr int Stride = FastEmitter::FloatsPerParticle;
constexpr double StepMs = 100;
constexpr double Step = StepMs / 1000;
constexpr double Exact = 1e-4;
const std::string World = std::to_string(Flags::NOTRELATIVETOPARENT);

struct Birth {
    scene::Vec3 position;
    scene::Vec3 velocity;
    double size = 0;
};

// The slots are used as a ring: with 100 of them, birth 103 lies in slot 3. The birth must have
// happened and must not have been followed by a full round of newer ones.
Birth birthAt(const FastEmitter& channel, std::int64_t count)
{
    const float* at = channel.vertices()->data() + (count % channel.m_maxParticles()) * Stride;
    // Within a particle's floats, 0 to 2 are the position, 7 to 9 the velocity and 11 the size at
    // birth.
    return {{at[0], at[1], at[2]}, {at[7], at[8], at[9]}, at[11]};
}

void expectNear(const scene::Vec3& actual, const scene::Vec3& expected)
{
    EXPECT_NEAR(glm::length(actual - expected), 0, Exact)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

double liveScaleOf(const FastEmitter& channel)
{
    return channel.shader()->m_filter()->constant("frameAnim_Scale").w;
}

/// A channel with no parent, started and then updated in steps of a tenth of a second.
std::shared_ptr<FastEmitter> looseChannel(const std::function<void(Record&)>& setUp)
{
    auto record = std::make_shared<Record>();
    record->textureUrl = "dot.png";
    // The longest run lasts under two seconds and reads 15 births, so no particle read back has
    // died or lost its slot.
    record->particleLifetime = 100;
    record->maxParticles = 100;
    setUp(*record);
    record->initialize();
    auto channel = std::make_shared<FastEmitter>();
    channel->initPIP(record);
    // The first update starts the channel without the clock having moved, so the callers' steps
    // count from here.
    channel->update(1);
    return channel;
}

double scaleOf(const scene::Node& node)
{
    // The length of the transformed Y axis: turning does not change it, so it is the scale as long
    // as that is the same on all axes.
    return glm::length(scene::Vec3(node.globalTransform()[1]));
}

TEST_F(WorldSpace, AWorldSpaceParticleStartsInGlobalSpaceWhereItsChannelStoodAndStaysThere)
{
    // Two from the channel's offset along +X at 10 points a second, in a container moved to
    // (20, 5) and turned a quarter about Z: that is up.
    struct Case {
        const char* what;
        std::string flags;
        scene::Vec3 start;
        scene::Vec3 velocity;
        scene::Vec3 startAfterMove;
    };
    // The offset 4 and the radius 2 make 6 along X, and the quarter turn points them up: (20, 5 +
    // 6) is (20, 11), and (-20, 6) after the move. In the channel's space the birth holds just the
    // radius, 2, because the channel's transform holds the offset.
    const Case cases[] = {
        {"in global space", World, {20, 11, 0}, {0, 10, 0}, {-20, 6, 0}},
        {"in the channel's space, which the channel carries", "0", {2, 0, 0}, {10, 0, 0}, {2, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto vfx = effect(R"("sparks": {"flags": )" + c.flags + R"(, "minRadius": 2, "minVelocity": 10,
            "offsetPosition_X": 4, "burstPeriod": 0.1, "particleLifetime": 10})");
        vfx->getPivotContainer()->setPosition({20, 5, 0});
        vfx->getPivotContainer()->setRotation({0, 0, Pi / 2});
        const auto& channel = *vfx->emitters().front();
        start(*vfx);
        ASSERT_EQ(channel.emitedCount(), 1) << "born at the start";
        expectNear(birthAt(channel, 0).position, c.start);
        expectNear(birthAt(channel, 0).velocity, c.velocity);

        vfx->getPivotContainer()->setPosition({-20, 0, 0});
        tick(*vfx, StepMs + 1);
        tick(*vfx, StepMs + 1);
        ASSERT_EQ(channel.emitedCount(), 2);
        expectNear(birthAt(channel, 0).position, c.start);
        expectNear(birthAt(channel, 1).position, c.startAfterMove);
    }
}

TEST_F(WorldSpace, AWorldSpaceParticleTakesTheChannelScaleAtBirthAndDrawsAtScaleOne)
{
    struct Case {
        const char* what;
        std::string flags;
        double size;
        scene::Vec3 start;
        scene::Vec3 velocity;
        double liveScale;
    };
    // Scale 2 must count once. In global space it is worked into the birth, 3 * 2 = 6, 2 * 2 = 4,
    // 10 * 2 = 20, and the live scale is 1; in the channel's space the birth stays plain and the
    // live scale of 2 does the work.
    const Case cases[] = {
        {"in global space", World, 6, {4, 0, 0}, {20, 0, 0}, 1},
        {"in the channel's space", "0", 3, {2, 0, 0}, {10, 0, 0}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto vfx = effect(R"("big": {"flags": )" + c.flags + R"(, "systemScale": 2, "initialSize": 3, "maxSize": 10,
            "minRadius": 2, "minVelocity": 10, "burstPeriod": 1})");
        const auto& channel = *vfx->emitters().front();
        start(*vfx);
        ASSERT_EQ(channel.emitedCount(), 1);
        const auto birth = birthAt(channel, 0);
        EXPECT_NEAR(birth.size, c.size, Exact);
        expectNear(birth.position, c.start);
        expectNear(birth.velocity, c.velocity);
        EXPECT_NEAR(liveScaleOf(channel), c.liveScale, Exact);
    }
}

TEST_F(WorldSpace, AChannelCanRefuseItsParentsScale)
{
    struct Case {
        const char* what;
        std::string fields;
        double scale;
    };
    // The container's scale of 2 times the channel's own 2 gives 4; with the flag the parent's
    // share drops out and 2 remains.
    const Case cases[] = {
        {"it inherits by default", "", 4},
        {"it keeps its own", R"("flags2": 64)", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto vfx = effect(R"("own": {"systemScale": 2)" + (c.fields.empty() ? "" : ", " + c.fields) + "}");
        vfx->getPivotContainer()->setScale(scene::Vec3(2));
        start(*vfx);
        EXPECT_NEAR(scaleOf(*vfx->emitters().front()), c.scale, Exact);
    }
    const auto loose = looseChannel([](Record& r) {
        r.flags2 = Flags::DONOTINHERITPARENTSCALE;
        r.systemScale = 3;
    });
    EXPECT_NEAR(scaleOf(*loose), 3, Exact) << "without a parent nothing divides it";
}

TEST_F(WorldSpace, AChannelTurnsAndGrowsAtItsRatesWithinItsScaleBounds)
{
    struct Case {
        const char* what;
        std::function<void(Record&)> setUp;
        // The scale after each step, starting from 1. With the rate growing by 10 a second, the
        // steps use rates 0, 1, 2, 3 and 4, which add 0, 0.1, 0.2, 0.3 and 0.4.
        std::vector<double> scales;
    };
    // The rate changes after each step has used it.
    const Case cases[] = {
        {"a growing rate", [](Record& r) { r.systemScaleDeltaDelta = 10; }, {1, 1.1, 1.3, 1.6, 2}},
        {"held at the largest scale",
            [](Record& r) {
                r.systemScaleDeltaDelta = 10;
                // The fourth step would reach 1.6 and is held at 1.5.
                r.systemScaleMax = 1.5;
            },
            {1, 1.1, 1.3, 1.5, 1.5}},
        {"shrinking to the smallest",
            [](Record& r) {
                r.systemScaleDelta = -2;
                r.systemScaleMin = 0.5;
            },
            {0.8, 0.6, 0.5, 0.5, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto channel = looseChannel(c.setUp);
        for (const double expected : c.scales) {
            Clock::advance(StepMs);
            channel->update(1);
            EXPECT_NEAR(scaleOf(*channel), expected, Exact);
        }
    }

    const auto turning = looseChannel([](Record& r) {
        r.yawRotationSpeed = 0.5;
        r.pitchRotationSpeed = -1;
        r.rollRotationSpeed = 0.25;
    });
    // Ten steps make one second, so the angles reached equal the rates set above.
    for (int i = 0; i < 10; ++i) {
        Clock::advance(StepMs);
        turning->update(1);
    }
    const auto expected = scene::eulerRotation(0.5, -1, 0.25);
    for (int column = 0; column < 3; ++column) {
        expectNear(scene::Vec3(turning->globalTransform()[column]), scene::Vec3(expected[column]));
    }
}

TEST_F(WorldSpace, TheEmissionRadiusGrowsAndItsDragSlowsItToAStopWithoutTurningBack)
{
    struct Case {
        const char* what;
        double radiusSpeed;
        // The time in which the drag uses up the starting speed: 10 falls by 1 a step and is 0
        // after ten, having added 0.9 + 0.8 + ... + 0.1 = 4.5. Zero turns the drag off.
        double radiusDrag;
        std::vector<double> radii;
    };
    // Births read the radius before their update moves it, and the start takes no time; each
    // step of 0.1 s loses a tenth of the speed to a drag of 1 s, so the growth is 0.9 + 0.8 + ...
    const Case cases[] = {
        {"slowed to a stop", 10, 1, {0, 0, 0.9, 1.7, 2.4, 3, 3.5, 3.9, 4.2, 4.4, 4.5, 4.5, 4.5, 4.5, 4.5}},
        {"shrinking, slowed to a stop", -10, 1,
            {0, 0, -0.9, -1.7, -2.4, -3, -3.5, -3.9, -4.2, -4.4, -4.5, -4.5, -4.5, -4.5, -4.5}},
        {"without drag it keeps its speed", 10, 0, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto channel = looseChannel([&c](Record& r) {
            // A birth on every update makes the births a log of the radius, one entry a step.
            r.burstPeriod = 0;
            r.radiusSpeed = c.radiusSpeed;
            r.radiusDrag = c.radiusDrag;
        });
        // From 1, because looseChannel's own update has made birth 0.
        for (std::size_t i = 1; i < c.radii.size(); ++i) {
            Clock::advance(StepMs);
            channel->update(1);
        }
        ASSERT_EQ(channel->emitedCount(), static_cast<std::int64_t>(c.radii.size()));
        for (std::size_t count = 0; count < c.radii.size(); ++count) {
            EXPECT_NEAR(birthAt(*channel, static_cast<std::int64_t>(count)).position.x, c.radii[count], 1e-3)
                << "birth " << count;
        }
    }
}

/// A world-space channel bursting on every update, its container moved by 10 points along X
/// between two updates a tenth of a second apart.
struct MovedBurst {
    std::vector<Birth> births;
    double from = 0;
    double to = 0;
};

TEST_F(WorldSpace, ABurstOfAMovingChannelSpreadsBackAlongItsPathOrTakesOnItsVelocity)
{
    const auto movedBurst = [this](std::uint32_t flags) {
        // Six updates of 40 births make 240, far below the 2000 slots, so the births read back
        // still hold their places.
        auto vfx = effect(R"("trail": {"flags": )" + std::to_string(Flags::NOTRELATIVETOPARENT | flags)
            + R"(, "burstPeriod": 0, "burstParticleCount": 40, "particleLifetime": 1, "maxParticles": 2000,
                "useEmitterVelocity": 0.5})");
        const auto& channel = *vfx->emitters().front();
        start(*vfx);
        for (int i = 0; i < 3; ++i) {
            tick(*vfx, StepMs);
        }
        MovedBurst moved;
        moved.from = 5;
        moved.to = 15;
        vfx->getPivotContainer()->setPosition({moved.from, 0, 0});
        tick(*vfx, StepMs);
        vfx->getPivotContainer()->setPosition({moved.to, 0, 0});
        // Counted after the move to 5 has been updated, so what follows is the one burst whose
        // path runs from 5 to 15.
        const auto before = channel.emitedCount();
        tick(*vfx, StepMs);
        for (auto count = before; count < channel.emitedCount(); ++count) {
            moved.births.push_back(birthAt(channel, count));
        }
        return moved;
    };

    const auto spread = movedBurst(Flags::TEMPORALDISTIBUTION);
    ASSERT_EQ(spread.births.size(), 40u);
    double least = spread.to;
    double most = spread.from;
    for (const auto& birth : spread.births) {
        EXPECT_GE(birth.position.x, spread.from - Exact);
        EXPECT_LE(birth.position.x, spread.to + Exact);
        EXPECT_EQ(birth.position.y, 0);
        least = std::min(least, birth.position.x);
        most = std::max(most, birth.position.x);
    }
    // The path is 10 long; more than 8 shows a spread without asking for births at its very ends.
    EXPECT_GT(most - least, 8) << "spread over the path";

    const auto carried = movedBurst(Flags::ADDEMITTERVELOCITY);
    ASSERT_EQ(carried.births.size(), 40u);
    for (const auto& birth : carried.births) {
        expectNear(birth.position, {carried.to, 0, 0});
        // 10 points in 0.1 s is 100 a second, and useEmitterVelocity 0.5 passes half of it on: 50
        // along X.
        expectNear(birth.velocity, {(carried.to - carried.from) / Step * 0.5, 0, 0});
    }
}

} // namespace
} // namespace quor::common
