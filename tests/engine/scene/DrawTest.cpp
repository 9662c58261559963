/*
 * Renders small scenes and reads back pixels and GL state to check how 3D drawing sits inside the
 * 2D frame. A test builds quads, gives each a tint or texture, joins them to the scene through
 * setParent and draws a frame, or calls draw directly when it wants to inspect the state left
 * behind. The 2D painter and the 3D scene share one GL context, so much of the checking concerns
 * the handover between them: the scene puts state back, and the painter then binds its own again.
 */
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderHook.h"
#include "engine/display/RootTexture.h"
#include "engine/gpu/Gl.h"
#include "support/TestPictures.h"

#include "SceneFixture.h"

#include <cmath>

namespace quor::scene::testing {
namespace {

using namespace quor::testing::pictures;

constexpr Vec4 RedTint{1, 0, 0, 1};
constexpr Vec4 GreenTint{0, 1, 0, 1};

using SceneDrawing = SceneFixture;

// Reads a single-valued GL setting. The value starts at 0, so that is what comes back if GL
// rejects the name and writes nothing.
GLint glInteger(GLenum what)
{
    GLint value = 0;
    glGetIntegerv(what, &value);
    return value;
}

TEST_F(SceneDrawing, AQuadLandsWhereTheCameraSaysOverTheWhole2DFrame)
{
    // A blue background over the whole stage: wherever blue is read back, the scene has left the
    // 2D picture alone.
    root->addChild(create<display::Quad>(Points, Points, 0x0000ff));
    // 8 points wide at (8, 4): two pixels a point put it 16 right of and 8 above the centre.
    auto aside = quad(8);
    aside->filter->setConstant("tint", RedTint);
    aside->setPosition({8, 4, 0});
    aside->setParent(scene);
    auto centred = quad(4);
    centred->filter->setConstant("tint", GreenTint);
    centred->setParent(scene);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(aside->drawn);
    // The quad's centre is at (32 + 16, 32 - 8) = (48, 24) and it is 16 pixels wide, covering 40
    // to 55 across and 16 to 31 down. The next two probes sit by opposite corners, and the blue
    // ones just outside.
    EXPECT_TRUE(near(pixel(48, 24), Red));
    EXPECT_TRUE(near(pixel(41, 17), Red));
    EXPECT_TRUE(near(pixel(55, 31), Red));
    EXPECT_TRUE(near(pixel(38, 24), Blue));
    EXPECT_TRUE(near(pixel(48, 34), Blue));
    EXPECT_TRUE(near(pixel(48, 14), Blue));
    EXPECT_TRUE(near(pixel(31, 31), Green));
    EXPECT_TRUE(near(pixel(32, 32), Green));
    EXPECT_TRUE(near(pixel(26, 26), Blue));

    // The scene keeps asking for frames while it holds drawables.
    EXPECT_TRUE(frame());
    aside->setParent(nullptr);
    centred->setParent(nullptr);
    // The frame after the removal may still be drawn to wipe the quads away, so its result is
    // ignored and the following one is checked.
    frame();
    EXPECT_FALSE(frame()) << "nothing left to draw: no frame";
}

TEST_F(SceneDrawing, LowerLayersDrawFirstAndWithinALayerTheOrderOfJoining)
{
    // Joins the scene first but has the higher layer, so red on top shows that the layer outranks
    // the order of joining.
    auto top = quad(8, "flat", 30);
    top->filter->setConstant("tint", RedTint);
    auto under = quad(8, "flat", 0);
    under->filter->setConstant("tint", GreenTint);
    top->setParent(scene);
    under->setParent(scene);
    frame();
    EXPECT_TRUE(near(pixel(32, 32), Red));

    // Half the size of the red quad, it covers pixels 28 to 35, so (27, 27) still shows the red
    // one underneath.
    auto last = quad(4, "flat", 30);
    last->filter->setConstant("tint", Vec4{0, 0, 1, 1});
    last->setParent(scene);
    frame();
    EXPECT_TRUE(near(pixel(32, 32), Blue)) << "joined later, drawn later";
    EXPECT_TRUE(near(pixel(27, 27), Red));
}

TEST_F(SceneDrawing, MaterialsSetDepthBlendAndCullingAndTheSceneHandsTheGpuBack)
{
    const struct {
        ParticleMaterial::Compare compare;
        bool depthWrite;
        ParticleMaterial::Factor source;
        ParticleMaterial::Factor destination;
        bool twoSided;
        GLint depthFunc, sourceFactor, destinationFactor;
    } cases[] = {
        {ParticleMaterial::Compare::LessEqual, false, ParticleMaterial::Factor::SourceAlpha,
            ParticleMaterial::Factor::OneMinusSourceAlpha, true, GL_LEQUAL, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
        {ParticleMaterial::Compare::Always, false, ParticleMaterial::Factor::One, ParticleMaterial::Factor::One, true,
            GL_ALWAYS, GL_ONE, GL_ONE},
        {ParticleMaterial::Compare::Always, true, ParticleMaterial::Factor::Zero,
            ParticleMaterial::Factor::OneMinusSourceAlpha, false, GL_ALWAYS, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA},
    };
    for (const auto& each : cases) {
        ParticleMaterial material;
        material.depthCompare = each.compare;
        material.depthWrite = each.depthWrite;
        material.sourceFactor = each.source;
        material.destinationFactor = each.destination;
        material.twoSided = each.twoSided;
        material.applyState();
        // The depth test stays on even when the comparison is Always, because GL writes no depth
        // while the test is disabled.
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_EQ(glInteger(GL_DEPTH_FUNC), each.depthFunc);
        EXPECT_EQ(glInteger(GL_DEPTH_WRITEMASK), each.depthWrite ? GL_TRUE : GL_FALSE);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_EQ(glInteger(GL_BLEND_SRC_RGB), each.sourceFactor);
        // Colour and alpha must use the same source factor, so both are queried.
        EXPECT_EQ(glInteger(GL_BLEND_SRC_ALPHA), each.sourceFactor);
        EXPECT_EQ(glInteger(GL_BLEND_DST_RGB), each.destinationFactor);
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE), each.twoSided ? GL_FALSE : GL_TRUE);
    }

