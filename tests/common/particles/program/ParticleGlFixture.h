/*
 * Brings up a started engine and a scene on it for each test, and disposes of both afterwards, the
 * scene before the engine it was created on. A derived SetUp() has to run this one first, since
 * textures, shaders and nodes are made against what it leaves behind. The two texture helpers give
 * plain white pictures, either as a bitmap or packed through the ATF encoder.
 */
#pragma once

#include "common/particles/FastParticleShader.h"
#include "common/particles/ParticleInteractivePart.h"
#include "engine/display/AtfFile.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Engine2D.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Texture3D.h"
#include "support/GlContext.h"
#include "support/StageEngine.h"

#include <gtest/gtest.h>

namespace quor::common::testing {

/// A 128 by 128 point stage at one pixel per point in the shared offscreen GL context, with a
/// scene on it and the particle techniques registered.
class ParticleGlFixture : public ::testing::Test {
protected:
    static constexpr int Side = 128;
    static constexpr std::uint32_t OpaqueWhite = 0xffffffff;

    void SetUp() override
    {
        gl = quor::testing::GlContext::get(Side, Side);
        if (!gl) {
            // GTEST_FAIL returns from SetUp(), so the engine and scene stay null here; TearDown()
            // still runs and therefore tests both.
            GTEST_FAIL() << "no GL context: " << quor::testing::GlContext::error();
        }
        engine = quor::testing::startedEngine(Side, Side);
        scene = scene::Scene::create(*engine);
        FastParticleShader::registerTechniques();
    }

    void TearDown() override
    {
        if (scene) {
            scene->dispose();
        }
        if (engine) {
            engine->dispose();
        }
    }

    static std::shared_ptr<scene::Texture3D> bitmapTexture(int width = 8, int height = 8)
    {
        return scene::Texture3D::fromBitmap(std::make_shared<display::Bitmap>(width, height, OpaqueWhite));
    }

    // The pixels are encoded to ATF bytes first, so the texture takes the compressed loading path.
    static std::shared_ptr<scene::Texture3D> compressedTexture(display::AtfFormat format, int width = 8, int height = 8)
    {
        const display::Bitmap pixels(width, height, OpaqueWhite);
        return scene::Texture3D::fromCompressed(
            std::make_shared<const std::vector<std::uint8_t>>(display::AtfFile::encode(pixels, format)));
    }

    quor::testing::GlContext* gl = nullptr;
    std::shared_ptr<display::Engine2D> engine;
    std::shared_ptr<scene::Scene> scene;
};

} // namespace quor::common::testing
