#pragma once

#include "engine/runtime/Input.h"
#include "engine/runtime/Signal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;

namespace quor {

struct RuntimeOptions {
    std::string title = "Quorvane Solitaire";
    /// The window's size in design points; it opens as large as fits the display.
    int widthPoints = 320;
    int heightPoints = 568;
    /// No window on screen: the same pixels, drawn into an offscreen surface.
    bool offscreen = false;
    /// A fixed size in pixels, e.g. for tests and screenshots; 0 keeps the fitted size.
    int widthPixels = 0;
    int heightPixels = 0;
    bool resizable = true;
    /// Keep a copy of every frame drawn, so that readPixels() can return it after the swap.
    /// Costs a read-back per frame; offscreen windows always keep it.
    bool keepFrame = false;
    /// The operating system the runtime reports: "AND" (a phone) by default.
    std::string os = "AND";
    std::string language = "en";
    bool debugger = false;
};

/// The application runtime: one window with a GL ES 3.0 context, the main loop, frame events,
/// application events and capabilities. One thread runs all of it. Between frames the loop fires
/// due timers and drains the main queue; every exception that escapes a handler goes to
/// Uncaught and the loop goes on.
///
/// Input reaches onInputOverlay first and onInput after, unless an overlay listener stopped it.
/// The back key (Escape here) has no default action in this window: on a phone an unprevented
/// back key would leave the application, here it only reaches the listeners.
/// A listener that needs further frames (an animation) asks for them with requestRedraw(); a loop
/// with nothing to draw, no queued work and nothing out on workers sleeps until an event or the
/// next timer.
class Runtime {
public:
    static Runtime& instance();

    /// Makes the window and its context. On failure (no display) returns the reason as one line.
    std::optional<std::string> open(const RuntimeOptions& options);
    bool isOpen() const;
    /// Drops the window, its context and the video system; open() may be called again.
    void close();
    const RuntimeOptions& options() const;

    /// Runs until quit() or the window closes, at most 60 frames a second, sleeping when idle.
    /// However the loop ends, onExit runs once and pending saves get a few seconds to finish.
    void run();
    /// One turn of the loop: input, timers, main queue, the frame event of elapsedMs, then
    /// drawing when something asked for it. With a manual clock the clock advances by elapsedMs
    /// first. Tests and the robot drive the loop with this.
    void step(double elapsedMs);
    /// Ends the loop after the present turn.
    void quit();
    /// True once quit() was called or the window was closed.
    bool quitting() const { return _quit; }

    /// Drawable size in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    /// The display's size in pixels (full-screen size).
    int screenWidth() const;
    int screenHeight() const;
    void setTitle(const std::string& title);
    void swapBuffers();
    /// Reads back the last frame drawn, as RGBA rows from the top. Without keepFrame it reads
    /// whatever the back buffer holds now.
    std::vector<std::uint8_t> readPixels(int& width, int& height) const;
    /// Writes the last frame drawn as a PNG file; on failure returns the reason.
    std::optional<std::string> saveScreenshot(const std::string& path) const;
    void setKeepFrame(bool keep);

    /// Hands an input event, in drawable pixels, to the listeners as if it came from the window:
    /// the overlay first, then the stage. The robot touches and types through this.
    void inject(const InputEvent& event);

    /// Goes to the background (false) or comes back (true) as minimising and restoring the window
    /// do, firing onDeactivate or onActivate on a change. The robot goes to the background so.
    void setActive(bool active);
    bool active() const { return _active; }

    /// Asks for one frame to be drawn; a loop turn in which nobody asked draws nothing.
    void requestRedraw() { _redraw = true; }

    /// Drops the GL context and makes a new one, as a lost context would, then fires
    /// onContextRestored.
    void simulateContextLoss();

    std::string os() const;
    std::string language() const;
    bool isDebugger() const;
    /// Opens a URL in the system's browser; false when that is not possible here. Only web and
    /// mail addresses are handed on, and never through a shell.
    bool openUrl(const std::string& url);

    /// Each loop turn, before drawing: the milliseconds since the last turn.
    Signal<double> onFrame;
    /// When a redraw was asked for: draw now. The window's buffers are swapped afterwards.
    Signal<> onRender;
    /// Right after onRender, before the swap: layers drawn above the stage.
    Signal<> onRenderOverlay;
    /// Every input event, before onInput. Setting event.stopped keeps it from onInput.
    Signal<const InputEvent&> onInputOverlay;
    Signal<const InputEvent&> onInput;
    /// The drawable's new size in pixels.
    Signal<int, int> onResize;
    /// Back to the foreground (restored), to the background (minimised), and about to exit.
    Signal<> onActivate;
    Signal<> onDeactivate;
    Signal<> onExit;
    /// The GL context was lost and made anew: GPU objects must be created again.
    Signal<> onContextRestored;

    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

private:
    Runtime();
    struct Window;

    void turn(double elapsedMs);
    void pollEvents();
    void handle(const SDL_Event& event);
    void handleWindowEvent(std::uint8_t kind);
    void draw();
    void restoreContext();
    void finish();
    void waitForNextTurn(double turnStartMs);

    std::unique_ptr<Window> _window;
    RuntimeOptions _options;
    bool _redraw = true;
    bool _drew = false;
    bool _quit = false;
    bool _exited = false;
    bool _active = true;
};

} // namespace quor