    auto node = quad(8);
    // Drawn directly, without joining the scene or running a frame, so that the GL state it leaves
    // can be read before anything else touches it.
    node->draw(*scene);
    ASSERT_TRUE(node->drawn);
    EXPECT_NE(glInteger(GL_CURRENT_PROGRAM), 0);
    scene->prepareForForeignDraw();
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), 0);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    // The depth mask must be on again after the handover, because GL's depth clear obeys it and
    // would do nothing while it is off.
    EXPECT_EQ(glInteger(GL_DEPTH_WRITEMASK), GL_TRUE);
    EXPECT_EQ(glInteger(GL_VERTEX_ARRAY_BINDING), 0);
}

TEST_F(SceneDrawing, DepthIsClearedEachFrameSoLessOrEqualParticlesAlwaysDraw)
{
    // The window asks for a depth buffer; the test context may have none, where every test passes.
    const bool hasDepth = glInteger(GL_DEPTH_BITS) > 0;
    auto front = quad(8);
    front->filter->setConstant("tint", GreenTint);
    front->material->depthWrite = true;
    front->material->depthCompare = ParticleMaterial::Compare::Always;
    // Negative z is nearer to the camera. This quad joins first and writes its depth, so the one
    // at z = 0, drawn afterwards, fails the comparison and green stays. Without a depth buffer the
    // later quad covers it, and red is expected.
    front->setPosition({0, 0, -10});
    auto behind = quad(8);
    behind->filter->setConstant("tint", RedTint);
    front->setParent(scene);
    behind->setParent(scene);
    frame();
    EXPECT_TRUE(near(pixel(32, 32), hasDepth ? Green : Red)) << "depth bits: " << glInteger(GL_DEPTH_BITS);

    front->setParent(nullptr);
    // The near quad is gone, but its depth values would still hide the other one if the buffer
    // were not cleared for each frame.
    frame();
    EXPECT_TRUE(near(pixel(32, 32), Red)) << "last frame's depth is gone";
}

