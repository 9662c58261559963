/*
 * Drives the shared Runtime one turn at a time and watches what its signals report. Tests queue
 * SDL events, post work to MainQueue or start timers, and a call to step then handles all of it on
 * the test's own thread. The fixture opens a small offscreen context under a manual clock, so time
 * moves by exactly what step is given; the pacing test goes back to the real clock. Because the
 * runtime and the error signal outlive each test, listeners have to be removed before the locals
 * they refer to are gone.
 */
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/MainQueue.h"
#include "engine/runtime/Timer.h"
#include "engine/runtime/Uncaught.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <thread>

// This program makes GL contexts, whose driver allocations leak checking would report at exit.
extern "C" const char* __asan_default_options()
{
    // AddressSanitizer looks this function up by its plain C name at start-up, so neither the name
    // nor the C linkage may change.
    return "detect_leaks=0";
}

using namespace quor;

namespace {
constexpr int Width = 64;
constexpr int Height = 96;
constexpr double Frame = 16;

// Opens the runtime before each test and closes it after. The instance is shared by the whole
// process, so whatever a test leaves connected or open would carry over into the next one.
struct OffscreenRuntime : testing::Test {
    Runtime& runtime = Runtime::instance();

    void SetUp() override
    {
        Clock::setManual(true);
        RuntimeOptions options;
        options.offscreen = true;
        options.widthPixels = Width;
        options.heightPixels = Height;
        auto failure = runtime.open(options);
        ASSERT_FALSE(failure) << *failure;
        // One turn is spent before the test connects its listeners, so a frame requested by
        // opening does not show up in the test's counts.
        runtime.step(Frame);
    }

    void TearDown() override
    {
        // Listeners capture locals of the test body by reference, and those are already gone here.
        // They are removed before close, so nothing that closing dispatches can reach them. These
        // six signals share one type and fit in one list; the others carry different arguments and
        // are cleared one by one.
        for (auto* signal : {&runtime.onRender, &runtime.onRenderOverlay, &runtime.onActivate, &runtime.onDeactivate,
                 &runtime.onExit, &runtime.onContextRestored}) {
            signal->removeAll();
        }
        runtime.onFrame.removeAll();
        runtime.onInput.removeAll();
        runtime.onInputOverlay.removeAll();
        Uncaught::onError().removeAll();
        runtime.close();
        Clock::setManual(false);
    }

    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on failure, so comparing with 1 catches both bad outcomes. A failed ASSERT leaves
    // this helper but not the test that called it.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    static void pushWindowEvent(SDL_WindowEventID kind)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        // The window is found through the current GL context, so the runtime must be open and its
        // context current on this thread.
        event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        event.window.event = static_cast<Uint8>(kind);
        push(event);
    }

    static void clearTo(float red, float green, float blue)
    {
        glClearColor(red, green, blue, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};
} // namespace

TEST_F(OffscreenRuntime, StepMovesTheManualClockAndReportsTheElapsedTime)
{
    std::vector<double> frames;
    runtime.onFrame.add([&](double elapsed) { frames.push_back(elapsed); });
    const double before = Clock::nowMs();
    runtime.step(Frame);
    runtime.step(2 * Frame);
    // Exact comparison works because 16 and 32 have exact double values.
    EXPECT_EQ(frames, (std::vector<double>{Frame, 2 * Frame}));
    EXPECT_DOUBLE_EQ(Clock::nowMs() - before, 3 * Frame);
}

TEST_F(OffscreenRuntime, TimersAndPostedWorkRunBetweenFramesBeforeTheFrameEvent)
{
    std::vector<std::string> order;
    // The delay of 32 ms spans two steps of 16, so the timer falls due in the second turn, ahead
    // of that turn's frame event.
    auto timer = create<Timer>(2 * Frame, 1);
    timer->onTimer.add([&] { order.push_back("timer"); });
    timer->start();
    runtime.onFrame.add([&](double) { order.push_back("frame"); });

    std::thread worker([&] { MainQueue::post([&] { order.push_back("posted"); }); });
    // Joining first guarantees that the post is queued before the step; otherwise the order would
    // depend on thread scheduling.
    worker.join();
    runtime.step(Frame);
    runtime.step(Frame);
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "frame", "timer", "frame"}));
}

