/*
 * Drives the display engine one frame at a time on a GL context and checks what it drew, how
 * often, and what its job queue did. Drawing tests put objects under the fixture's root, call
 * frame() and then read pixels back or compare counters such as drawCalls() and framesDrawn().
 * Quads take their colour as 0xRRGGBB, while bitmaps, pixel reads and the constants below are
 * 0xRRGGBBAA, so the two forms must not be mixed.
 */
#include "EngineFixture.h"

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderHook.h"
#include "engine/display/RootTexture.h"
#include "engine/gpu/Gl.h"

#include <chrono>
#include <thread>

namespace quor::display::testing {
namespace {

constexpr std::uint32_t Black = 0x000000ff;
constexpr std::uint32_t Red = 0xff0000ff;
constexpr std::uint32_t Green = 0x00ff00ff;

using Engine = EngineFixture;

/// A job that spends real time on each step and counts them.
class SlowJob : public Job {
public:
    SlowJob(double stepMs, int steps) : _stepMs(stepMs), _left(steps) { }
    // Spins instead of sleeping, so that a step uses up its time within the call. Returns true
    // once the job is done: with 10 steps, the tenth call brings _left to 0.
    bool step() override
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(_stepMs);
        while (std::chrono::steady_clock::now() < until) { }
        ++taken;
        return --_left <= 0;
    }
    int taken = 0;

private:
    double _stepMs;
    int _left;
};

TEST_F(Engine, TheJobQueueStaysWithinItsBudgetAndSaysWhenItIsEmpty)
{
    auto job = std::make_shared<SlowJob>(2, 10);
    int empties = 0;
    engine->jobs().onEmpty.add([&] { ++empties; });
    engine->jobs().add(job);
    frame();
    // 2 ms steps in a 5 ms budget: at most three, at least one.
    EXPECT_GE(job->taken, 1);
    // Steps start at about 0, 2 and 4 ms; a fourth would start at 6 ms, past the budget.
    EXPECT_LE(job->taken, 3);
    EXPECT_EQ(empties, 0);

    // A budget of 0 still runs one step a frame, so a job can't stall for good.
    engine->jobs().setBudgetMs(0);
    const int before = job->taken;
    frame();
    EXPECT_EQ(job->taken, before + 1);

    engine->jobs().setBudgetMs(JobQueue::MaxBudgetMs);
    while (!engine->jobs().empty()) {
        frame();
    }
    EXPECT_EQ(job->taken, 10);
    EXPECT_EQ(empties, 1);
    // The event comes for each frame that ends with an empty queue, not just when it becomes
    // empty: one from the frame that finished the job, two from these idle frames.
    frame();
    frame();
    EXPECT_EQ(empties, 3);

    engine->jobs().setBudgetMs(-4);
    EXPECT_EQ(engine->jobs().budgetMs(), 0);
    engine->jobs().setBudgetMs(100);
    EXPECT_EQ(engine->jobs().budgetMs(), JobQueue::MaxBudgetMs);
}

TEST_F(Engine, AJobThatThrowsIsDroppedAndTheNextRuns)
{
    engine->jobs().setBudgetMs(0);
    bool secondRan = false;
    engine->jobs().add([]() -> bool { throw std::runtime_error("broken job"); });
    engine->jobs().add([&] { return secondRan = true; });
    frame();
    frame();
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(engine->jobs().empty());
}

TEST_F(Engine, AFrameInWhichNothingChangedIsNotDrawn)
{
    auto q = create<Quad>(10, 10, 0xff0000);
    root->addChild(q);
    frame();
    EXPECT_EQ(engine->drawCalls(), 1);
    const auto drawn = engine->framesDrawn();

    // advance() tells whether anything needs drawing, and renderIfChanged() whether it drew. A
    // skipped frame reports 0 draw calls instead of keeping the last count.
    EXPECT_FALSE(engine->advance(16));
    EXPECT_FALSE(engine->renderIfChanged());
    EXPECT_EQ(engine->drawCalls(), 0);
    EXPECT_EQ(engine->framesDrawn(), drawn);

    q->setX(5);
    EXPECT_TRUE(engine->advance(16));
    EXPECT_TRUE(engine->renderIfChanged());
    EXPECT_EQ(engine->drawCalls(), 1);
}

TEST_F(Engine, TheRenderHookFindsTheBatchFlushedAndMayChangeAnyGlState)
{
    root->addChild(create<Quad>(10, 10, 0xff0000));
    std::uint32_t seenInHook = 0;
    ForeignDraw seen;
    auto hook = create<RenderHook>([&](const ForeignDraw& draw) {
        seen = draw;
        // Reads red only if the quad added before the hook has already been sent to GL.
        seenInHook = gl->pixel(5, 5);
        // Foreign drawing leaves its own state behind.
        glUseProgram(0);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glViewport(0, 0, 1, 1);
    });
    hook->setPosition(20, 30);
    root->addChild(hook);
    auto after = create<Quad>(10, 10, 0x00ff00);
    after->setPosition(40, 40);
    after->setAlpha(0.5);
    root->addChild(after);
    frame();
    EXPECT_TRUE(near(seenInHook, Red));
    EXPECT_EQ(seen.matrix.tx, 20);
    EXPECT_EQ(seen.matrix.ty, 30);
    EXPECT_EQ(seen.viewport, (gpu::PixelRect{0, 0, Side, Side}));
    // Green at half alpha over black gives 255 * 0.5, about 0x80. With the viewport left at 1 by 1
    // nothing would reach this pixel, so the engine has to set its own state again after the hook.
    EXPECT_TRUE(near(pixel(45, 45), 0x008000ff));
    EXPECT_EQ(engine->drawCalls(), 2);
}

TEST_F(Engine, AnObjectDrawsIntoABitmapOverWhatItHolds)
{
    auto picture = create<Sprite>();
    auto q = create<Quad>(4, 2, 0xff0000);
    q->setPosition(100, 100);
    picture->addChild(q);
    auto half = create<Quad>(2, 2, 0x00ff00);
    half->setAlpha(0.5);
    half->setPosition(102, 100);
    picture->addChild(half);

    // The bitmap is cut to the picture's bounds, x 100 to 104 and y 100 to 102, so its pixel (0,
    // 0) is the picture's (100, 100).
    auto bitmap = engine->toBitmap(*picture);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width(), 4);
    EXPECT_EQ(bitmap->height(), 2);
    EXPECT_TRUE(near(bitmap->pixel(0, 0), Red));
    EXPECT_TRUE(near(bitmap->pixel(3, 1), 0x808000ff));