TEST_F(SceneDrawing, ASurfaceReusesItsVertexArrayAndRefusesWhatItCannotDraw)
{
    auto node = quad(8);
    Surface& surface = node->surface();
    const Mat4 special0 = scene->camera().view();
    // The numbers are the first index and the triangle count. A quad has six indices: 0 and 2 use
    // them all, 3 and 1 take the last three, and 0 with 3 would need nine.
    ASSERT_TRUE(surface.draw(*scene, 0, 2, special0));
    // Draw leaves its vertex array bound, which is what allows it to be read and compared here.
    const GLint first = glInteger(GL_VERTEX_ARRAY_BINDING);
    ASSERT_TRUE(surface.draw(*scene, 0, 2, special0));
    EXPECT_EQ(glInteger(GL_VERTEX_ARRAY_BINDING), first) << "no new vertex array per draw";
    EXPECT_TRUE(surface.draw(*scene, 3, 1, special0)) << "the second triangle alone";

    EXPECT_FALSE(surface.draw(*scene, 0, 3, special0)) << "more triangles than indices";
    EXPECT_FALSE(surface.draw(*scene, -3, 1, special0));
    EXPECT_FALSE(surface.draw(*scene, 0, 0, special0));

    auto replacement = scene->createVertexBuffer(4, 7);
    std::vector<float> vertices(28, 0.0f);
    replacement->upload(vertices.data(), vertices.size() + 100);
    surface.setVertexBuffer(replacement);
    ASSERT_TRUE(surface.draw(*scene, 0, 2, special0));
    EXPECT_NE(glInteger(GL_VERTEX_ARRAY_BINDING), first) << "new buffers, new vertex array";

    // The surface expects seven floats a vertex, as in the replacement above, so a buffer with
    // three is refused when drawing rather than when it is set.
    surface.setVertexBuffer(scene->createVertexBuffer(4, 3));
    EXPECT_FALSE(surface.draw(*scene, 0, 2, special0)) << "a buffer of another vertex size";
    surface.releaseBuffers();
    EXPECT_FALSE(surface.draw(*scene, 0, 2, special0));
    EXPECT_EQ(surface.triangleCount, 0);

    // Sizes that make no sense give no buffer: a count of zero, a negative one, and 2^30 vertices
    // of 64 floats, whose 2^36 values do not fit in a 32-bit int.
    EXPECT_FALSE(scene->createVertexBuffer(0, 7));
    EXPECT_FALSE(scene->createVertexBuffer(1 << 30, 64));
    EXPECT_FALSE(scene->createIndexBuffer(-6));
}

