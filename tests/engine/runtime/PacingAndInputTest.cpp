/*
 * Checks three pieces of the runtime that can be tested without opening a window. Frame pacing and
 * window fitting are plain calculations compared with tables of numbers, while the input
 * translator is fed hand-made SDL events and its answers are inspected. The translator keeps its
 * pixel ratio between calls, so the ratio is set before the first event.
 */
#include "engine/runtime/FramePacer.h"
#include "engine/runtime/InputTranslator.h"
#include "engine/runtime/Window.h"

#include <gtest/gtest.h>

using namespace quor;

TEST(FramePacer, RestsAtLeastUntilTheNextSixtiethAndWhenIdleUntilTheNextTimer)
{
    constexpr double F = FramePacer::FrameMs;
    struct Case {
        double now, turnStart;
        bool busy;
        double nextTimer, sleep, wait;
    };
    // A turn begun at 100 and measured at 110 has used 10 ms, so F - 10 is left to sleep; at 130
    // the frame is already over and nothing is left. When idle, the wait comes on top of the
    // sleep: a timer at 100 + F + 40 gives a sleep of F and then 40. No timer (-1) or a distant
    // one gives MaxIdleMs, and an overdue one gives no wait.
    const Case cases[] = {
        {100, 100, true, -1, F, 0},
        {110, 100, true, -1, F - 10, 0},
        {130, 100, true, -1, 0, 0},
        {100, 100, false, -1, F, FramePacer::MaxIdleMs},
        {100, 100, false, 100 + F + 40, F, 40},
        {100, 100, false, 90, F, 0},
        {100, 100, false, 100 + 10 * FramePacer::MaxIdleMs, F, FramePacer::MaxIdleMs},
    };
    for (const auto& c : cases) {
        const auto rest = FramePacer::rest(c.now, c.turnStart, c.busy, c.nextTimer);
        EXPECT_NEAR(rest.sleepMs, c.sleep, 1e-9) << c.now << " " << c.busy << " " << c.nextTimer;
        EXPECT_NEAR(rest.waitMs, c.wait, 1e-9) << c.now << " " << c.busy << " " << c.nextTimer;
    }
}

TEST(FitWindow, KeepsTheDesignAspectInsideTheArea)
{
    // The results match 92 percent of the tighter side, with fractions dropped: 1080 gives 993.6
    // and so 993, and a width of 300 gives 276 with a height of 276 * 568 / 320 = 489. An empty
    // area falls back to the design size.
    EXPECT_EQ(fitWindow(320, 568, 1920, 1080), (PixelSize{559, 993}));
    EXPECT_EQ(fitWindow(320, 568, 300, 2000), (PixelSize{276, 489}));
    EXPECT_EQ(fitWindow(320, 568, 0, 0), (PixelSize{320, 568}));
}

TEST(InputTranslator, GivesKeysTheRuntimeCodes)
{
    const std::pair<SDL_Keycode, std::optional<std::uint32_t>> cases[] = {
        {SDLK_ESCAPE, Key::Back},
        {SDLK_AC_BACK, Key::Back},
        {SDLK_RETURN, Key::Enter},
        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_LEFT, Key::Left},
        {SDLK_END, Key::End},
        {SDLK_a, std::uint32_t{'a'}},
        {SDLK_SPACE, std::uint32_t{' '}},
        {SDLK_F1, std::nullopt},
        {SDLK_LSHIFT, std::nullopt},
    };
    for (const auto& [sdl, ours] : cases) {
        EXPECT_EQ(InputTranslator::keyCode(sdl), ours) << SDL_GetKeyName(sdl);
    }
}

TEST(InputTranslator, TheLeftButtonIsTheFingerInDrawablePixels)
{
    InputTranslator translator;
    translator.setPixelRatio(2, 2);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 10;
    event.motion.y = 20;
    // The zeroed event has no button in its state mask, so the same motion counts as hovering
    // until the left button's bit is set.
    EXPECT_EQ(translator.translate(event)->kind, InputEvent::Kind::PointerHover);
    event.motion.state = SDL_BUTTON_LMASK;
    const auto drag = translator.translate(event);
    EXPECT_EQ(drag->kind, InputEvent::Kind::PointerMove);
    EXPECT_DOUBLE_EQ(drag->x, 20);
    EXPECT_DOUBLE_EQ(drag->y, 40);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(translator.translate(press));
    press.button.button = SDL_BUTTON_LEFT;
    EXPECT_EQ(translator.translate(press)->kind, InputEvent::Kind::PointerDown);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1;
    // SDL marks a reversed scroll direction instead of changing the amount, so the translator has
    // to negate the 1 itself.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_DOUBLE_EQ(translator.translate(wheel)->wheelY, -1);
}