    Bitmap into(8, 8, 0x0000ffff);
    Matrix shift;
    // Moves the picture's corner from (100, 100) to (0, 4), so it covers rows 4 and 5, and the
    // blue of rows 0 and 6 must survive.
    shift.tx = -100;
    shift.ty = -96;
    ASSERT_TRUE(engine->drawToBitmap(*picture, into, shift));
    EXPECT_TRUE(near(into.pixel(0, 0), 0x0000ffff));
    EXPECT_TRUE(near(into.pixel(0, 4), Red));
    EXPECT_TRUE(near(into.pixel(3, 5), 0x808000ff));
    EXPECT_TRUE(near(into.pixel(0, 6), 0x0000ffff));
}

TEST_F(Engine, AfterALostContextTexturesComeBackFromTheirBitmapsOrTheirOwners)
{
    auto kept = RootTexture::fromBitmap(std::make_shared<Bitmap>(2, 2, 0xff0000ff), {TextureFlag::KeepBitmap});
    auto owned = RootTexture::fromBitmap(std::make_shared<Bitmap>(2, 2, 0x00ff00ff));
    int reuploads = 0;
    owned->setReuploadCallback([&reuploads](RootTexture& texture) {
        ++reuploads;
        texture.upload(Bitmap(2, 2, 0x00ff00ff));
    });
    // Has neither a kept bitmap nor a callback, so after the loss nothing can refill it and its
    // place stays black.
    auto forgotten = RootTexture::fromBitmap(std::make_shared<Bitmap>(2, 2, 0xffffffff));
    const std::shared_ptr<RootTexture> textures[] = {kept, owned, forgotten};
    for (int i = 0; i < 3; ++i) {
        auto image = create<Image>(textures[i]);
        image->setScale(8);
        image->setX(i * 20);
        root->addChild(image);
    }
    frame();
    EXPECT_TRUE(near(pixel(24, 8), Green));
    EXPECT_TRUE(near(pixel(44, 8), 0xffffffff));

    ASSERT_TRUE(gl->recreate());
    engine->contextRestored();
    frame();
    EXPECT_EQ(reuploads, 1);
    EXPECT_TRUE(near(pixel(4, 8), Red));
    EXPECT_TRUE(near(pixel(24, 8), Green));
    EXPECT_TRUE(near(pixel(44, 8), Black));
    EXPECT_TRUE(kept->bitmap());
    EXPECT_FALSE(owned->bitmap());
}

TEST_F(Engine, TheRootIsMadeOnlyOnceTheContextExists)
{
    int made = 0;
    Engine2D::Options options;
    options.rootFactory = [&made] {
        ++made;
        return create<Sprite>();
    };
    auto second = create<Engine2D>(options);
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(second->root());
    second->contextCreated(Side, Side);
    // A second report of the context must not build a second root.
    second->contextCreated(Side, Side);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(second->root()->parent(), second->stage());
    second->dispose();
}

} // namespace
} // namespace quor::display::testing