TEST_F(SceneDrawing, TwoDDrawingAfterASceneDrawInsideTheFrameFindsTheGpuAsItLeftIt)
{
    const auto picture = display::RootTexture::fromBitmap(quadrants(8, 8));
    // The hook at (20, 6) points is pixel (40, 12), and a 6 point quad covers 34 to 45 across and
    // 6 to 17 down. This rectangle runs from 33 to 47 and from 5 to 19, which leaves a small
    // border around the quad.
    constexpr gpu::PixelRect Drawn3d{33, 5, 15, 15};
    bool drawScene = false;
    // Kept outside the hook so that the quad survives the frame and its drawn flag can be checked
    // afterwards.
    std::shared_ptr<QuadNode> effect;
    const auto hookDraw = [&](const display::ForeignDraw& draw) {
        if (!drawScene) {
            return;
        }
        // As an effect display does: the camera's centre on the hook, the quad's buffers made here.
        Camera& camera = scene->camera();
        const gpu::PixelRect whole = draw.viewport;
        const auto dx = static_cast<int>(std::lround(draw.matrix.tx * draw.pixelsPerPointX)) - whole.width / 2;
        const auto dy = static_cast<int>(std::lround(draw.matrix.ty * draw.pixelsPerPointY)) - whole.height / 2;
        // Moves the viewport and keeps its size, so the projection stays the same while the
        // scene's centre lands on the hook. Here dx = 40 - 32 = 8 and dy = 12 - 32 = -20.
        camera.setViewport({whole.x + dx, whole.y + dy, whole.width, whole.height});
        effect = quad(6, "textured");
        effect->filter->setTexture("texture1", Texture3D::fromBitmap(quadrants(4, 4)));
        effect->material->depthCompare = ParticleMaterial::Compare::LessEqual;
        effect->draw(*scene);
        // The order matters: the scene first puts its GL state back, and the painter then forgets
        // what it believed was bound. The unbinding that follows leaves texture and vertex inputs
        // empty, so later 2D drawing comes out right only if the painter really binds them again.
        scene->prepareForForeignDraw();
        draw.painter->resetState();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, 0);
        for (GLuint stream = 0; stream < 3; ++stream) {
            glDisableVertexAttribArray(stream);
        }
        // The camera is shared through the scene, so the shift must not stay behind for whatever
        // draws next.
        camera.setViewport(whole);
    };

    root->addChild(create<display::Quad>(Points, Points, 0x203040));
    root->addChild(create<display::Image>(picture));
    auto hook = create<display::RenderHook>(hookDraw);
    hook->setPosition(20, 6);
    root->addChild(hook);
    // Plain colour first after the hook, then pictures: the painter binds everything again.
    auto veil = create<display::Quad>(12, 6, 0x00ff00);
    veil->setPosition(12, 22);
    veil->setAlpha(0.5);
    root->addChild(veil);
    auto below = create<display::Image>(picture);
    below->setPosition(2, 18);
    root->addChild(below);
    auto faded = create<display::Image>(picture);
    faded->setPosition(22, 20);
    faded->setAlpha(0.75);
    root->addChild(faded);

    // The first frame of a new painter draws its first picture with no sampler of its own bound:
    // compare from the second on.
    ASSERT_TRUE(frame());
    // Nothing on the stage has changed since the last frame, so without a request no new one would
    // be drawn.
    display::Redraw::request();
    ASSERT_TRUE(frame());
    const auto plain = engine->readFrame();
    // From here on the hook draws. The 2D content is the same in both pictures, so outside the
    // rectangle any difference comes from the 3D draw.
    drawScene = true;
    display::Redraw::request();
    ASSERT_TRUE(frame());
    const auto mixed = engine->readFrame();
    ASSERT_TRUE(effect && effect->drawn);
    EXPECT_TRUE(near(mixed->pixel(37, 9), Red)) << "the textured quad is there, top-left red";
    EXPECT_TRUE(near(mixed->pixel(44, 16), White));

    int differing = 0;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const bool inside
                = x >= Drawn3d.x && x < Drawn3d.x + Drawn3d.width && y >= Drawn3d.y && y < Drawn3d.y + Drawn3d.height;
            // Compared exactly, without the tolerance used elsewhere: the same 2D drawing has to
            // give the same pixels, and a small shift in blending would already mean leaked state.
            if (!inside && mixed->pixel(x, y) != plain->pixel(x, y)) {
                ++differing;
                ADD_FAILURE() << "pixel " << x << "," << y << std::hex << " was 0x" << plain->pixel(x, y)
                              << " and is 0x" << mixed->pixel(x, y);
            }
            // Gives up after the sixth wrong pixel, since a broken handover could otherwise report
            // thousands.
            if (differing > 5) {
                return;
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace quor::scene::testing
