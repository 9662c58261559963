/*
 * Checks the thin layer over GL objects against a live context: failures arrive as GpuError, and a
 * texture loses its validity with its context.
 */
#include "engine/gpu/Context.h"
#include "engine/gpu/Framebuffer.h"
#include "engine/gpu/Program.h"
#include "engine/gpu/Texture.h"
#include "support/GlContext.h"

#include <gtest/gtest.h>

#include <vector>

namespace quor::gpu {
namespace {

class Gpu : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() makes gtest skip the test body, so no test calls GL without a
        // context.
        if (!quor::testing::GlContext::get()) {
            GTEST_FAIL() << "no GL context: " << quor::testing::GlContext::error();
        }
    }
};

TEST_F(Gpu, AShaderThatDoesNotCompileThrowsWithTheCompilersWords)
{
    const char* vertex = "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n";
    // The name nonsense is undeclared here, while the vertex shader is valid, so the message has
    // to name the fragment stage.
    const char* broken = "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = nonsense; }\n";
    try {
        Program program(vertex, broken);
        FAIL() << "compiled";
    } catch (const GpuError& error) {
        EXPECT_NE(std::string(error.what()).find("fragment shader"), std::string::npos);
    }
}

TEST_F(Gpu, TexturesRefuseSizesTheContextCannotHold)
{
    EXPECT_THROW(Texture(0, 4), GpuError);
    EXPECT_THROW(Texture(Context::maxTextureSize() + 1, 4), GpuError);
}

TEST_F(Gpu, ATextureDrawnIntoReadsBackAndGoesStaleWithItsContext)
{
    Texture texture(2, 2);
    // Four RGBA pixels, 2 * 2 * 4 = 16 bytes: red, green, blue and one fully transparent, which
    // shows that alpha survives too.
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0};
    texture.upload(pixels.data());
    Framebuffer framebuffer(texture);
    framebuffer.bind();
    std::vector<std::uint8_t> back(pixels.size());
    Framebuffer::readPixels(0, 0, 2, 2, back.data());
    framebuffer.unbind();
    EXPECT_EQ(back, pixels);

    EXPECT_TRUE(texture.valid());
    ASSERT_TRUE(quor::testing::GlContext::get()->recreate());
    // Announces the context that recreate() has put in place; the texture object lives on but must
    // now report itself invalid.
    Context::newGeneration();
    EXPECT_FALSE(texture.valid());
}

} // namespace
} // namespace quor::gpu
