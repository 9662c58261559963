/*
 * Checks how many particles a channel makes in each burst, where they start, and what carries over
 * to the next burst. Some tests call updateBurst() or addBurst() directly on a channel, so no
 * clock is involved; others play a whole effect through start() and tick(). Results are read from
 * the channel's counters and from the raw vertex floats, in which each particle slot takes Stride
 * floats.
 */
#include "EffectScene.h"

#include <cmath>
#include <numbers>

namespace quor::common {
namespace {

using Bursts = testing::EffectScene;
using Flags = ParticleFlags;

constexpr double Pi = std::numbers::pi;
constexpr int Stride = FastEmitter::FloatsPerParticle;

std::shared_ptr<FastEmitter> channelOf(const std::string& fields)
{
    // The record is filled and initialized before the channel gets it, because initPIP() works out
    // the channel's capacity from its fields.
    auto made = std::make_shared<ParticleInteractivePart>();
    made->assignFromJson(serial::Json::parse("{" + fields + "}"));
    made->initialize();
    auto channel = std::make_shared<FastEmitter>();
    channel->initPIP(made);
    return channel;
}

// The first three floats of a slot's first vertex are the particle's start position.
scene::Vec3 startOf(const FastEmitter& channel, int slot)
{
    const float* at = channel.vertices()->data() + slot * Stride;
    return {at[0], at[1], at[2]};
}

TEST_F(Bursts, AFractionOfAParticleIsCarriedToTheNextBurst)
{
    const auto channel = channelOf(R"("burstParticleCount": 0.4, "burstPeriod": 0.1, "particleLifetime": 10,
        "maxParticles": 100)");
    std::vector<std::int64_t> born;
    for (int burst = 0; burst < 5; ++burst) {
        const auto before = channel->emitedCount();
        channel->updateBurst();
        born.push_back(channel->emitedCount() - before);
    }
    // The sum runs 0.4, 0.8, 1.2, where one particle is born and 0.2 stays, then 0.6, then 1.0 for
    // the second birth.
    EXPECT_EQ(born, (std::vector<std::int64_t>{0, 0, 1, 0, 1}));
    // Each updateBurst() adds a period of 0.1 although no time passes, so five calls leave 0.5.
    // The sum is not exact in binary, hence the tolerance.
    EXPECT_NEAR(channel->m_timeToNextBurst(), 0.5, 1e-12);
}

TEST_F(Bursts, ABurstIsCutToTheFreeSlotsAndOnlyItsFractionCarries)
{
    const auto channel = channelOf(R"("burstParticleCount": 10.5, "maxParticles": 16)");
    // Leaves 3 of the 16 slots free. The burst of 10.5 then makes 3 particles, and the 7 whole
    // ones that did not fit are lost rather than owed.
    channel->addBurst(13, 0);
    channel->updateBurst();
    EXPECT_EQ(channel->emitedCount(), 16);
    EXPECT_DOUBLE_EQ(channel->m_BurstParticleCountRemainder(), 0.5);
    channel->addBurst(5, 0);
    EXPECT_EQ(channel->emitedCount(), 16) << "a full ring overwrites no live particle";
}

TEST_F(Bursts, EvenArcsFollowThePhaseOfEachBurstAndOfEachParticleInIt)
{
    const std::string even = R"("flags": 16384, "arcAngle": 6.283185307179586, "minRadius": 1, "maxParticles": 16)";
    struct Case {
        const char* what;
        std::string fields;
        std::vector<int> bursts;
        std::vector<double> arcs;
    };
    // In the first case the phase grows by 1/4 with each burst: 0, 0.25, 0.5, 0.75, 1, and then
    // 1.25 less a whole turn, which is 0.25 again. In the second, particle i of the 4 stands at
    // i/4 of the turn.
    const Case cases[] = {
        {"one a burst, a quarter turn on each; a phase of exactly 1 is kept", even + R"(, "dispersionInc": 4)",
            {1, 1, 1, 1, 1, 1}, {0, Pi / 2, Pi, 3 * Pi / 2, 2 * Pi, Pi / 2}},
        {"four in one burst share the turn", even, {4}, {0, Pi / 2, Pi, 3 * Pi / 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto channel = channelOf(c.fields);
        for (const int count : c.bursts) {
            channel->addBurst(count, 0);
        }
        for (std::size_t slot = 0; slot < c.arcs.size(); ++slot) {
            const auto at = startOf(*channel, static_cast<int>(slot));
            // With a radius of 1 the arc lies in the x-z plane, so cosine and sine are the
            // coordinates themselves.
            EXPECT_NEAR(at.x, std::cos(c.arcs[slot]), 1e-6) << "slot " << slot;
            EXPECT_NEAR(at.z, std::sin(c.arcs[slot]), 1e-6) << "slot " << slot;
            EXPECT_NEAR(at.y, 0, 1e-6);
        }
        channel->dispose();
    }
}

TEST_F(Bursts, AReplayingChannelRepeatsItsFirstFlightsUnlessASlotNeverGotASize)
{
    const std::string random = R"("flags": 4097, "diffRadius": 5, "arcAngle": 6.28, "minVelocity": 1,
        "particleLifetime": 0.1, "burstParticleCount": 16, "maxParticles": 16)";
    struct Case {
        const char* what;
        std::string fields;
        bool replays;
    };
    // The size doubles as the mark of a used slot. With a largest size of 0 the mark stays 0, so
    // the second birth draws new random values instead of repeating the first.
    const Case cases[] = {
        {"a size marks a used slot", random, true},
        {"a largest size of 0 looks unused", random + R"(, "maxSize": 0)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto vfx = effect("\"drops\": {" + c.fields + "}");
        const auto& channel = *vfx->emitters().front();
        start(*vfx);
        ASSERT_EQ(channel.emitedCount(), 16);
        // Copied, because the second flight is written into the same slots of the same array.
        const std::vector<float> first = *channel.vertices();
        // 200 ms outlasts the life of 0.1 s, so all 16 have expired and their slots are free for
        // the next tick's burst.
        tick(*vfx, 200);
        ASSERT_EQ(channel.startedCount(), 16);
        tick(*vfx, 200);
        ASSERT_EQ(channel.emitedCount(), 32);
        const auto& again = *channel.vertices();
        EXPECT_NE(again[10], first[10]) << "born anew";
        EXPECT_EQ(again[0] == first[0] && again[2] == first[2], c.replays);
        // The last slot is compared as well, to show that the whole ring replays and not just its
        // start.
        EXPECT_EQ(again[15 * Stride + 7] == first[15 * Stride + 7], c.replays);
    }
}

TEST_F(Bursts, AChannelAddingItsOwnVelocityUsesUpTheBurstDueAtItsStart)
{
    auto vfx = effect(R"("moving": {"flags": 16777216, "burstPeriod": 0.5, "burstParticleCount": 3,
        "particleLifetime": 10})");
    const auto& channel = *vfx->emitters().front();
    start(*vfx);
    EXPECT_EQ(channel.emitedCount(), 0);
    // The burst due at time 0 made nothing but still moved the next one on by a full period.
    EXPECT_DOUBLE_EQ(channel.m_timeToNextBurst(), 0.5);
    for (int i = 0; i < 4; ++i) {
        tick(*vfx, 100);
    }
    // At 400 ms the burst at 500 ms is still ahead. By 800 ms it has come, and the one after it,
    // at 1000 ms, has not.
    EXPECT_EQ(channel.emitedCount(), 0);
    for (int i = 0; i < 4; ++i) {
        tick(*vfx, 100);
    }
    EXPECT_EQ(channel.emitedCount(), 3);
}

TEST_F(Bursts, ADieBurstIntoAPausedOrWaitingTargetStillMakesParticles)
{
    const auto target = channelOf(R"("burstParticleCount": 2, "useEmitterVelocity": 0.5)");
    target->pauseParticleBurst = FastEmitter::PAUSE_ON;
    // The pause holds back the channel's own timed bursts, not one asked for here. The start
    // velocity becomes 4 * 0.5 = 2.
    target->burstParticles({1, 2, 3}, {4, 0, 0});
    ASSERT_EQ(target->emitedCount(), 2);
    const float* slot = target->vertices()->data();
    EXPECT_FLOAT_EQ(slot[0], 1);
    EXPECT_FLOAT_EQ(slot[1], 2);
    EXPECT_FLOAT_EQ(slot[7], 2) << "the dying particle's velocity times the target's share";
    target->addBurst(1, 0);
    EXPECT_FLOAT_EQ(target->vertices()->data()[2 * Stride], 0) << "the offset was for the die-burst only";
}

} // namespace
} // namespace quor::common
