/*
 * Measures what particles cost a frame and adds the results to the figures. ParticleStage sets up
 * the platform, engine and scene and steps them by a fixed frame time on a manual clock;
 * BareParticles draws a copy of a channel's quads with plain GL for comparison. One run fills a
 * channel and checks draw calls, uploads, allocations and time, the other checks that an ended
 * effect costs nothing. The counters only ever grow, so a cost is read as the difference around
 * the frames in question.
 */
#include "AllocationCounter.h"
#include "BenchContext.h"
#include "Figures.h"
#include "common/assets/AssetManager.h"
#include "common/assets/defs/AssetDef.h"
#include "common/assets/defs/ConfigDef.h"
#include "common/assets/loader/AssetLoader.h"
#include "common/particles/FastEmitter.h"
#include "common/particles/FastParticleShader.h"
#include "common/particles/RegisterParticles.h"
#include "common/particles/Vfx.h"
#include "core/platform/IAssetCache.h"
#include "core/platform/MobilePlatform.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Engine2D.h"
#include "engine/display/Redraw.h"
#include "engine/display/Sprite.h"
#include "engine/gpu/Gl.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Material.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Surface.h"
#include "engine/scene/Technique.h"
#include "engine/scene/Texture3D.h"
#include "engine/serial/Json.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quor::bench {
namespace {

// Has to equal maxParticles and burstParticleCount in the effect below, since the live count is
// checked against it and the bare draw takes its quads from it.
constexpr int FullChannel = 2000;
constexpr int TimedFrames = 60;
constexpr int Rounds = 5;
constexpr double FrameMs = 1000.0 / 60;
// The floor's text in the figure repeats this number, so the two change together.
constexpr double MaxSlowdown = 1.25;
constexpr int ParticlePixels = 8;

// One channel that fills its ring on its first update: every particle lives for the whole run,
// spread over a box as large as the screen, standing still.
constexpr const char* FullEffect = R"({"name": "bench_full", "channels": {"dots": {
    "textureUrl": "bench_dot.png", "maxParticles": 2000, "burstParticleCount": 2000,
    "particleLifetime": 100000, "initialSize": 8, "maxSize": 8, "drag": 1,
    "systemSize_X": 150, "systemSize_Y": 260, "flags": 524288}}})";

// One short burst that ends by itself after half a second.
constexpr const char* EndingEffect = R"({"name": "bench_ending", "channels": {"spark": {
    "textureUrl": "bench_dot.png", "burstParticleCount": 20, "particleLifetime": 0.3,
    "systemEndTime": 0.5, "systemEndBurstTime": 0.1, "initialSize": 8, "maxSize": 8,
    "minVelocity": 60, "arcAngle": 6.283}}})";

/// The stage, a scene over it, and the particle room with a small white picture in memory.
class ParticleStage {
public:
    // The picture is put in the cache under its resolved name, so that the effects'
    // "bench_dot.png" can be met from memory. The engine is started before the scene is made on
    // it, and the scene is handed to Vfx before any effect is created.
    ParticleStage()
    {
        core::Platform::install(_platform);
        common::AssetManager::setConfig(std::make_shared<common::ConfigDef>());
        _platform->assetCache()->cache()[common::AssetLoader::resolvedName(common::AssetDef("bench_dot.png"))]
            = core::CacheContent::picture(
                std::make_shared<display::Bitmap>(ParticlePixels, ParticlePixels, 0xffffffffU));
        display::Engine2D::Options options;
        options.rootFactory = [] { return create<display::Sprite>(); };
        _engine = create<display::Engine2D>(options);
        _engine->contextCreated(BenchContext::Width, BenchContext::Height);
        _engine->start();
        _scene = scene::Scene::create(*_engine);
        common::Vfx::setScene(_scene);
        common::registerParticles();
    }
    // Takes things down in reverse: Vfx lets go of the scene, then scene and engine are disposed,
    // and the graveyard is released while the platform is still installed. The config and platform
    // are global, so they are cleared for whatever runs next.
    ~ParticleStage()
    {
        common::Vfx::setScene(nullptr);
        _scene->dispose();
        _engine->dispose();
        Graveyard::release();
        common::AssetManager::setConfig(nullptr);
        core::Platform::install(nullptr);
    }
    ParticleStage(const ParticleStage&) = delete;
    ParticleStage& operator=(const ParticleStage&) = delete;

    /// An effect hung under the scene, drawn over the 2D frame.
    std::shared_ptr<common::Vfx> effect(const char* json)
    {
        auto made = common::Vfx::createVFXFromJsonObject(serial::Json::parse(json));
        made->setParent(_scene);
        return made;
    }

