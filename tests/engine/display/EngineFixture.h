#pragma once

#include "engine/display/Engine2D.h"
#include "engine/display/Sprite.h"
#include "support/GlContext.h"
#include "support/PixelNear.h"
#include "support/StageEngine.h"

#include <gtest/gtest.h>

namespace quor::display::testing {

/// A 64 by 64 point stage drawn at one pixel per point into the shared offscreen GL context.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr int Side = 64;

    void SetUp() override
    {
        gl = quor::testing::GlContext::get(Side, Side);
        if (!gl) {
            GTEST_FAIL() << "no GL context: " << quor::testing::GlContext::error();
        }
        engine = quor::testing::startedEngine(Side, Side);
        root = std::static_pointer_cast<Sprite>(engine->root());
    }

    void TearDown() override
    {
        if (engine) {
            engine->dispose();
        }
    }

    /// One frame: advance and draw when something changed.
    void frame(double elapsedMs = 16)
    {
        engine->advance(elapsedMs);
        engine->renderIfChanged();
    }

    std::uint32_t pixel(int x, int y) const { return gl->pixel(x, y); }

    quor::testing::GlContext* gl = nullptr;
    std::shared_ptr<Engine2D> engine;
    std::shared_ptr<Sprite> root;
};

using quor::testing::near;

} // namespace quor::display::testing
