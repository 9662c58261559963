#pragma once

#include "ParticleGlFixture.h"

#include "common/particles/FastEmitter.h"
#include "common/particles/Vfx.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Random.h"

#include <functional>

namespace quor::common::testing {

/// Real channels drawn by the scene on the particle program's stage: each is given its textures
/// directly (no asset manager), hung under the scene or a node of it, and updated and drawn by
/// the engine's frames on a manual clock. A channel's particles are still and 40 points wide
/// unless its set-up says otherwise, and its one burst comes on its first frame, at the origin,
/// which is the middle of the stage (under a node of the scene, on its second frame).
class ChannelOnGpu : public ParticleGlFixture {
protected:
    using Record = ParticleInteractivePart;
    static constexpr double ParticleSize = 40;
    static constexpr int Middle = Side / 2;
    /// Also the burst period: a ring of one slot, born once.
    static constexpr double Lifetime = 10;

    void SetUp() override
    {
        ParticleGlFixture::SetUp();
        Clock::setManual(true);
        Random::seed(5);
        // Channels made from now on belong to this scene's surface generation.
        Vfx::setScene(scene);
    }

    void TearDown() override
    {
        for (const auto& channel : channels) {
            channel->dispose();
        }
        channels.clear();
        Vfx::setScene(nullptr);
        scene::Scene::setContextReleasable(true);
        ParticleGlFixture::TearDown();
        Clock::setManual(false);
    }

    static std::shared_ptr<Record> record(const std::function<void(Record&)>& setUp)
    {
        auto made = std::make_shared<Record>();
        made->particleLifetime = Lifetime;
        made->burstPeriod = Lifetime;
        made->initialSize = ParticleSize;
        made->maxSize = ParticleSize;
        setUp(*made);
        made->initialize();
        return made;
    }

    std::shared_ptr<FastEmitter> channel(const std::function<void(Record&)>& setUp,
        std::shared_ptr<scene::Texture3D> texture = bitmapTexture(), std::shared_ptr<scene::Texture3D> mask = nullptr,
        std::shared_ptr<scene::Node> parent = nullptr)
    {
        auto made = std::make_shared<FastEmitter>();
        made->initPIP(record(setUp));
        made->buildMaterial(texture, mask);
        made->setParent(parent ? parent : scene);
        channels.push_back(made);
        if (parent) {
            // Channels under a node start together once all have been drawn: the frame after this.
            frameAfter();
        }
        return made;
    }

    /// The frame after ms more of the clock, rows from the top.
    std::shared_ptr<display::Bitmap> frameAfter(double ms = 0)
    {
        Clock::advance(ms);
        engine->advance(ms);
        engine->render();
        return engine->readFrame();
    }

    /// One 8-bit channel (24 red, 16 green, 8 blue, 0 alpha) of a pixel of a frame.
    static int level(const display::Bitmap& frame, int x, int y, int shift = 24)
    {
        return static_cast<int>((frame.pixel(x, y) >> shift) & 0xffu);
    }

    std::vector<std::shared_ptr<FastEmitter>> channels;
};

} // namespace quor::common::testing