    /// One frame of the engine, its GPU work finished. True when it drew.
    bool frame()
    {
        // The clock and the engine move by the same fixed step, so 60 calls are one second of
        // effect time however long they really take.
        Clock::advance(FrameMs);
        const bool draws = _engine->advance(FrameMs);
        if (draws) {
            _engine->render();
        }
        // Waits for the GPU, so that a wall-clock time around this call includes the drawing and
        // not just the queuing of commands. BareParticles::frame() ends the same way, which keeps
        // the two comparable.
        glFinish();
        return draws;
    }

private:
    std::shared_ptr<core::MobilePlatform> _platform = std::make_shared<core::MobilePlatform>();
    std::shared_ptr<display::Engine2D> _engine;
    std::shared_ptr<scene::Scene> _scene;
};

/// The channel's own quads, program and constants, drawn from a buffer made beforehand by plain
/// GL calls: the floor the channel's frame is measured against.
class BareParticles {
public:
    // Copies what the channel would draw with at this moment: constants, matrices, texture and
    // vertices. Nothing is refreshed later, so the channel must already have its particles and the
    // scene its camera.
    BareParticles(const common::FastEmitter& channel, const std::vector<float>& vertices, int particles)
        : _indexCount(particles * 6)
    {
        const auto& filter = *channel.shader()->m_filter();
        _program = scene::ProgramLibrary::program(filter.technique()).id();
        for (const auto& name : scene::ProgramLibrary::find(filter.technique())->constants) {
            _constants.push_back({glGetUniformLocation(_program, name.c_str()), filter.constant(name)});
        }
        // What the channel hands its camera-facing program: its own place seen by the camera.
        const auto& camera = common::Vfx::sScene()->camera();
        _special0 = camera.view() * channel.globalTransform();
        _projection = camera.projection();
        _texture = filter.texture("texture1");
        std::vector<std::uint16_t> indices;
        // Each quad has four vertices and two triangles; quad 1 gives the indices 4, 5, 6 and 7,
        // 6, 5. Sixteen bits are enough for 16,384 quads, and 2,000 of them end at vertex 7,999.
        for (int quad = 0; quad < particles; ++quad) {
            const auto first = static_cast<std::uint16_t>(quad * 4);
            for (const int corner : {0, 1, 2, 3, 2, 1}) {
                indices.push_back(static_cast<std::uint16_t>(first + corner));
            }
        }
        glGenVertexArrays(1, &_array);
        // The vertex array is bound first because it records the index buffer and the attribute
        // layout set up below; frame() then needs to bind only the array.
        glBindVertexArray(_array);
        glGenBuffers(1, &_vertices);
        glBindBuffer(GL_ARRAY_BUFFER, _vertices);
        glBufferData(
            GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &_indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
            indices.data(), GL_STATIC_DRAW);
        // The five streams lie interleaved: three floats, then four times four, at float offsets
        // 0, 3, 7, 11 and 15, which makes 19 floats a vertex. A change to the channel's vertex
        // layout has to be repeated here.
        constexpr GLsizei Stride = common::FastEmitter::FloatsPerVertex * sizeof(float);
        std::size_t offset = 0;
        for (GLuint stream = 0; stream < 5; ++stream) {
            const GLint floats = stream == 0 ? 3 : 4;
            glEnableVertexAttribArray(stream);
            glVertexAttribPointer(
                stream, floats, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(offset * sizeof(float)));
            offset += static_cast<std::size_t>(floats);
        }
        glBindVertexArray(0);
    }
    // Frees the buffers and the array made here. The program came from the library, so it is left
    // alone.
    ~BareParticles()
    {
        glDeleteBuffers(1, &_vertices);
        glDeleteBuffers(1, &_indices);
        glDeleteVertexArrays(1, &_array);
    }
    BareParticles(const BareParticles&) = delete;
    BareParticles& operator=(const BareParticles&) = delete;

    void frame()
    {
        glViewport(0, 0, BenchContext::Width, BenchContext::Height);
        glClearColor(0, 0, 0, 1);
        // Clearing depth obeys the depth mask, so writing must be on before the clear.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(_program);
        for (const auto& [location, value] : _constants) {
            glUniform4f(location, static_cast<float>(value.x), static_cast<float>(value.y), static_cast<float>(value.z),
                static_cast<float>(value.w));
        }
        // The uniform calls take floats, so the matrices are converted to glm's float type first.
        const glm::mat4 special0(_special0);
        const glm::mat4 projection(_projection);
        glUniformMatrix4fv(glGetUniformLocation(_program, "special0"), 1, GL_FALSE, &special0[0][0]);
        glUniformMatrix4fv(glGetUniformLocation(_program, "projection"), 1, GL_FALSE, &projection[0][0]);
        glUniform1i(glGetUniformLocation(_program, "texture1"), 0);
        _texture->bind(0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // The quads are tested against depth but do not write it, so overlapping ones blend
        // instead of hiding each other.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(_array);
        // With an index buffer bound, the null pointer means offset 0 in that buffer.
        glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_SHORT, nullptr);
        glBindVertexArray(0);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glFinish();
    }

private:
    GLsizei _indexCount;
    GLuint _program = 0;
    std::vector<std::pair<GLint, scene::Vec4>> _constants;
    scene::Mat4 _special0{1.0};
    scene::Mat4 _projection{1.0};
    std::shared_ptr<scene::Texture3D> _texture;
    GLuint _array = 0;
    GLuint _vertices = 0;
    GLuint _indices = 0;
};

