/*
 * Checks the angle and spin that particles flagged to face their direction get at birth, read
 * straight from the vertex floats. Three tests feed a bare channel die-bursts with velocities of
 * their choice; the other two build a whole effect and tick it, so that the channel's own turn and
 * the camera take part. A slow particle copies the turn of the one born before it, so the order of
 * the bursts inside a test matters.
 */
#include "EffectScene.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace quor::common {
namespace {

using Orientation = testing::EffectScene;
using Record = ParticleInteractivePart;
using Flags = ParticleFlags;

constexpr double Pi = std::numbers::pi;
constexpr int Stride = FastEmitter::FloatsPerParticle;
constexpr double InitialAngle = 0.3;
constexpr double Exact = 1e-5;

struct Turn {
    double angle = 0;
    double spin = 0;
};

// The count is a birth number starting at 0, not a slot. Births wrap round the ring, so with a
// ring of 64 number 65 is read from slot 1, and an old number gives whichever particle has since
// taken its slot. Only the particle's first vertex is read.
Turn turnOf(const FastEmitter& channel, std::int64_t count)
{
    const float* at = channel.vertices()->data() + (count % channel.m_maxParticles()) * Stride;
    return {at[5], at[6]};
}

/// A channel that only gives birth by die-bursts, each particle taking the die-burst's velocity.
std::shared_ptr<FastEmitter> orientedChannel(const std::function<void(Record&)>& setUp = [](Record&) {})
{
    // The caller's changes go in before initialize() and initPIP(), so the channel is set up from
    // the finished record.
    auto record = std::make_shared<Record>();
    record->flags = Flags::ORIENTPARTICLETODIRECTION;
    record->initialAngle = InitialAngle;
    record->rotSpeed = 2;
    record->useEmitterVelocity = 1;
    record->maxParticles = 64;
    record->particleLifetime = 100;
    setUp(*record);
    record->initialize();
    auto channel = std::make_shared<FastEmitter>();
    channel->initPIP(record);
    return channel;
}

// The count already includes the new particle when it is read, hence the minus one.
Turn bornMoving(FastEmitter& channel, const scene::Vec3& velocity)
{
    channel.burstParticles(scene::Vec3(0.0), velocity);
    return turnOf(channel, channel.emitedCount() - 1);
}

// The expected angle is the initial one less the clockwise turn from up: (5, 0, 0) gives 0.3 -
// 1.5708 = -1.2708. Depth plays no part, so (0, 2, 9) still counts as up. The numbers are compared
// without wrapping, so straight down must come out as minus pi, not plus pi.
TEST_F(Orientation, AParticleTurnsToItsOnScreenDirection)
{
    frame();
    struct Case {
        const char* what;
        scene::Vec3 velocity;
        double angle;
    };
    // Angles count counter-clockwise from a particle heading up the screen.
    const Case cases[] = {
        {"up", {0, 5, 0}, InitialAngle},
        {"right", {5, 0, 0}, InitialAngle - Pi / 2},
        {"left", {-5, 0, 0}, InitialAngle + Pi / 2},
        {"down", {0, -5, 0}, InitialAngle - Pi},
        {"up and to the right", {3, 3, 0}, InitialAngle - Pi / 4},
        {"away from the camera, up", {0, 2, 9}, InitialAngle},
    };
    // One channel serves all the cases. That works because each velocity is fast enough to get a
    // turn of its own instead of repeating the last one.
    const auto channel = orientedChannel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto turn = bornMoving(*channel, c.velocity);
        EXPECT_NEAR(turn.angle, c.angle, Exact);
        EXPECT_FLOAT_EQ(turn.spin, 2) << "the record's spin";
    }
}

