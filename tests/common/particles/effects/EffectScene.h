#pragma once

#include "common/assets/AssetManager.h"
#include "common/assets/defs/AssetDef.h"
#include "common/assets/defs/ConfigDef.h"
#include "common/assets/loader/AssetLoader.h"
#include "common/particles/FastEmitter.h"
#include "common/particles/ParticleInteractivePart.h"
#include "common/particles/RegisterParticles.h"
#include "common/particles/VertexArrayPool.h"
#include "common/particles/Vfx.h"
#include "common/particles/VfxDisplay.h"
#include "common/ui/widgets/WidgetScene.h"
#include "core/logging/Log.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Engine2D.h"
#include "engine/display/Sprite.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/MainQueue.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Timer.h"
#include "engine/scene/Scene.h"
#include "engine/serial/Json.h"
#include "support/GlContext.h"
#include "support/StageEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quor::common::testing {

/// A 64 by 64 point stage at one pixel per point in the shared offscreen GL context, a scene on
/// it set as the effects' scene, a manual clock, a seeded random source, the particle room
/// registered and a white particle picture "dot.png" in the loader's memory.
class EffectScene : public ::testing::Test {
protected:
    static constexpr int Side = 64;
    static constexpr double FrameMs = 1000.0 / 60;
    static constexpr std::uint32_t White = 0xffffffffU;
    static constexpr std::uint32_t Black = 0x000000ffU;

    void SetUp() override
    {
        Clock::setManual(true);
        Random::seed(7);
        gl = quor::testing::GlContext::get(Side, Side);
        if (!gl) {
            GTEST_FAIL() << "no GL context: " << quor::testing::GlContext::error();
        }
        core::Platform::install(platform);
        AssetManager::setConfig(std::make_shared<ConfigDef>());
        AssetManager::instance();
        core::Log::addTarget([this](const std::string& line) { logLines.push_back(line); });
        engine = quor::testing::startedEngine(Side, Side);
        root = std::static_pointer_cast<display::Sprite>(engine->root());
        scene = scene::Scene::create(*engine);
        Vfx::setScene(scene);
        registerParticles();
        VertexArrayPool::clear();
        putPicture("dot.png", std::make_shared<display::Bitmap>(8, 8, White));
    }

    void TearDown() override
    {
        Vfx::setScene(nullptr);
        if (scene) {
            scene->dispose();
        }
        if (engine) {
            engine->dispose();
        }
        Graveyard::release();
        core::Log::removeTarget();
        AssetManager::setConfig(nullptr);
        core::Platform::install(nullptr);
        Clock::setManual(false);
    }

    void putPicture(const std::string& name, std::shared_ptr<display::Bitmap> picture)
    {
        platform->cache->cache()[AssetLoader::resolvedName(AssetDef(name))]
            = core::CacheContent::picture(std::move(picture));
    }

    /// One frame of the 2D engine (and of the scene through it).
    void frame(double ms = FrameMs)
    {
        Clock::advance(ms);
        Timer::fireDue();
        MainQueue::drain();
        engine->advance(ms);
        engine->renderIfChanged();
    }

    /// An effect of the channels given as JSON members, each with the dot texture unless it
    /// names another: effect("fx", R"("a": {"burstPeriod": 0.1})").
    static serial::Value effectJson(const std::string& name, const std::string& channels)
    {
        auto json = serial::Json::parse(R"({"name": ")" + name + R"(", "channels": {)" + channels + "}}");
        for (auto& [key, channel] : json.get("channels").asObject().members) {
            if (!channel.asObject().find("textureUrl")) {
                channel.asObject().set("textureUrl", "dot.png");
            }
        }
        return json;
    }

    /// A built effect, hung under a plain node as the interface path does.
    std::shared_ptr<Vfx> effect(const std::string& channels, const std::string& name = uniqueName())
    {
        auto made = Vfx::createVFXFromJsonObject(effectJson(name, channels));
        made->setParent(holder);
        return made;
    }

    /// The interface path's frame for one effect: time, then its update and draw.
    static void tick(Vfx& vfx, double ms)
    {
        Clock::advance(ms);
        vfx.render();
    }

    /// Ticks until every channel has started (the first draw marks channels ready).
    static void start(Vfx& vfx)
    {
        tick(vfx, 0);
        tick(vfx, 0);
    }

    /// Effect names are process-wide keys of shared records: tests keep theirs apart.
    static std::string uniqueName()
    {
        static int next = 0;
        return "effect" + std::to_string(++next);
    }

    int logged(const std::string& text) const
    {
        int count = 0;
        for (const auto& line : logLines) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::uint32_t pixel(int x, int y) const { return gl->pixel(x, y); }

    quor::testing::GlContext* gl = nullptr;
    std::shared_ptr<TestPlatform> platform = std::make_shared<TestPlatform>();
    std::shared_ptr<display::Engine2D> engine;
    std::shared_ptr<display::Sprite> root;
    std::shared_ptr<scene::Scene> scene;
    std::shared_ptr<scene::Node> holder = std::make_shared<scene::Node>();
    std::vector<std::string> logLines;
};

} // namespace quor::common::testing