// Checks the counts first and the time last, all on one channel whose particles outlive the run.
void measureFullChannel(ParticleStage& stage)
{
    const auto effect = stage.effect(FullEffect);
    const auto& channel = *effect->emitters().front();
    // Lets the burst and its first upload pass, so that the frames counted below have no births.
    for (int i = 0; i < 3; ++i) {
        stage.frame();
    }
    const auto live = channel.liveCount();
    figures().push_back({"live particles, full channel", static_cast<double>(live), "= 2000", live == FullChannel});

    const auto draws = scene::Surface::drawCount();
    stage.frame();
    const auto calls = scene::Surface::drawCount() - draws;
    figures().push_back({"draw calls, 2,000 particles", static_cast<double>(calls), "= 1", calls == 1});

    const auto floats = scene::VertexBuffer3D::uploadedFloats();
    // Allocations are read last before the frame and first after it, which keeps the bookkeeping
    // for the figures out of the count.
    const auto allocations = AllocationCounter::count();
    stage.frame();
    const auto allocated = AllocationCounter::count() - allocations;
    const auto uploaded = scene::VertexBuffer3D::uploadedFloats() - floats;
    figures().push_back(
        {"vertex floats uploaded, frame without birth", static_cast<double>(uploaded), "= 0", uploaded == 0});
    figures().push_back(
        {"heap allocations, frame without birth", static_cast<double>(allocated), "= 0", allocated == 0});

    BareParticles bare(channel, *channel.vertices(), FullChannel);
    // Starts above any real frame time, so the first round replaces it. Taking the least of five
    // averages drops rounds slowed by other work, and alternating the two sides exposes both to
    // the same conditions.
    double engineMs = 1e9;
    double bareMs = 1e9;
    for (int round = 0; round < Rounds; ++round) {
        engineMs = std::min(engineMs, millisecondsOf([&] { stage.frame(); }, TimedFrames));
        bareMs = std::min(bareMs, millisecondsOf([&] { bare.frame(); }, TimedFrames));
    }
    figures().push_back({"ms per frame, 2,000 particles", engineMs, "", true});
    figures().push_back({"ms per frame, same quads, bare GL", bareMs, "", true});
    // At 1.2 ms against 1.0 ms the ratio is 1.2 and the floor holds; at 1.3 ms it does not.
    const double ratio = engineMs / bareMs;
    figures().push_back({"particles / bare GL", ratio, "<= 1.25", ratio <= MaxSlowdown});
    // The effect must leave the scene here, or the next measurement would still be drawing its
    // particles.
    effect->dispose();
}

void measureEndedEffect(ParticleStage& stage)
{
    const auto effect = stage.effect(EndingEffect);
    // Ninety frames are 1.5 seconds of effect time. The system ends at 0.5 and a particle lives
    // 0.3, so the effect is well over when counting starts.
    for (int i = 0; i < 90; ++i) {
        stage.frame();
    }
    const auto draws = scene::Surface::drawCount();
    const auto allocations = AllocationCounter::count();
    int drawnFrames = 0;
    for (int i = 0; i < TimedFrames; ++i) {
        drawnFrames += stage.frame() ? 1 : 0;
    }
    const auto calls = scene::Surface::drawCount() - draws;
    const auto allocated = AllocationCounter::count() - allocations;
    // The value shown is the number of frames the engine drew, but the floor also demands that no
    // draw call was made.
    figures().push_back({"frames drawn, 60 after an effect ended", static_cast<double>(drawnFrames), "= 0",
        drawnFrames == 0 && calls == 0});
    figures().push_back(
        {"heap allocations, 60 frames after it ended", static_cast<double>(allocated), "= 0", allocated == 0});
    effect->dispose();
}

} // namespace

// The stage lives in an inner block, so it is torn down while the clock is still manual.
void measureParticles()
{
    Clock::setManual(true);
    {
        ParticleStage stage;
        measureFullChannel(stage);
        measureEndedEffect(stage);
    }
    Clock::setManual(false);
}

} // namespace quor::bench
