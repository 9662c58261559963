/*
 * Plays particle effects on a small stage and reads single pixels back, to pin down where a
 * display puts its effect, when it asks for frames and what remains after a lost context or
 * disposal. A test builds a display from JSON channels, hangs it under the root or, with
 * parentTopOf2d, under the scene, and runs frames before it looks at pixels, because a particle
 * must be born and drawn first.
 */
#include "EffectScene.h"

#include "engine/display/Redraw.h"
#include "engine/scene/Technique.h"

namespace quor::common {
namespace {

/// Big white particles that stay where they are born, at the effect's origin.
const std::string Still = R"("still": {"initialSize": 10, "maxSize": 10, "burstPeriod": 0.05, "particleLifetime": 100,
    "maxParticles": 16})";

struct Displays : testing::EffectScene {
    // A fresh effect name is taken on each call, because effects of one name share their channel
    // records and a second display would otherwise play with the first one's values. The display
    // is not on the stage yet: the test adds it to a parent.
    std::shared_ptr<VfxDisplay> display(double x, double y, const std::string& channels = Still)
    {
        auto shown = create<VfxDisplay>(Vfx::createVFXFromJsonObject(effectJson(uniqueName(), channels)));
        shown->setPosition(x, y);
        return shown;
    }

    static scene::Mat4 fullViewProjection(const scene::Scene& scene)
    {
        scene::Camera camera;
        camera.setPixelsPerPoint(1);
        camera.setViewport(scene.surfaceViewport());
        return camera.projection();
    }

    // Tells that something was drawn here, not what: a colour other than Black is enough.
    bool lit(int x, int y) const { return pixel(x, y) != Black; }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
};

TEST_F(Displays, TheViewportIsTheSurfaceMovedSoThatItsMiddleFallsOnTheDisplay)
{
    frame();
    const auto& painter = engine->painter();
    struct Case {
        double tx;
        double ty;
        gpu::PixelRect viewport;
    };
    // The surface is 64 by 64, so the offset is the display's place less 32 on each axis: (10, 20)
    // gives (-22, -12). The size stays whole, and the viewport may reach past the surface's edges.
    const Case cases[] = {
        {32, 32, {0, 0, 64, 64}},
        {10, 20, {-22, -12, 64, 64}},
        {64, 0, {32, -32, 64, 64}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VfxDisplay::effectViewport(painter, c.tx, c.ty), c.viewport);
    }
}

TEST_F(Displays, EachDisplayDrawsItsEffectAtItsOwnPlaceAndLeavesTheCameraOnTheWholeSurface)
{
    const auto left = display(16, 16);
    const auto right = display(48, 48);
    root->addChild(left);
    root->addChild(right);
    frames(4);
    EXPECT_TRUE(lit(16, 16));
    EXPECT_TRUE(lit(48, 48));
    // A particle 10 wide reaches 5 to each side, so these two points are clear of both displays.
    // (16, 48) would light up if y were mirrored, and (32, 32) if an effect kept to the middle of
    // the surface.
    EXPECT_FALSE(lit(16, 48));
    EXPECT_FALSE(lit(32, 32));
    EXPECT_EQ(scene->camera().viewport(), std::nullopt);
    EXPECT_EQ(scene->camera().projection(), fullViewProjection(*scene));
}

TEST_F(Displays, AnEffectDrawnIntoABitmapLandsAsOnTheScreenAtTheBitmapsDensity)
{
    // Raised 12 points above the display, at (16, 4) on the stage; the bitmap holds the stage at
    // two pixels a point, rows from the top.
    auto json = effectJson(uniqueName(), Still);
    json.asObject().set("posy", 12);
    const auto shown = create<VfxDisplay>(Vfx::createVFXFromJsonObject(json));
    shown->setPosition(16, 16);
    root->addChild(shown);
    frames(4);
    ASSERT_TRUE(lit(16, 4));
    // 28 is 16 + 12: the effect would land here if its Y axis pointed down like the stage's.
    ASSERT_FALSE(lit(16, 28));

    display::Bitmap into(2 * Side, 2 * Side, 0x000000ffU);
    display::Matrix doubled;
    doubled.a = doubled.d = 2;
    ASSERT_TRUE(engine->drawToBitmap(*root, into, doubled));
    EXPECT_NE(into.pixel(32, 8), 0x000000ffU) << "where the screen shows it";
    EXPECT_EQ(into.pixel(32, 56), 0x000000ffU) << "not mirrored";
    // 20 pixels around 32 run from 22 to 42, so 40 is covered and 46 is not; at one pixel a point
    // the particle would already end at 37.
    EXPECT_NE(into.pixel(32 + 8, 8), 0x000000ffU) << "10 points wide is 20 pixels here";
    EXPECT_EQ(into.pixel(32 + 14, 8), 0x000000ffU);
}

TEST_F(Displays, AnEffectInsideAClippedContainerStaysInsideIt)
{
    auto clipped = create<display::Sprite>();
    clipped->setClipRect(display::Rectangle{0, 0, 16, 64});
    clipped->addChild(display(16, 32));
    root->addChild(clipped);
    frames(4);
    EXPECT_TRUE(lit(12, 32));
    // Centred on 16, the particle covers 11 to 21, so 19 would be lit if the clip at 16 did not
    // cut it off.
    EXPECT_FALSE(lit(19, 32)) << "the particle reaches past the clip";
}