TEST_F(OffscreenRuntime, WorkPostedFromAnotherThreadRunsOnTheLoopThread)
{
    std::thread::id ranOn;
    std::thread worker([&] { MainQueue::post([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    runtime.step(Frame);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(OffscreenRuntime, AnExceptionInAHandlerReachesUncaughtAndTheLoopGoesOn)
{
    std::vector<std::string> errors;
    Uncaught::onError().add([&](const UncaughtError& error) { errors.push_back(error.message); });
    runtime.onFrame.add([](double) { throw std::runtime_error("frame failed"); });
    runtime.onRender.add([] { throw std::runtime_error("render failed"); });
    int frames = 0;
    // Connected after the throwing listener, so this one is never reached and the count stays at
    // 0.
    runtime.onFrame.add([&](double) { ++frames; });

    runtime.requestRedraw();
    runtime.step(Frame);
    int ran = 0;
    // Queued after the first turn's failures, this work shows that the next turn still drains the
    // queue.
    MainQueue::later([&] { ++ran; });
    runtime.requestRedraw();
    runtime.step(Frame);

    EXPECT_EQ(ran, 1);
    // Each turn reports the frame error and then the render error: a failed frame event does not
    // keep the same turn from drawing.
    EXPECT_EQ(errors, (std::vector<std::string>{"frame failed", "render failed", "frame failed", "render failed"}));
    EXPECT_EQ(frames, 0) << "a throwing listener stops the rest of that dispatch only";
}

TEST_F(OffscreenRuntime, DrawsOnlyWhenSomethingAskedForAFrame)
{
    int renders = 0;
    int overlays = 0;
    runtime.onRender.add([&] { ++renders; });
    runtime.onRenderOverlay.add([&] {
        // The render listener has already counted this frame and the overlay has not yet, so
        // during the first frame the values are 1 and 0.
        EXPECT_EQ(overlays, renders - 1) << "the overlay draws after the stage";
        ++overlays;
    });
    runtime.step(Frame);
    runtime.step(Frame);
    EXPECT_EQ(renders, 0);

    // One request pays for one frame: of the two steps that follow, the first draws and the second
    // does not.
    runtime.requestRedraw();
    runtime.step(Frame);
    runtime.step(Frame);
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(overlays, 1);

    runtime.onFrame.addOnce([&](double) { runtime.requestRedraw(); });
    runtime.step(Frame);
    EXPECT_EQ(renders, 2) << "a frame listener may still ask for this turn's frame";
}

TEST_F(OffscreenRuntime, MinimisingGoesToTheBackgroundAndLosingFocusDoesNot)
{
    std::vector<std::string> events;
    runtime.onActivate.add([&] { events.push_back("activate"); });
    runtime.onDeactivate.add([&] { events.push_back("deactivate"); });

    // Losing focus adds no event, and the second minimise changes nothing because the runtime is
    // already in the background. Restoring below mirrors this, with one activate for two restore
    // events.
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    runtime.step(Frame);
    EXPECT_EQ(events, (std::vector<std::string>{"deactivate"}));

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    runtime.step(Frame);
    EXPECT_EQ(events, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST_F(OffscreenRuntime, EscapeIsTheBackKeyAndTypedTextArrivesAsUtf8)
{
    std::vector<InputEvent> received;
    runtime.onInput.add([&](const InputEvent& event) { received.push_back(event); });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text member is a fixed array inside the SDL event, so the string has to fit there with
    // its terminator. Its bytes above 0x7F must come through unchanged.
    std::strcpy(text.text.text, "\xC3\xA9t\xC3\xA9");
    push(text);
    runtime.step(Frame);

    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(received[0].key, Key::Back);
    // The literal pins the number itself, so changing the constant behind Key::Back fails here
    // even though the line above would still pass.
    EXPECT_EQ(received[0].key, 16777238u);
    EXPECT_EQ(received[1].kind, InputEvent::Kind::Text);
    EXPECT_EQ(received[1].text, "\xC3\xA9t\xC3\xA9");
}

TEST_F(OffscreenRuntime, AnEventTheOverlayStoppedNeverReachesTheStage)
{
    int stage = 0;
    // The listener gets a const reference and still sets stopped, which is how the overlay's
    // verdict travels back to the dispatcher. With a width of 64, x = 1 is below 32 and is
    // stopped, while x = 63 goes on to the stage.
    runtime.onInputOverlay.add([](const InputEvent& event) { event.stopped = event.x < Width / 2; });
    runtime.onInput.add([&](const InputEvent&) { ++stage; });
    for (int x : {1, Width - 1}) {
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.x = x;
        push(press);
    }
    runtime.step(Frame);
    EXPECT_EQ(stage, 1);

    InputEvent injected;
    injected.kind = InputEvent::Kind::PointerDown;
    injected.x = 1;
    // Injection runs the listeners before it returns and works on the caller's own object, so
    // stopped can be read straight away without a step.
    runtime.inject(injected);
    EXPECT_TRUE(injected.stopped) << "an injected event passes the overlay first too";
    EXPECT_EQ(stage, 1);
}

TEST_F(OffscreenRuntime, ClosingRunsExitOnceAndWaitsForSavesStillOut)
{
    int exits = 0;
    bool saved = false;
    runtime.onExit.add([&] {
        ++exits;
        // The outside work is announced before the thread starts, so the closing turn cannot find
        // nothing outstanding and move on. Inside the thread, the post must come before
        // endOutside; the other way round, the wait could end before the save was queued.
        MainQueue::beginOutside();
        std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            MainQueue::post([&] { saved = true; });
            MainQueue::endOutside();
        }).detach();
    });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    runtime.step(Frame);
    EXPECT_TRUE(runtime.quitting());
    // Already true when step returns, so the closing turn both waited out the 50 ms and ran the
    // posted work.
    EXPECT_TRUE(saved);
    runtime.step(Frame);
    EXPECT_EQ(exits, 1);
}

TEST_F(OffscreenRuntime, RunKeepsToSixtyFramesAndRestsWhenIdle)
{
    // run paces itself by real time, which a manual clock would never advance.
    Clock::setManual(false);
    using namespace std::chrono;
    constexpr auto Span = milliseconds(300);
    // Counts the turns of one run lasting 300 ms. A one-shot timer ends the run through quit, and
    // with animate set each turn asks for the next frame, which keeps the loop busy.
    auto measure = [&](bool animate) {
        int turns = 0;
        auto listener = runtime.onFrame.add([&](double) {
            ++turns;
            if (animate) {
                runtime.requestRedraw();
            }
        });
        const auto start = steady_clock::now();
        auto stop = create<Timer>(static_cast<double>(Span.count()), 1);
        stop->onTimer.add([&] { runtime.quit(); });
        stop->start();
        runtime.run();
        // The listener refers to turns, a local of this lambda, so it has to be cut before the
        // lambda returns.
        listener.disconnect();
        EXPECT_GE(steady_clock::now() - start, Span);
        return turns;
    };
    const int animated = measure(true);
    // Integer division makes the limit 18 + 2 = 20 turns, against 18 turns of a sixtieth of a
    // second in 300 ms. The lower limit of 5 leaves room for a slow machine.
    EXPECT_LE(animated, 300 / 16 + 2);
    EXPECT_GE(animated, 5);

    // The first measurement ended in quit, so the runtime is opened again with the same options
    // before it can run a second time.
    auto reopen = runtime.open(runtime.options());
    ASSERT_FALSE(reopen);
    runtime.step(Frame);
    EXPECT_LE(measure(false), 4) << "an idle loop waits for the next timer";
}

TEST_F(OffscreenRuntime, ReadPixelsGivesTheLastFrameTopRowFirst)
{
    runtime.onRender.add([] {
        clearTo(0, 0, 1);
        glEnable(GL_SCISSOR_TEST);
        // GL counts rows from the bottom, so a scissor box starting at half the height covers the
        // upper half. Red therefore belongs in the first row of the result and blue in the last.
        glScissor(0, Height / 2, Width, Height / 2);
        clearTo(1, 0, 0);
        glDisable(GL_SCISSOR_TEST);
    });
    runtime.requestRedraw();
    runtime.step(Frame);
    int width = 0;
    int height = 0;
    const auto pixels = runtime.readPixels(width, height);
    ASSERT_EQ(width, Width);
    ASSERT_EQ(height, Height);
    // Byte offset of the bottom row's first pixel at four bytes a pixel: 95 * 64 * 4 = 24320.
    // Adding 2 reaches its blue byte.
    const auto last = static_cast<std::size_t>((Height - 1) * Width * 4);
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[2], 0);
    EXPECT_EQ(pixels[last], 0);
    EXPECT_EQ(pixels[last + 2], 255);

    const auto path = (std::filesystem::temp_directory_path() / "runtime-test-shot.png").string();
    ASSERT_FALSE(runtime.saveScreenshot(path));
    // The deleter frees the surface even when a later check leaves the test early; a unique_ptr
    // does not call it for a null result.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot(IMG_Load(path.c_str()), &SDL_FreeSurface);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, Width);
    EXPECT_EQ(shot->h, Height);
    std::filesystem::remove(path);
}

TEST_F(OffscreenRuntime, ALostContextIsMadeAnewAndDrawingGoesOn)
{
    int restored = 0;
    runtime.onContextRestored.add([&] { ++restored; });
    runtime.onRender.add([] { clearTo(0, 1, 0); });
    runtime.simulateContextLoss();
    // The new context is ready and announced before simulateContextLoss returns, with no step in
    // between.
    EXPECT_EQ(restored, 1);
    // No redraw is requested here, so the green pixel below can only come from a frame that the
    // restoration asked for.
    runtime.step(Frame);
    int width = 0;
    int height = 0;
    const auto pixels = runtime.readPixels(width, height);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixels[1], 255) << "the restored context asks for a frame and draws it";
}

TEST_F(OffscreenRuntime, OnlyWebAndMailAddressesAreHandedToTheBrowser)
{
    // The refused strings cover an empty address, schemes other than web and mail, a leading dash,
    // a space, a line break, and a web scheme with nothing after it.
    for (const char* url : {"", "javascript:alert(1)", "file:///etc/passwd", "-h", "http://a b", "https://x\n;rm",
             "http://", "ftp://example.org"}) {
        EXPECT_FALSE(runtime.openUrl(url)) << url;
    }
}

namespace {
/// Sets environment variables for one scope and puts the old values back after.
class ScopedEnvironment {
public:
    void set(const char* name, const char* value)
    {
        // The old value is copied into a string at once, because the pointer from getenv may stop
        // being valid after setenv. An empty optional means the variable was not set, which
        // differs from being set to an empty string.
        const char* old = std::getenv(name);
        _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment()
    {
        // Going backwards matters when one name was set twice: starting from 1 and setting 2 and
        // then 3 saves 1 and 2, and undoing 2 first and 1 last ends at the original 1.
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};
} // namespace

// Uses a plain TEST because the fixture's SetUp insists that opening succeeds, while here each
// attempt has to fail and leave the runtime closed.
TEST(RuntimeOpen, WithoutADisplayOpenGivesOneLineOfReason)
{
    struct Case {
        const char* driver;
        const char* display;
    };
    // An unknown driver fails in SDL itself; a display that is not there makes SDL fall back to memory.
    for (const auto& c : {Case{"nonexistent", nullptr}, Case{nullptr, nullptr}, Case{nullptr, ":987"}}) {
        // Lives for one pass of the loop, so the real environment is back before the next case
        // changes it.
        ScopedEnvironment environment;
        environment.set("SDL_VIDEODRIVER", c.driver);
        environment.set("DISPLAY", c.display);
        environment.set("WAYLAND_DISPLAY", nullptr);
        auto failure = Runtime::instance().open(RuntimeOptions{});
        ASSERT_TRUE(failure);
        EXPECT_FALSE(Runtime::instance().isOpen());
        EXPECT_EQ(failure->find('\n'), std::string::npos);
        EXPECT_NE(failure->find("no display"), std::string::npos) << *failure;
    }
}
