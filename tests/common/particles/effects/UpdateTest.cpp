/*
 * Checks what the passing of time does to a channel: when bursts fall due, when it shows, loops or
 * leaves, when its particles retire, and which bursts their deaths give to other channels. The
 * tests build an effect, start it, then move the manual clock in chosen steps and read counters
 * and vertex floats after each. Starting comes first because a waiting channel has a negative
 * start time and gives birth to nothing. Time reaches the effect through tick(), except where one
 * test hangs it under the scene and runs whole frames.
 */
#include "EffectScene.h"

#include <cmath>
#include <numbers>

namespace quor::common {
namespace {

using Updates = testing::EffectScene;

constexpr int Stride = FastEmitter::FloatsPerParticle;
/// A tenth of a second and a little: every update then finds a burst due.
constexpr double Step = 101;

// In seconds, and meaningful only once the channel has started: while it waits, the start time is
// negative.
double ageOf(const FastEmitter& channel)
{
    return channel.m_currentTime() - channel.m_startTime();
}

TEST_F(Updates, BurstsHeldBackByAPauseComeOnePerUpdateOncePlayed)
{
    auto vfx = effect(R"("steady": {"burstPeriod": 0.1, "particleLifetime": 100, "maxParticles": 200})");
    const auto& channel = *vfx->emitters().front();
    start(*vfx);
    vfx->pause(true);
    const auto paused = channel.emitedCount();
    // Three seconds pass here, so some 30 bursts of 0.1 s each are owed when play resumes. They
    // are paid back one per update, not all at once, which is why the 21st update still gives one
    // and the 40th gives none.
    for (int i = 0; i < 30; ++i) {
        tick(*vfx, 100);
    }
    EXPECT_EQ(channel.emitedCount(), paused);
    vfx->play();
    std::vector<std::int64_t> born;
    for (int i = 0; i < 40; ++i) {
        const auto before = channel.emitedCount();
        tick(*vfx, 1);
        born.push_back(channel.emitedCount() - before);
    }
    EXPECT_EQ(born.front(), 1);
    EXPECT_EQ(born[20], 1) << "still overdue";
    EXPECT_EQ(born.back(), 0) << "the burst clock is ahead again";
    for (const auto each : born) {
        EXPECT_LE(each, 1);
    }
}

TEST_F(Updates, ASoftKillLetsTheParticlesDieThenLeavesUnlessPlayedBeforeThat)
{
    for (const bool playAgain : {false, true}) {
        SCOPED_TRACE(playAgain ? "played again" : "left to end");
        auto vfx = effect(R"("steady": {"burstPeriod": 0.1, "particleLifetime": 0.5})");
        const auto& channel = *vfx->emitters().front();
        start(*vfx);
        tick(*vfx, Step);
        // A kill without an argument is the soft one: births stop at once, but the channel stays
        // attached while its particles live.
        vfx->kill();
        const auto killed = channel.emitedCount();
        tick(*vfx, Step);
        EXPECT_EQ(channel.emitedCount(), killed);
        EXPECT_NE(channel.parent(), nullptr) << "particles still live";
        if (playAgain) {
            vfx->play();
        }
        // Eight steps make 0.808 s, longer than the 0.5 s lifetime, so whatever was born before
        // the kill is dead by the end of the loop.
        for (int i = 0; i < 8; ++i) {
            tick(*vfx, Step);
        }
        EXPECT_EQ(channel.parent() == nullptr, !playAgain);
        EXPECT_EQ(channel.emitedCount() > killed, playAgain);
    }
}

TEST_F(Updates, TheRecordsTimesShowHideAndEndTheChannel)
{
    struct Case {
        const char* what;
        std::string fields;
        double runSeconds;
        bool visible;
        bool attached;
        bool burstsAtTheEnd;
    };
    const Case cases[] = {
        {"before its start time nothing is born", R"("systemStartTime": 1)", 0.9, false, true, false},
        {"from its start time on it bursts", R"("systemStartTime": 1)", 1.05, true, true, true},
        {"an end with automatic removal hides and detaches", R"("systemEndTime": 2)", 2.1, false, false, false},
        {"a negative end never comes", R"("systemEndTime": -1)", 100, true, true, true},
        {"bursts stop after the end-burst time", R"("systemEndBurstTime": 0.5, "particleLifetime": 100)", 1, true, true,
            false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto vfx = effect("\"timed\": {\"burstPeriod\": 0.1, " + c.fields + "}");
        const auto& channel = *vfx->emitters().front();
        start(*vfx);
        // Stops up to a step short of the wanted time, and the tick below goes past it. For 0.9
        // and ages counted from 0, the loop ends at 0.808 and the last tick reaches 0.909, still
        // before the start time of 1. The longest case needs about 990 steps; the limit of 2000
        // ends the loop even if the channel's time stands still.
        for (int i = 0; i < 2000 && ageOf(channel) < c.runSeconds - Step / 1000; ++i) {
            tick(*vfx, Step);
        }
        // Read just before the last tick, so the final check tells whether that one update gave
        // birth, whatever came earlier.
        const auto before = channel.emitedCount();
        tick(*vfx, Step);
        EXPECT_EQ(channel.visible(), c.visible);
        EXPECT_EQ(channel.parent() != nullptr, c.attached);
        EXPECT_EQ(channel.emitedCount() > before, c.burstsAtTheEnd);
    }
}

TEST_F(Updates, ABurstWaitsForTheFirstUpdateAtTheStartTime)
{
    auto vfx = effect(R"("late": {"systemStartTime": 1, "burstPeriod": 10, "particleLifetime": 100})");
    const auto& channel = *vfx->emitters().front();
    start(*vfx);
    // Ends at the first birth. With ages in steps of 0.03 from 0, 0.99 is too early and 1.02 is
    // the first update at or after the start time, hence the upper bound of 1.03 below.
    for (int i = 0; i < 100 && channel.emitedCount() == 0; ++i) {
        tick(*vfx, 30);
    }
    ASSERT_EQ(channel.emitedCount(), 1);
    EXPECT_GE(ageOf(channel), 1);
    EXPECT_LT(ageOf(channel), 1.03);
}

TEST_F(Updates, ALoopingChannelStartsAgainAtItsEnd)
{
    auto vfx = effect(R"("looping": {"systemEndTime": 0.5, "flags2": 2, "systemPool": 2})");
    const auto& channel = *vfx->emitters().front();
    start(*vfx);
    const double firstStart = channel.m_startTime();
    // Five steps make 0.505 s, just past the end time of 0.5.
    for (int i = 0; i < 5; ++i) {
        tick(*vfx, Step);
    }
    EXPECT_LT(channel.m_startTime(), 0) << "waiting again";
    // Two ticks without any time start the channel again, as start() does, now at a later clock
    // time than before.
    tick(*vfx, 0);
    tick(*vfx, 0);
    EXPECT_GT(channel.m_startTime(), firstStart);
    EXPECT_NE(channel.parent(), nullptr) << "a pooled channel is not removed";
}

TEST_F(Updates, AfterALongPauseTheFirstUpdateRetiresEveryParticle)
{
    auto vfx = effect(R"("steady": {"burstPeriod": 0.1, "particleLifetime": 1})");
    const auto& channel = *vfx->emitters().front();
    start(*vfx);
    for (int i = 0; i < 5; ++i) {
        tick(*vfx, Step);
    }
    vfx->pause(true);
    ASSERT_GT(channel.liveCount(), 0);
    // The pause is still on during this tick: a paused channel gives no births but does retire its
    // particles, and a single update clears them all, not one at a time.
    tick(*vfx, 60'000);
    EXPECT_EQ(channel.liveCount(), 0);
}

/// Drops fall straight down from the origin at 10 points a second.
const std::string Drops = R"("drops": {"minVelocity": 10, "minDispersionAngle": -1.5707963267948966,
    "burstPeriod": 10, "burstParticleCount": 1, "particleLifetime": 10, "drag": 0.0001)";

TEST_F(Updates, AParticleThatReachesTheGroundEndsThere)
{
    // The shared text leaves its JSON object open, so each test adds the ground plane and closes
    // it. At 10 points a second the plane at -1 is reached after 0.1 s.
    auto vfx = effect(Drops + R"(, "flags2": 256, "collisionYPlane": -1})");
    const auto& channel = *vfx->emitters().front();
    start(*vfx);
    ASSERT_EQ(channel.emitedCount(), 1);
    tick(*vfx, 50);
    EXPECT_EQ(channel.liveCount(), 1) << "half way down";
    tick(*vfx, 100);
    // The particle is ended by moving its time back a whole lifetime: at a channel time of 0.15
    // with a lifetime of 10, the value stored is -9.85. The first and the fourth vertex must both
    // carry it.
    const double deadline = channel.m_currentTime() - channel.pIP()->particleLifetime;
    EXPECT_FLOAT_EQ((*channel.vertices())[10], static_cast<float>(deadline));
    EXPECT_FLOAT_EQ((*channel.vertices())[3 * FastEmitter::FloatsPerVertex + 10], static_cast<float>(deadline));
    EXPECT_EQ(channel.liveCount(), 1) << "retired once it is the oldest, at a later update";
    tick(*vfx, 10);
    EXPECT_EQ(channel.liveCount(), 0);
}

TEST_F(Updates, AParticleHittingTheGroundGivesItsTargetsABurstThereWithItsVelocityMirrored)
{
    auto vfx = effect(Drops + R"(, "flags2": 256, "collisionYPlane": -1},
        "splash": {"burstOnChannelDie": "drops", "useEmitterVelocity": 1, "systemEndBurstTime": -1,
            "maxParticles": 8})");
    const auto& splash = *vfx->emitters()[1];
    start(*vfx);
    // One step takes the drop to about -1.5, beyond the plane, yet the burst has to start on the
    // plane itself. The fall of -10 comes back as +10; the margin of 0.01 covers the slight drag.
    tick(*vfx, 150);
    ASSERT_EQ(splash.emitedCount(), 1);
    const float* born = splash.vertices()->data();
    EXPECT_FLOAT_EQ(born[1], -1) << "on the plane";
    EXPECT_NEAR(born[8], 10, 0.01) << "going up";
    EXPECT_NEAR(born[7], 0, 1e-4);
}

TEST_F(Updates, EveryParticleDyingOfAgeGivesEachTargetABurstWhereItsLifeEnds)
{
    auto vfx = effect(R"("sparks": {"minVelocity": 4, "burstPeriod": 0.5, "burstParticleCount": 3,
            "particleLifetime": 0.5, "arcAngle": 6.28},
        "embers": {"burstOnChannelDie": "sparks", "useEmitterVelocity": 1, "systemEndBurstTime": -1},
        "ash": {"burstOnChannelDie": "sparks", "useEmitterVelocity": 0, "systemEndBurstTime": -1})");
    const auto& sparks = *vfx->emitters()[0];
    const auto& embers = *vfx->emitters()[1];
    const auto& ash = *vfx->emitters()[2];
    start(*vfx);
    ASSERT_EQ(sparks.emitedCount(), 3);
    // One step past the 0.5 s lifetime, so all three sparks die in the same update and each target
    // gets one particle for each of them, in slot order.
    tick(*vfx, 600);
    EXPECT_EQ(sparks.liveCount(), 0);
    ASSERT_EQ(embers.emitedCount(), 3);
    ASSERT_EQ(ash.emitedCount(), 3);
    for (int i = 0; i < 3; ++i) {
        scene::Vec3 pos;
        scene::Vec3 vel;
        // Worked out for age 0.5, where the life ends, not for the 0.6 s that have passed. The
        // dead sparks' floats can still be read because no later birth has taken their slots.
        sparks.getParticlePosition(*sparks.vertices(), static_cast<std::size_t>(i) * Stride, 0.5, pos, vel);
        const float* ember = embers.vertices()->data() + i * Stride;
        EXPECT_FLOAT_EQ(ember[0], static_cast<float>(pos.x));
        EXPECT_FLOAT_EQ(ember[2], static_cast<float>(pos.z));
        EXPECT_NEAR(ember[7], vel.x, 1e-4);
        EXPECT_FLOAT_EQ(ash.vertices()->data()[i * Stride + 7], 0) << "no share of the velocity";
    }
}

TEST_F(Updates, AParticleHoldsStillForItsVelocityDelayThenMovesByTheDragModel)
{
    auto vfx = effect(R"("held": {"minVelocity": 2, "velocityDelay": 0.5, "drag": 1, "accel_Y": -3,
        "burstPeriod": 1})");
    const auto& channel = *vfx->emitters().front();
    start(*vfx);
    ASSERT_EQ(channel.emitedCount(), 1);
    scene::Vec3 pos;
    scene::Vec3 vel;
    // At exactly the end of the delay the particle has not moved, but it already reports its full
    // start velocity.
    channel.getParticlePosition(*channel.vertices(), 0, 0.5, pos, vel);
    EXPECT_EQ(pos, scene::Vec3(0.0));
    EXPECT_NEAR(vel.x, 2, 1e-12);
    // Far enough past the delay for the start velocity to have died away, which leaves only what
    // the acceleration gives.
    channel.getParticlePosition(*channel.vertices(), 0, 0.5 + FastEmitter::DRAG_E + 1, pos, vel);
    EXPECT_NEAR(vel.x, 0, 1e-7) << "at the terminal velocity";
    EXPECT_NEAR(vel.y, -3, 1e-7);
    EXPECT_NEAR(pos.x, 2 * 0.7434, 1e-3) << "the start velocity's share of the drag integral";
}

TEST_F(Updates, StopFreezesAnEffectOnTheInterfacePathButNotUnderTheScene)
{
    auto vfx = effect(R"("steady": {"burstPeriod": 0.1, "particleLifetime": 100})");
    const auto& channel = *vfx->emitters().front();
    start(*vfx);
    vfx->stop();
    const auto frozen = channel.emitedCount();
    for (int i = 0; i < 5; ++i) {
        tick(*vfx, Step);
    }
    EXPECT_EQ(channel.emitedCount(), frozen);

    // From here the scene's own update drives the effect. The stop flag holds back only the path
    // through render(), so births go on.
    vfx->setParent(scene);
    for (int i = 0; i < 10; ++i) {
        frame(Step);
    }
    EXPECT_GT(channel.emitedCount(), frozen) << "the scene updates it whatever the flag";
}

TEST_F(Updates, AfterAHardKillTheInterfacePathStillUpdatesTheChannels)
{
    auto vfx = effect(R"("steady": {"burstPeriod": 0.1, "particleLifetime": 100})");
    const auto& channel = *vfx->emitters().front();
    start(*vfx);
    // The hard kill detaches the channel and the pivot container at once, without waiting for
    // particles. It does not stop render() from updating the channel, so the two ticks below still
    // bring births.
    vfx->kill(false);
    EXPECT_EQ(channel.parent(), nullptr);
    EXPECT_EQ(vfx->getPivotContainer()->parent(), nullptr);
    const auto killed = channel.emitedCount();
    tick(*vfx, Step);
    tick(*vfx, Step);
    EXPECT_GT(channel.emitedCount(), killed);
}

} // namespace
} // namespace quor::common

namespace quor::common {
namespace {

TEST_F(Updates, AChannelWhoseTextureNeverArrivesKeepsItsWholeEffectWaitingQuietly)
{
    auto vfx = effect(R"("early": {"burstPeriod": 0.1}, "lost": {"textureUrl": "lost.png", "burstPeriod": 0.1})");
    const auto& early = *vfx->emitters()[0];
    const auto& lost = *vfx->emitters()[1];
    // A quarter of a second passes, enough for bursts at a period of 0.1 s. The first channel has
    // its shader and could run, but its start time stays negative because the other one is not
    // ready.
    for (int i = 0; i < 5; ++i) {
        tick(*vfx, 50);
    }
    EXPECT_EQ(lost.shader(), nullptr);
    EXPECT_TRUE(early.shader());
    EXPECT_LT(early.m_startTime(), 0);
    EXPECT_EQ(early.emitedCount(), 0);
    EXPECT_FALSE(vfx->hasLiveChannel()) << "nothing will show until the texture comes";
}

} // namespace
} // namespace quor::common
