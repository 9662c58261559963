/*
 * Checks when particle channels use one index buffer between them, and what becomes of that buffer
 * when a channel leaves or the GL context is replaced. Channels are set side by side, their
 * buffers are compared by address, and a pixel at each place proves that the buffer really draws.
 * Whether the context may be released is a static setting of the scene, so each test sets it
 * before making its channels.
 */
#include "ChannelOnGpu.h"

#include "engine/display/Bitmap.h"
#include "engine/scene/Surface.h"

namespace quor::common::testing {
namespace {

// Twice the 20 points a particle measures here, so no square reaches the sample point of its
// neighbour.
constexpr int Apart = 40;

class IndexBuffersOnGpu : public ChannelOnGpu {
protected:
    /// A channel of the capacity, one particle a 0.3 s, drawn at x points from the middle.
    std::shared_ptr<FastEmitter> channelAt(int x, int capacity)
    {
        // The offset sits on a node of its own, and the channel hangs beneath it.
        auto place = std::make_shared<scene::Node>();
        place->setParent(scene);
        place->setPosition({x, 0, 0});
        places.push_back(place);
        auto made = channel(
            [capacity](Record& r) {
                r.burstPeriod = 0.3;
                r.maxParticles = capacity;
                r.initialSize = r.maxSize = 20;
            },
            bitmapTexture(), nullptr, place);
        // The tests tell channels apart by capacity, so the one asked for must be the one in use.
        EXPECT_EQ(made->m_maxParticles(), capacity);
        return made;
    }

    bool drawnAt(const display::Bitmap& frame, int x) const { return level(frame, Middle + x, Middle) == 255; }

    // For comparing identity only: the pointer owns nothing, and it is null when the surface holds
    // no buffer.
    static const scene::IndexBuffer3D* indicesOf(const FastEmitter& channel)
    {
        return channel.surface()->indexBuffer().get();
    }

    // Detaching a channel leaves its node in the scene; the nodes are held here until the fixture
    // goes.
    std::vector<std::shared_ptr<scene::Node>> places;
};

TEST_F(IndexBuffersOnGpu, ChannelsOfOneCapacityShareAnIndexBufferOnlyWhereTheContextIsKept)
{
    for (const bool releasable : {true, false}) {
        SCOPED_TRACE(releasable ? "a context that may be released" : "a context that is kept");
        scene::Scene::setContextReleasable(releasable);
        const auto left = channelAt(-Apart, 32);
        const auto middle = channelAt(0, 32);
        const auto right = channelAt(Apart, 16);
        const auto frame = frameAfter();
        EXPECT_TRUE(drawnAt(*frame, -Apart));
        EXPECT_TRUE(drawnAt(*frame, 0));
        EXPECT_TRUE(drawnAt(*frame, Apart));
        ASSERT_NE(indicesOf(*left), nullptr);
        // Left and middle both have a capacity of 32, so they share exactly when the context is
        // kept.
        EXPECT_EQ(indicesOf(*left) == indicesOf(*middle), !releasable);
        EXPECT_NE(indicesOf(*left), indicesOf(*right)) << "another capacity, other indices";
        for (const auto& channel : {left, middle, right}) {
            channel->setParent(nullptr);
        }
    }
}

TEST_F(IndexBuffersOnGpu, ASharedIndexBufferOutlivesAChannelThatLetsItGoAndANewContextMakesItAnew)
{
    scene::Scene::setContextReleasable(false);
    const auto leaving = channelAt(-Apart, 32);
    const auto staying = channelAt(0, 32);
    frameAfter();
    // Holding this reference keeps the old buffer's address from being used again, so the later
    // comparison with the new buffer can be trusted to tell them apart.
    const auto shared = staying->surface()->indexBuffer();
    ASSERT_NE(shared, nullptr);
    ASSERT_EQ(indicesOf(*leaving), shared.get());

    // Leaving the scene makes the channel drop its buffer at once, without waiting for a frame.
    leaving->setParent(nullptr);
    EXPECT_EQ(leaving->surface()->indexBuffer(), nullptr);
    auto frame = frameAfter(100);
    EXPECT_FALSE(drawnAt(*frame, -Apart));
    EXPECT_TRUE(drawnAt(*frame, 0)) << "the buffer it let go still draws the other";
    EXPECT_TRUE(shared->valid());
    // Made after the other one left, it must still find the buffer that the staying channel uses.
    const auto joining = channelAt(Apart, 32);
    frame = frameAfter(100);
    EXPECT_EQ(indicesOf(*joining), shared.get());
    EXPECT_TRUE(drawnAt(*frame, Apart));

    // The context is replaced first and the engine told afterwards. Only the second frame after
    // that is examined.
    ASSERT_TRUE(gl->recreate());
    engine->contextRestored();
    frameAfter(100);
    frame = frameAfter(100);
    EXPECT_TRUE(drawnAt(*frame, 0));
    EXPECT_TRUE(drawnAt(*frame, Apart));
    ASSERT_NE(indicesOf(*staying), nullptr);
    EXPECT_NE(indicesOf(*staying), shared.get()) << "the old context's buffer is forgotten";
    EXPECT_TRUE(staying->surface()->indexBuffer()->valid());
    EXPECT_EQ(indicesOf(*staying), indicesOf(*joining)) << "and the new one shared again";
}

} // namespace
} // namespace quor::common::testing