TEST_F(Displays, BoundsAreEmptyAndTouchesPassThrough)
{
    const auto shown = display(20, 30);
    auto holder = create<display::Sprite>();
    holder->addChild(shown);
    root->addChild(holder);
    frames(3);
    const auto bounds = shown->getBounds(nullptr);
    EXPECT_EQ(bounds.width, 0);
    EXPECT_EQ(bounds.height, 0);
    EXPECT_EQ(holder->width(), 0);
    EXPECT_EQ(shown->hitTest({0, 0}), nullptr);
}

TEST_F(Displays, OnTopOfTheInterfaceTheSceneDrawsTheEffectAndTheDisplayDrawsNothing)
{
    const auto shown = display(16, 16);
    root->addChild(shown);
    shown->parentTopOf2d();
    EXPECT_EQ(scene->drawableCount(), 1u);
    frames(4);
    EXPECT_FALSE(lit(16, 16)) << "not at the display's place";
    EXPECT_TRUE(lit(32, 32)) << "at the scene's origin, the middle of the surface";

    shown->parentTopOf2d(false);
    EXPECT_EQ(scene->drawableCount(), 0u);
    frames(3);
    EXPECT_TRUE(lit(16, 16));
}

TEST_F(Displays, ADisplayAsksForFramesOnlyWhileItsEffectHasSomethingToShow)
{
    const auto shown = display(32, 32, R"("brief": {"systemEndTime": 0.2, "burstPeriod": 0.05,
        "particleLifetime": 0.1})");
    root->addChild(shown);
    frames(3);
    EXPECT_TRUE(display::Redraw::requested());
    // The limit of 30 frames makes a display that never falls silent fail the check below instead
    // of hanging the test.
    for (int i = 0; i < 30 && display::Redraw::requested(); ++i) {
        frame();
    }
    EXPECT_FALSE(display::Redraw::requested()) << "ended: no frame is asked for";
    const auto& channel = *shown->vfx()->emitters().front();
    EXPECT_FALSE(channel.visible());

    // These particles have a lifetime of 100 and are still alive, so it is the stop itself that
    // must end the requests.
    const auto stopped = display(32, 32);
    root->addChild(stopped);
    frames(2);
    stopped->stop();
    frame();
    frame();
    EXPECT_FALSE(display::Redraw::requested()) << "a stopped effect does not move";
}

TEST_F(Displays, AnEffectThatEndsUnderTheSceneWithoutLeavingItAsksForNoMoreFrames)
{
    // A pooled channel is not removed at its end (its record clears automatic removal): it stays
    // in the scene, hidden, and must cost nothing from then on.
    const auto shown = display(32, 32, R"("pooled": {"systemPool": 2, "systemEndTime": 0.2, "burstPeriod": 0.05,
        "particleLifetime": 0.1})");
    root->addChild(shown);
    shown->parentTopOf2d();
    // Whether the frame is drawn: the scene asks for it while it advances.
    const auto drawnFrame = [this] {
        Clock::advance(FrameMs);
        const bool draws = engine->advance(FrameMs);
        engine->renderIfChanged();
        return draws;
    };
    frames(3);
    EXPECT_TRUE(drawnFrame());
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    EXPECT_EQ(scene->drawableCount(), 1u) << "still hung under the scene";
    EXPECT_FALSE(drawnFrame()) << "ended: no frame is asked for";
}

TEST_F(Displays, TheParticleProgramsAreCompiledFrameByFrameBeforeAnEffectNeedsThem)
{
    // In a new context nothing is compiled; the new context queues them all on the job queue,
    // which compiles them within its budget a frame.
    frames(2);
    // Emptied so that the compilations counted below come from the jobs that the restored context
    // queues.
    engine->jobs().clear();
    ASSERT_TRUE(gl->recreate());
    engine->contextRestored();
    EXPECT_EQ(scene::ProgramLibrary::compiledCount(), 0);
    for (int i = 0; i < 20; ++i) {
        frame();
    }
    const int warmed = scene::ProgramLibrary::compiledCount();
    EXPECT_GT(warmed, 1);
    const auto shown = display(16, 16);
    root->addChild(shown);
    frames(4);
    EXPECT_TRUE(lit(16, 16));
    EXPECT_EQ(scene::ProgramLibrary::compiledCount(), warmed) << "nothing compiled while it plays";
}

TEST_F(Displays, ALostContextIsRebuiltAndTheParticlesDrawOn)
{
    const auto shown = display(16, 16);
    root->addChild(shown);
    frames(4);
    ASSERT_TRUE(lit(16, 16));
    const auto& channel = *shown->vfx()->emitters().front();
    const auto live = channel.liveCount();
    const auto generation = scene->surfaceGeneration();

    ASSERT_TRUE(gl->recreate());
    engine->contextRestored();
    EXPECT_NE(scene->surfaceGeneration(), generation);
    frames(3);
    EXPECT_TRUE(lit(16, 16));
    // At least as many, since the channel goes on giving birth up to its 16 while the older
    // particles live on.
    EXPECT_GE(channel.liveCount(), live) << "the live particles carried on";
}

TEST_F(Displays, DisposingTwiceIsHarmlessAndReleasesTheEffect)
{
    const auto shown = display(16, 16);
    root->addChild(shown);
    frames(2);
    const auto effect = shown->vfx();
    shown->dispose();
    shown->dispose();
    EXPECT_TRUE(effect->isDisposed());
    EXPECT_TRUE(effect->emitters().empty());
    EXPECT_TRUE(shown->source().value()) << "the source still serves copies";
    // No expectation follows: the test passes if play and a frame after the disposal neither throw
    // nor crash.
    shown->play();
    frames(1);
}

} // namespace
} // namespace quor::common
