/*
 * Checks when shader programs are compiled, shared, warmed in advance, lost with their context or
 * refused, and how a filter passes constants and textures to them. Techniques are registered by
 * name with a source and its switches, and a program is looked up through that name. The library
 * is reached through static calls, so tests use names of their own and mostly compare the compile
 * count with one taken just before the action. Warming runs through the engine's job queue, which
 * a fixture frame moves forward.
 */
#include "engine/display/JobQueue.h"
#include "engine/gpu/Context.h"
#include "engine/gpu/Gl.h"

#include "SceneFixture.h"

#include <stdexcept>

namespace quor::scene::testing {
namespace {

// What a quad with white corners shows under the tint {1, 0, 0, 1}.
constexpr std::uint32_t Red = 0xff0000ff;

using Programs = SceneFixture;

/// A source of this test alone, so that the counts are its own.
const ProgramSource& sourceWith(const char* name)
{
    // Techniques are registered with a source's address. Holding each source by pointer keeps that
    // address fixed when the vector grows, and the static vector keeps it valid after the test
    // ends.
    static std::vector<std::unique_ptr<ProgramSource>> sources;
    sources.push_back(std::make_unique<ProgramSource>(ProgramSource{name, testSource().vertex, testSource().fragment}));
    return *sources.back();
}

TEST_F(Programs, EachDistinctSourceAndSwitchesCompilesOnceAndTechniquesShareIt)
{
    const ProgramSource& source = sourceWith("once");
    // The first two differ only in the constants they declare, which do not affect the program, so
    // they share one. The third has another switch value and needs its own: three techniques, two
    // compiles.
    ProgramLibrary::add({"once_a", &source, {"SHADE 1"}, {"tint"}, {}});
    ProgramLibrary::add({"once_b", &source, {"SHADE 1"}, {"tint", "uvFrame"}, {}});
    ProgramLibrary::add({"once_c", &source, {"SHADE 2"}, {"tint"}, {}});
    const int before = ProgramLibrary::compiledCount();
    const gpu::Program& a = ProgramLibrary::program("once_a");
    EXPECT_EQ(ProgramLibrary::compiledCount(), before + 1);
    EXPECT_EQ(&ProgramLibrary::program("once_b"), &a);
    EXPECT_EQ(&ProgramLibrary::program("once_a"), &a);
    EXPECT_EQ(ProgramLibrary::compiledCount(), before + 1);
    EXPECT_NE(&ProgramLibrary::program("once_c"), &a);
    EXPECT_EQ(ProgramLibrary::compiledCount(), before + 2);

    EXPECT_EQ(ProgramLibrary::find("once_b")->constants.size(), 2u);
    // A plain lookup answers an unknown name with null, while asking for its program or building a
    // filter on it throws.
    EXPECT_EQ(ProgramLibrary::find("nowhere"), nullptr);
    EXPECT_THROW(ProgramLibrary::program("nowhere"), std::invalid_argument);
    EXPECT_THROW(Filter("nowhere"), std::invalid_argument);
}

TEST_F(Programs, WarmingCompilesOneProgramPerJobStep)
{
    const ProgramSource& source = sourceWith("warm");
    ProgramLibrary::add({"warm_a", &source, {}, {"tint"}, {}});
    ProgramLibrary::add({"warm_b", &source, {"TEXTURED"}, {"tint"}, {"texture1"}});
    ProgramLibrary::add({"warm_c", &source, {"TEXTURED"}, {"tint"}, {"texture1"}});
    // Whatever else waits is compiled first, so that only this test's programs are counted.
    ProgramLibrary::warm(engine->jobs());
    while (!engine->jobs().empty()) {
        engine->jobs().runFrame();
    }
    ProgramLibrary::add({"warm_d", &source, {"WARM 1"}, {"tint"}, {}});
    ProgramLibrary::add({"warm_e", &source, {"WARM 2"}, {"tint"}, {}});
    const int before = ProgramLibrary::compiledCount();
    // With no time budget a frame still runs one step of the job, so each frame below adds exactly
    // one program.
    engine->jobs().setBudgetMs(0);
    ProgramLibrary::warm(engine->jobs());
    // Both waiting programs are handled by a single job that compiles one per step, not by a job
    // each.
    EXPECT_EQ(engine->jobs().size(), 1u);
    EXPECT_EQ(ProgramLibrary::compiledCount(), before) << "nothing compiles before the jobs run";
    frame();
    EXPECT_EQ(ProgramLibrary::compiledCount(), before + 1);
    frame();
    EXPECT_EQ(ProgramLibrary::compiledCount(), before + 2);
    // The two programs took the first two frames; by the end of this one the job has left the
    // queue.
    frame();
    EXPECT_TRUE(engine->jobs().empty());
    ProgramLibrary::program("warm_d");
    // This one was compiled while the queue was drained at the start, the one before it by the
    // counted frames.
    ProgramLibrary::program("warm_b");
    EXPECT_EQ(ProgramLibrary::compiledCount(), before + 2) << "warmed programs are not compiled again";

    ProgramLibrary::warm(engine->jobs());
    EXPECT_TRUE(engine->jobs().empty()) << "nothing left to warm";
}

TEST_F(Programs, ARestoredContextCompilesAgainAndTheSceneSaysSo)
{
    auto node = quad(8);
    node->filter->setConstant("tint", Vec4{1, 0, 0, 1});
    node->setParent(scene);
    ASSERT_TRUE(node->material->upload(*scene));
    frame();
    ASSERT_TRUE(node->drawn);
    ASSERT_GE(ProgramLibrary::compiledCount(), 1);
    const std::uint64_t surfaceBefore = scene->surfaceGeneration();
    const std::uint64_t contextBefore = scene->contextGeneration();
    int created = 0;
    // The count is checked inside the handler because it must be 0 at that very moment; after the
    // restore returns, something could already have compiled.
    scene->onContextCreated.add([&] {
        ++created;
        EXPECT_EQ(ProgramLibrary::compiledCount(), 0) << "told after the loss, before anything is made";
    });

    // The new context has to exist before the engine is told, since the restore event is where
    // owners make their GL objects again.
    ASSERT_TRUE(gl->recreate());
    engine->contextRestored();
    EXPECT_EQ(created, 1);
    EXPECT_NE(scene->surfaceGeneration(), surfaceBefore);
    EXPECT_NE(scene->contextGeneration(), contextBefore);
    EXPECT_FALSE(node->material->uploaded(*scene));
    EXPECT_FALSE(node->surface().vertexBuffer()->valid());

    frame();
    EXPECT_FALSE(node->drawn) << "buffers of the lost context are not drawn from";

    // The owner makes its buffers again, as an emitter does on the scene's event.
    auto fresh = quad(8);
    fresh->filter->setConstant("tint", Vec4{1, 0, 0, 1});
    fresh->setParent(scene);
    EXPECT_TRUE(fresh->material->upload(*scene));
    // The loss set the count back to 0, so this is an absolute number: only the quad's flat
    // technique has been compiled since.
    EXPECT_EQ(ProgramLibrary::compiledCount(), 1) << "compiled again in the new context";
    frame();
    EXPECT_TRUE(fresh->drawn);
    EXPECT_TRUE(near(pixel(32, 32), Red));
}

TEST_F(Programs, AProgramThatDoesNotCompileIsAnErrorAndIsNotDrawn)
{
    // Only the vertex stage is wrong, through an undeclared name. The source is static because the
    // technique registered with its address stays behind after this test.
    static const ProgramSource broken{
        "broken", "void main() { gl_Position = nonsense; }\n", "out vec4 c;\nvoid main() { c = vec4(1.0); }\n"};
    ProgramLibrary::add({"broken", &broken, {}, {"tint"}, {}});
    // Caught by hand because the message is examined too: it must name the program that failed.
    try {
        ProgramLibrary::program("broken");
        ADD_FAILURE() << "a broken program compiled";
    } catch (const gpu::GpuError& error) {
        EXPECT_NE(std::string(error.what()).find("broken"), std::string::npos) << error.what();
    }
    EXPECT_THROW(ProgramLibrary::program("broken"), gpu::GpuError) << "and again, without a second compile";

    // Building the quad succeeds, as a filter needs only a registered name. The failure appears at
    // upload, which returns false instead of throwing, and draw then leaves the quad undrawn.
    auto node = quad(8, "broken");
    EXPECT_FALSE(node->material->upload(*scene));
    node->draw(*scene);
    EXPECT_FALSE(node->drawn);
    EXPECT_THROW(ProgramLibrary::add({"", &broken, {}, {}, {}}), std::invalid_argument);
    EXPECT_THROW(ProgramLibrary::add({"nosource", nullptr, {}, {}, {}}), std::invalid_argument);
}

TEST_F(Programs, AFilterKeepsItsDeclaredConstantsAndNeedsItsTextures)
{
    Filter filter("textured");
    EXPECT_TRUE(filter.declares("tint"));
    EXPECT_FALSE(filter.declares("speed"));
    filter.setConstant("tint", Vec4{1, 2, 3, 4});
    filter.setConstantComponent("tint", 2, 9);
    // Components run from 0 to 3. Index 2 turns {1, 2, 3, 4} into {1, 2, 9, 4}, and index 4 is
    // ignored.
    filter.setConstantComponent("tint", 4, 7);
    filter.setConstant("speed", Vec4{1, 1, 1, 1});
    EXPECT_EQ(filter.constant("tint"), (Vec4{1, 2, 9, 4}));
    // Setting an undeclared constant is dropped without an error and reads as zero, just like
    // uvFrame, which is declared but was never set.
    EXPECT_EQ(filter.constant("speed"), Vec4{0.0});
    EXPECT_EQ(filter.constant("uvFrame"), Vec4{0.0});

    EXPECT_FALSE(filter.apply(Mat4{1.0}, Mat4{1.0})) << "texture1 is missing";
    // Setting null is allowed and leaves the slot empty.
    filter.setTexture("texture1", nullptr);
    EXPECT_EQ(filter.texture("texture1"), nullptr);
    filter.setTexture("texture1", Texture3D::fromBitmap(std::make_shared<display::Bitmap>(2, 2, 0xffffffff)));
    ASSERT_TRUE(filter.texture("texture1"));
    EXPECT_TRUE(filter.apply(Mat4{1.0}, Mat4{1.0}));

    // What apply() sent is what the program holds.
    GLint program = 0;
    // A successful apply leaves its program current, so the uniform can be read back from GL
    // itself.
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    float tint[4] = {};
    glGetUniformfv(static_cast<GLuint>(program), glGetUniformLocation(static_cast<GLuint>(program), "tint"), tint);
    EXPECT_EQ(tint[2], 9.0f);
    EXPECT_EQ(tint[3], 4.0f);
}

} // namespace
} // namespace quor::scene::testing