TEST_F(Orientation, ARandomSpinFollowsTheSidewaysShareOfTheDirection)
{
    frame();
    const auto channel = orientedChannel([](Record& r) { r.flags |= Flags::RANDOMROTATIONDELTA; });
    // The rightward spin is measured first and is the yardstick for the rest: (3, 3, 0) has a
    // sideways share of 3 / 4.243 = 0.707 and must get that part of it.
    const double right = bornMoving(*channel, {5, 0, 0}).spin;
    EXPECT_GT(right, 0);
    EXPECT_NEAR(bornMoving(*channel, {-5, 0, 0}).spin, -right, Exact);
    EXPECT_NEAR(bornMoving(*channel, {0, 5, 0}).spin, 0, Exact);
    EXPECT_NEAR(bornMoving(*channel, {3, 3, 0}).spin, right / std::sqrt(2.0), Exact);
}

TEST_F(Orientation, ASlowParticleRepeatsTheTurnOfTheOneBornBeforeIt)
{
    frame();
    const auto channel = orientedChannel([](Record& r) { r.flags |= Flags::RANDOMROTATIONDELTA; });
    const auto first = bornMoving(*channel, {0.005, 0, 0});
    EXPECT_EQ(first.angle, 0) << "nothing was born before it";
    EXPECT_EQ(first.spin, 0);
    const auto moving = bornMoving(*channel, {-4, 0, 0});
    // These speeds are at most 0.01 and count as slow, while 0.02 below does not. The turns are
    // compared exactly because a repeat is a copy, and each repeat also becomes the source for the
    // next one.
    for (const scene::Vec3& slow : {scene::Vec3(0.01, 0, 0), scene::Vec3(0, 0, 0), scene::Vec3(0, -0.007, 0.007)}) {
        const auto repeated = bornMoving(*channel, slow);
        EXPECT_EQ(repeated.angle, moving.angle);
        EXPECT_EQ(repeated.spin, moving.spin);
    }
    EXPECT_NEAR(bornMoving(*channel, {0, 0.02, 0}).angle, InitialAngle, Exact) << "just fast enough";
}

TEST_F(Orientation, ATurnedChannelsParticlesPointWhereTheyGoOnScreenInEitherSpace)
{
    // A channel turned a quarter about Z sends its +X up the screen.
    for (const std::uint32_t space : {0u, Flags::NOTRELATIVETOPARENT}) {
        SCOPED_TRACE(space != 0 ? "world space" : "channel space");
        auto vfx = effect(R"("turned": {"flags": )" + std::to_string(Flags::ORIENTPARTICLETODIRECTION | space)
            + R"(, "roll": 1.5707963267948966, "initialAngle": 0.3, "minVelocity": 5, "burstPeriod": 10,
            "particleLifetime": 10})");
        const auto& channel = *vfx->emitters().front();
        start(*vfx);
        ASSERT_EQ(channel.emitedCount(), 1);
        EXPECT_NEAR(turnOf(channel, 0).angle, InitialAngle, Exact);
    }
}

TEST_F(Orientation, TheFirstBurstOnTheInterfacePathSeesTheCameraThatDrawsIt)
{
    // A wide viewport gives the clip space a different scale across than up.
    scene->camera().setViewport({0, 0, 64, 32});
    auto vfx = effect(R"("streaks": {"flags": 2, "initialAngle": 0.3, "minVelocity": 5,
        "minDispersionAngle": 0.7853981633974483, "burstPeriod": 0.1, "particleLifetime": 10})");
    const auto& channel = *vfx->emitters().front();
    start(*vfx);
    // The burst clock runs on the previous update's time: the start's is 0.
    tick(*vfx, 101);
    tick(*vfx, 101);
    ASSERT_EQ(channel.emitedCount(), 2);
    const auto& projection = scene->camera().projection();
    // The dispersion angle gives equal parts across and up, so only the two projection scales
    // decide the turn. If the scale across were half the scale up, this would be 0.3 - atan2(2, 1)
    // = -0.807. With equal scales it would be a plain eighth of a turn, and the test could not
    // tell whether the projection was used.
    const double expected = InitialAngle - std::atan2(1 / projection[0][0], 1 / projection[1][1]);
    EXPECT_NEAR(turnOf(channel, 0).angle, expected, Exact) << "before the channel was drawn";
    EXPECT_NEAR(turnOf(channel, 1).angle, expected, Exact);
}

} // namespace
} // namespace quor::common
