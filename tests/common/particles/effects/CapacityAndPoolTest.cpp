/*
 * Checks how large a particle ring a record leads to, how vertex arrays are reused through
 * VertexArrayPool, and which part of a ring is drawn. initPIP() computes the capacity, may lower
 * limits in the record, and takes or creates an array; dispose() hands the array to the pool for a
 * later channel. The pool is shared by all channels, so tests that count or compare arrays clear
 * it first.
 */
#include "EffectScene.h"

#include <limits>

namespace quor::common {
namespace {

using Capacity = testing::EffectScene;

std::shared_ptr<ParticleInteractivePart> record(const std::string& fields)
{
    auto made = std::make_shared<ParticleInteractivePart>();
    made->assignFromJson(serial::Json::parse("{" + fields + "}"));
    made->initialize();
    return made;
}

// The record is shared, not copied: initPIP() may change its fields, and the tests read them back
// afterwards.
std::shared_ptr<FastEmitter> channelOf(std::shared_ptr<ParticleInteractivePart> from)
{
    auto channel = std::make_shared<FastEmitter>();
    channel->initPIP(std::move(from));
    return channel;
}

std::size_t slotsOf(const FastEmitter& channel)
{
    // A channel with no capacity has no array at all, which counts as 0 slots.
    return channel.vertices() ? channel.vertices()->size() / FastEmitter::FloatsPerParticle : 0;
}

TEST_F(Capacity, TheRingHoldsALifeOfBurstsWithinTheLimitsAndNoRecordCanOverflowIt)
{
    constexpr int Huge = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* what;
        std::string fields;
        int capacity;
        std::size_t slots;
        int poolAfter;
    };
    // A life needs lifetime / period * (count + range) particles: 2 / 0.1 * 7 = 140, stored in 144
    // slots, the next multiple of 16. A life of 4 / 0.05 * 10 = 800 fits twice into 2000, so the
    // pool drops from 4 to 2. With the default limit of 32, a life of 25 * 33 = 825 does not fit
    // once, and a pool of 3 drops to 0. A pool of 1 stays even when its life is cut short.
    const Case cases[] = {
        {"defaults: one burst per 1/33 s of a 2 s life, cut to 32", "", 32, 32, 1},
        {"140 a life, in steps of 16",
            R"("burstPeriod": 0.1, "burstParticleCount": 5, "burstParticleCountRange": 2, "maxParticles": 2000)", 140,
            144, 1},
        {"four pools of 800 are lowered to two", R"("particleLifetime": 4, "burstPeriod": 0.05,
            "burstParticleCount": 10, "maxParticles": 2000, "systemPool": 4)",
            2000, 2000, 2},
        {"a pool of 0 never emits", R"("systemPool": 3, "particleLifetime": 25)", 0, 0, 0},
        {"a pool as large as an int is clamped in reals",
            R"("maxParticles": 2000, "systemPool": )" + std::to_string(Huge), 2000, 2000, 30},
        {"lives and counts beyond any ring", R"("particleLifetime": 1e300, "burstParticleCount": 1e300)", 32, 32, 1},
        {"a life of 0", R"("particleLifetime": 0)", 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto channel = channelOf(record(c.fields));
        EXPECT_EQ(channel->m_maxParticles(), c.capacity);
        EXPECT_EQ(slotsOf(*channel), c.slots);
        EXPECT_EQ(channel->pIP()->systemPool, c.poolAfter);
        channel->dispose();
    }
}

TEST_F(Capacity, WritesTheLimitsItFindsBackIntoTheSharedRecord)
{
    const auto shared = record(R"("particleLifetime": 4, "burstPeriod": 0.05, "burstParticleCount": 10,
        "maxParticles": 5000, "systemPool": 4)");
    const auto first = channelOf(shared);
    EXPECT_EQ(shared->maxParticles, FastEmitter::MAXPARTICLES);
    EXPECT_EQ(shared->systemPool, 2);
    // The second channel sees the pool already lowered to 2 and so asks for 2 * 800 = 1600, while
    // the first asked for 3200 and was cut to the limit. Channels of one record can thus differ in
    // size, depending on which came first.
    const auto second = channelOf(shared);
    EXPECT_EQ(second->m_maxParticles(), 1600) << "800 a life in each of the two pools left";
}

TEST_F(Capacity, AChannelWithoutCapacityNeverBurstsNorDraws)
{
    auto vfx = effect(R"("nothing": {"systemPool": 0})");
    const auto& channel = *vfx->emitters().front();
    ASSERT_EQ(channel.m_maxParticles(), 0);
    start(*vfx);
    for (int i = 0; i < 10; ++i) {
        tick(*vfx, 100);
    }
    EXPECT_EQ(channel.emitedCount(), 0);
    // No array is created, so code that reads vertices() has to allow for null.
    EXPECT_EQ(channel.vertices(), nullptr);
    EXPECT_EQ(channel.drawCalls(), 0);
    EXPECT_FALSE(vfx->hasLiveChannel());
}

TEST_F(Capacity, APooledArrayIsTakenByChannelsItFitsWithinTwiceTheirSize)
{
    struct Case {
        int capacity;
        bool takesIt;
    };
    // Sizes are compared after rounding up to 16. A capacity of 20 needs 32 slots, and 48 is
    // within twice that, so it takes the array; 16 needs 16, and 48 is more than 32. The default
    // record asks for about 66 particles a life, so maxParticles alone sets each capacity.
    const Case cases[] = {{20, true}, {40, true}, {16, false}, {33, true}, {48, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capacity);
        // Arrays returned in the round before would otherwise be counted or taken here.
        VertexArrayPool::clear();
        const auto donor = channelOf(record(R"("maxParticles": 48)"));
        // Kept only to compare addresses, which tells the donor's array from a new one of equal
        // size.
        const float* donated = donor->vertices()->data();
        donor->dispose();
        ASSERT_EQ(VertexArrayPool::count(48 * FastEmitter::FloatsPerParticle), 1u);

        const auto taker = channelOf(record(R"("maxParticles": )" + std::to_string(c.capacity)));
        EXPECT_EQ(taker->m_maxParticles(), c.capacity);
        EXPECT_EQ(taker->vertices()->data() == donated, c.takesIt);
        EXPECT_EQ(VertexArrayPool::count(48 * FastEmitter::FloatsPerParticle), c.takesIt ? 0u : 1u);
        taker->dispose();
    }
}

TEST_F(Capacity, FullChannelsReplacedOverAndOverKeepOneSpareArray)
{
    // Arrays of the largest size must leave the pool again, or every replaced full effect leaks one.
    VertexArrayPool::clear();
    const auto full = R"("maxParticles": 2000, "burstParticleCount": 2000, "particleLifetime": 100)";
    // The pool counts arrays by their length in floats, not in slots.
    const std::size_t fullLength = std::size_t{FastEmitter::MAXPARTICLES} * FastEmitter::FloatsPerParticle;
    for (int round = 0; round < 3; ++round) {
        const auto channel = channelOf(record(full));
        ASSERT_EQ(channel->m_maxParticles(), FastEmitter::MAXPARTICLES);
        channel->dispose();
        // Each later round takes the spare array and gives it back, so the count stays at 1
        // instead of growing by one a round.
        EXPECT_EQ(VertexArrayPool::count(fullLength), 1u) << "round " << round;
    }
}

TEST_F(Capacity, SlotsOfATakenArrayCountAsNeverUsedWhereBirthsReadThatMark)
{
    struct Case {
        const char* what;
        std::string fields;
        bool marked;
    };
    // Replaying and pooled channels look at the mark when a particle is born, so a taken array
    // must have its marks cleared for them. The pooled one needs 16 * 2 = 32 slots, which is why
    // it fits the donor's array.
    const Case cases[] = {
        {"a plain channel keeps what the slots held", R"("maxParticles": 32)", false},
        {"a replaying channel", R"("maxParticles": 32, "flags": 1)", true},
        {"a pooled channel", R"("maxParticles": 16, "systemPool": 2)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VertexArrayPool::clear();
        const auto donor = channelOf(record(R"("maxParticles": 32)"));
        // Fills every slot, so that each holds a nonzero mark before the array goes to the pool.
        donor->addBurst(32, 0);
        donor->dispose();
        const auto taker = channelOf(record(c.fields));
        ASSERT_EQ(slotsOf(*taker), 32u);
        const auto& v = *taker->vertices();
        // Float 13 of a slot is the mark, with 0 for never used. The first and last slots are
        // checked to cover the whole array.
        EXPECT_EQ(v[13] == 0, c.marked);
        EXPECT_EQ(v[31 * FastEmitter::FloatsPerParticle + 13] == 0, c.marked);
        EXPECT_EQ(v[3], 1.0F) << "corners never change";
        taker->dispose();
    }
}

TEST_F(Capacity, ANewArrayHoldsNeverUsedSlotsWithTheirCorners)
{
    const auto channel = channelOf(record(R"("maxParticles": 16)"));
    const auto& v = *channel->vertices();
    const float corners[4][2] = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (int vertex = 0; vertex < 4; ++vertex) {
        // Looks at slot 15, the last of 16, so that an array filled only in part would be noticed.
        const float* at = v.data() + 15 * FastEmitter::FloatsPerParticle + vertex * FastEmitter::FloatsPerVertex;
        EXPECT_EQ(at[3], corners[vertex][0]);
        EXPECT_EQ(at[4], corners[vertex][1]);
        EXPECT_EQ(at[5], 1.0F);
        EXPECT_EQ(at[13], 0.0F);
        EXPECT_EQ(at[0], 0.0F);
    }
}

TEST_F(Capacity, TheDrawSendsTheLiveSlotsInOrderOrTheWholeRingWhenTheyWrap)
{
    struct Case {
        std::int64_t started;
        std::int64_t emited;
        int capacity;
        FastEmitter::DrawRange range;
    };
    // The range starts at six per slot and counts two per slot, as for a quad of two triangles
    // with six indices. Particles 3 to 10 of 32 give 3 * 6 = 18 and 7 * 2 = 14. Particles 40 to 70
    // run from slot 8 round to slot 6, so all 32 slots are sent, 64 triangles. Equal ends, as in
    // 32 to 64 or 0 to 0, also send the whole ring, and a capacity of 0 sends nothing.
    const Case cases[] = {
        {40, 70, 32, {0, 64}},
        {3, 10, 32, {18, 14}},
        {32, 64, 32, {0, 64}},
        {0, 0, 32, {0, 64}},
        {35, 40, 32, {18, 10}},
        {0, 5, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.started << ".." << c.emited << " of " << c.capacity);
        EXPECT_EQ(FastEmitter::drawRange(c.started, c.emited, c.capacity), c.range);
    }
}

} // namespace
} // namespace quor::common
