#pragma once

#include "engine/display/Engine2D.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/MainQueue.h"
#include "engine/runtime/Timer.h"
#include "engine/text/BitmapFont.h"
#include "engine/tween/Juggler.h"
#include "support/GlContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace quor::fixtures {

/// A real 2D engine over the test GL context, a phone-sized stage and a manual clock. frame() runs
/// one frame the way the runtime does: timers, tweens, the engine's advance and the drawing.
struct Scene : ::testing::Test {
    static constexpr double StageWidth = 320;
    static constexpr double StageHeight = 568;
    static constexpr double FrameMs = 1000.0 / 60;

    std::shared_ptr<display::Engine2D> engine;

    void SetUp() override
    {
        Clock::setManual(true);
        auto* context = testing::GlContext::get();
        if (context == nullptr) {
            GTEST_FAIL() << "no GL context: " << testing::GlContext::error();
        }
        display::Engine2D::Options options;
        options.stageWidth = StageWidth;
        options.stageHeight = StageHeight;
        engine = create<display::Engine2D>(options);
        engine->contextCreated(context->width(), context->height());
        engine->start();
    }

    void TearDown() override
    {
        Juggler::main().purge();
        if (engine) {
            engine->dispose();
        }
        engine.reset();
        Graveyard::release();
        Clock::setManual(false);
    }

    display::Stage& stage() { return *engine->stage(); }

    void frame(double ms = FrameMs)
    {
        Clock::advance(ms);
        Timer::fireDue();
        MainQueue::drain();
        Juggler::main().advance(ms / 1000);
        engine->advance(ms);
        engine->renderIfChanged();
    }

    void frames(int count, double ms = FrameMs)
    {
        for (int i = 0; i < count; ++i) {
            frame(ms);
        }
    }

    /// Touches in stage points, each a few milliseconds after the last.
    void down(double x, double y, int id = 0) { stage().touches().pointerDown(id, x, y); }
    void move(double x, double y, int id = 0) { stage().touches().pointerMove(id, x, y); }
    void up(double x, double y, int id = 0) { stage().touches().pointerUp(id, x, y); }
    void tap(double x, double y)
    {
        down(x, y);
        up(x, y);
    }
    void input(const InputEvent& event) { stage().handleInput(event); }
};

} // namespace quor::fixtures
