/*
 * Checks how the program reacts to its window being minimised, restored, closed and resized, using
 * real SDL events on an offscreen window. windowEvent queues an event and steps the runtime once,
 * so its effects can be checked as soon as it returns. ShellWindow puts the application object
 * over that window, while ResizedWindow opens an engine host of its own with one button and sends
 * taps through it.
 */
#include "ShellFixture.h"

#include "engine/controls/Button.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/host/EngineHost.h"
#include "engine/io/Files.h"
#include "engine/runtime/Runtime.h"
#include "support/OffscreenWindow.h"

#include <SDL.h>

namespace quor::testing {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 568;

/// Sends the window an event as the window system would, and lets the loop take it.
void windowEvent(std::uint8_t kind)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // The event is addressed to the window of the current GL context, so a window must be open
    // before this is called.
    event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    event.window.event = kind;
    // SDL returns 1 only when the event was queued; 0 means a filter dropped it and a negative
    // value is an error.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    Runtime::instance().step(0);
}

/// The application over the runtime's real window, offscreen.
struct ShellWindow : ShellFixture {
    void SetUp() override
    {
        ShellFixture::SetUp();
        const auto failure = openOffscreen(Runtime::instance(), kWidth, kHeight, 1);
        ASSERT_FALSE(failure) << *failure;
    }
    void TearDown() override
    {
        // The application is disposed of first, while the window it was running over is still
        // open.
        ShellFixture::TearDown();
        Runtime::instance().close();
    }
};

TEST_F(ShellWindow, MinimisingAndRestoringRunDeactivationAndActivation)
{
    serverSays(0);
    startUp();
    int ready = 0;
    // Added after start-up, so the count holds only what minimising and restoring signal.
    app->onGameReady.add([&ready] { ++ready; });

    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(calls.busyStarts, 1) << "the veil goes up";
    // One entry so far; restoring adds false behind it, which shows that the music comes back
    // exactly once.
    ASSERT_EQ(calls.mutes, std::vector<bool>{true});
    EXPECT_EQ(calls.badgeReports, 1);
    EXPECT_EQ(ready, 0);

    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(calls.mutes, (std::vector<bool>{true, false}));
    EXPECT_EQ(ready, 1) << "READY_GAME";
    EXPECT_EQ(calls.busyStops, calls.busyStarts) << "the veil comes down";

    // Losing the focus is not going to the background.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(calls.busyStarts, 1);
}

TEST_F(ShellWindow, ClosingTheWindowLetsPendingSavesFinish)
{
    serverSays(0);
    startUp();
    const auto file = folder / "in-flight.bin";
    // 8 << 20 is 8388608 bytes. The close event follows the write at once, with no step in between
    // that would let the completion run early.
    constexpr std::size_t kBytes = std::size_t{8} << 20;
    const std::string bytes(kBytes, 'q');
    bool written = false;
    // The flag becomes true only when the completion runs without an error, so a failed write is
    // caught as well as one that never finished.
    io::Files::write(file, bytes, [&written](const std::optional<io::FileError>& error) { written = !error; });

    windowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(Runtime::instance().quitting());
    EXPECT_TRUE(written) << "the write's completion ran before the loop ended";
    const auto onDisk = io::Files::readSync(file);
    ASSERT_TRUE(onDisk.ok()) << "nothing on disk after close";
    // Comparing the sizes catches a file that was cut short by the close.
    EXPECT_EQ(onDisk.bytes.size(), kBytes);
}

/// The host's stage over the offscreen window, with one button in the middle of the phone.
struct ResizedWindow : ::testing::Test {
    // Positions and sizes are in points. The button covers 120 to 200 across and 300 to 380 down,
    // so its centre is at 160, 340, and 160 is half of the 320 wide window.
    static constexpr double kButtonX = 120;
    static constexpr double kButtonY = 300;
    static constexpr double kButtonSide = 80;

    std::shared_ptr<EngineHost> host = create<EngineHost>();
    std::shared_ptr<Button> button;
    int triggered = 0;

    void SetUp() override
    {
        EngineHostOptions options;
        options.runtime.offscreen = true;
        options.runtime.widthPoints = kWidth;
        options.runtime.heightPoints = kHeight;
        options.runtime.widthPixels = kWidth;
        options.runtime.heightPixels = kHeight;
        options.audio = HostAudio::None;
        const auto failure = host->open(options);
        ASSERT_FALSE(failure) << *failure;
        button = create<Button>();
        button->addChild(create<display::Quad>(kButtonSide, kButtonSide));
        button->setSize(kButtonSide, kButtonSide);
        button->setX(kButtonX);
        button->setY(kButtonY);
        button->onTriggered.add([this] { ++triggered; });
        host->stage()->addChild(button);
        host->step(0);
    }
    void TearDown() override
    {
        host->close();
        host->dispose();
    }

    void tapAt(double x, double y)
    {
        // Press and release each get a step of their own, so the button sees them one after the
        // other as in a real tap.
        for (const auto kind : {InputEvent::Kind::PointerDown, InputEvent::Kind::PointerUp}) {
            InputEvent event;
            event.kind = kind;
            // Injected events are in pixels. The ratio is read at each tap, so the same point
            // stays valid after a resize: at a ratio of 1 the centre's 160 stays 160, and at 2 it
            // becomes 320.
            event.x = x * host->pixelsPerPoint();
            event.y = y * host->pixelsPerPoint();
            host->runtime().inject(event);
            host->step(0);
        }
    }
};

TEST_F(ResizedWindow, ResizingRescalesThePictureAndTouchesStillLandWhereTheyShould)
{
    constexpr double kCentre = kButtonSide / 2;
    tapAt(kButtonX + kCentre, kButtonY + kCentre);
    // Shows that the tap works before the resize, without which the later count would prove
    // nothing.
    ASSERT_EQ(triggered, 1);
    const double before = host->pixelsPerPoint();

    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), kWidth * 2, kHeight * 2);
    // The event's own size fields are left at zero, so the new size has to come from the window
    // itself.
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    host->step(0);
    EXPECT_DOUBLE_EQ(host->pixelsPerPoint(), before * 2) << "the picture is drawn at the new size";
    EXPECT_DOUBLE_EQ(host->stage()->stageWidth(), kWidth) << "the stage stays in points";

    tapAt(kButtonX + kCentre, kButtonY + kCentre);
    EXPECT_EQ(triggered, 2) << "a tap on the button's centre in points still presses it";
    // 120 + 160 = 280 lies on the stage but past the button's right edge at 200, at the same
    // height as before.
    tapAt(kButtonX + kButtonSide * 2, kButtonY + kCentre);
    EXPECT_EQ(triggered, 2) << "a tap beside it does not";
}

} // namespace
} // namespace quor::testing
