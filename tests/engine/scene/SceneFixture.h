#pragma once

#include "engine/display/Engine2D.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Material.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Surface.h"
#include "engine/scene/Technique.h"
#include "engine/scene/Texture3D.h"
#include "support/GlContext.h"
#include "support/PixelNear.h"
#include "support/StageEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace quor::scene::testing {

/// A program of two streams, a position and a colour, tinted by a constant; with TEXTURED it
/// multiplies in texture1, read at position.xy * uvFrame.xy + uvFrame.zw.
inline const ProgramSource& testSource()
{
    static const ProgramSource source{"test",
        R"(layout(location = 0) in vec3 position;
layout(location = 1) in vec4 colour;
uniform mat4 special0;
uniform mat4 projection;
uniform vec4 tint;
uniform vec4 uvFrame;
out vec4 vColour;
out vec2 vUv;
void main()
{
    vColour = colour * tint;
    vUv = position.xy * uvFrame.xy + uvFrame.zw;
    gl_Position = projection * special0 * vec4(position, 1.0);
}
)",
        R"(in vec4 vColour;
in vec2 vUv;
out vec4 fragColour;
#ifdef TEXTURED
uniform sampler2D texture1;
#endif
void main()
{
#ifdef TEXTURED
    fragColour = texture(texture1, vUv) * vColour;
#else
    fragColour = vColour;
#endif
}
)"};
    return source;
}

/// "flat" and "textured" on the test program.
inline void registerTestTechniques()
{
    ProgramLibrary::add({"flat", &testSource(), {}, {"tint", "uvFrame"}, {}});
    ProgramLibrary::add({"textured", &testSource(), {"TEXTURED"}, {"tint", "uvFrame"}, {"texture1"}});
}

/// A square of a side in scene units at z = 0, drawn through a surface with the camera's view and
/// its own global transform.
class QuadNode : public Node {
public:
    QuadNode(Scene& scene, double side, const std::string& technique, int layer = 0) : _surface({3, 4}), _layer(layer)
    {
        const auto h = static_cast<float>(side / 2);
        // Corners as a particle slot has them: (+1,-1), (-1,-1), (+1,+1), (-1,+1).
        const std::array<std::array<float, 2>, 4> corners{{{h, -h}, {-h, -h}, {h, h}, {-h, h}}};
        for (const auto& corner : corners) {
            _vertices.insert(_vertices.end(), {corner[0], corner[1], 0, 1, 1, 1, 1});
        }
        const std::array<std::uint16_t, 6> indices{0, 1, 2, 3, 2, 1};
        _surface.setVertices(&_vertices);
        auto vertexBuffer = scene.createVertexBuffer(4, 7);
        vertexBuffer->upload(_vertices.data(), _vertices.size());
        auto indexBuffer = scene.createIndexBuffer(6);
        indexBuffer->upload(indices.data(), indices.size());
        _surface.setVertexBuffer(vertexBuffer);
        _surface.setIndexBuffer(indexBuffer);
        filter = std::make_shared<Filter>(technique);
        filter->setConstant("tint", Vec4{1, 1, 1, 1});
        // Texture rows run from the top, scene y upward.
        filter->setConstant("uvFrame", Vec4{1 / side, -1 / side, 0.5, 0.5});
        material = std::make_shared<ParticleMaterial>();
        material->setFilters({filter});
        material->build();
        _surface.material = material;
    }

    bool drawable() const override { return true; }
    int drawLayer() const override { return _layer; }
    void draw(Scene& scene) override
    {
        ++draws;
        drawn = _surface.draw(scene, 0, 2, scene.camera().view() * globalTransform());
    }

    Surface& surface() { return _surface; }

    std::shared_ptr<Filter> filter;
    std::shared_ptr<ParticleMaterial> material;
    int draws = 0;
    bool drawn = false;

private:
    Surface _surface;
    std::vector<float> _vertices;
    int _layer;
};

/// A 32 by 32 point stage drawn at two pixels per point into the shared 64 by 64 offscreen
/// context, with a scene on it and the test techniques registered.
class SceneFixture : public ::testing::Test {
protected:
    static constexpr int Side = 64;
    static constexpr int Points = 32;

    void SetUp() override
    {
        gl = quor::testing::GlContext::get(Side, Side);
        if (!gl) {
            GTEST_FAIL() << "no GL context: " << quor::testing::GlContext::error();
        }
        engine = quor::testing::startedEngine(Points, Side);
        root = std::static_pointer_cast<display::Sprite>(engine->root());
        scene = Scene::create(*engine);
        registerTestTechniques();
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

    /// One frame: advance and draw when something changed.
    bool frame(double elapsedMs = 16)
    {
        engine->advance(elapsedMs);
        return engine->renderIfChanged();
    }

    std::shared_ptr<QuadNode> quad(double side, const std::string& technique = "flat", int layer = 0)
    {
        auto node = std::make_shared<QuadNode>(*scene, side, technique, layer);
        return node;
    }

    std::uint32_t pixel(int x, int y) const { return gl->pixel(x, y); }

    quor::testing::GlContext* gl = nullptr;
    std::shared_ptr<display::Engine2D> engine;
    std::shared_ptr<display::Sprite> root;
    std::shared_ptr<Scene> scene;
};

using quor::testing::near;

} // namespace quor::scene::testing
