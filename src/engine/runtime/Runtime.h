#pragma once

#include "engine/runtime/Input.h"
#include "engine/runtime/Signal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    /// The operating system the runtime reports: "AND" (a phone) by default.
    std::string os = "AND";
    std::string language = "en";
    bool debugger = false;
};

/// The application runtime: one window with a GL ES 3.0 context, the main loop, frame events,
/// application events and capabilities. One thread runs all of it. Between frames the loop fires
/// due timers and drains the main queue; every exception that escapes a handler goes to
/// Uncaught and the loop goes on.
class Runtime {
public:
    static Runtime& instance();

    /// Makes the window and its context. On failure (no display) returns the reason as one line.
    std::optional<std::string> open(const RuntimeOptions& options);
    bool isOpen() const;
    const RuntimeOptions& options() const;

    /// Runs until quit() or the window closes, at most 60 frames a second, sleeping when idle.
    void run();
    /// One turn of the loop: input, timers, main queue, the frame event of elapsedMs, then
    /// drawing when something asked for it. Tests and the robot drive the loop with this.
    void step(double elapsedMs);
    void quit();

    /// Drawable size in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    /// The display's size in pixels (full-screen size).
    int screenWidth() const;
    int screenHeight() const;
    void setTitle(const std::string& title);
    void swapBuffers();
    /// Reads back the last frame drawn, as RGBA rows from the top.
    std::vector<std::uint8_t> readPixels(int& width, int& height) const;

    /// Asks for one frame to be drawn; a loop turn in which nobody asked draws nothing.
    void requestRedraw() { _redraw = true; }

    std::string os() const;
    std::string language() const;
    bool isDebugger() const;
    /// Opens a URL in the system's browser; false when that is not possible here.
    bool openUrl(const std::string& url);

    /// Each loop turn, before drawing: the milliseconds since the last turn.
    Signal<double> onFrame;
    /// When a redraw was asked for: draw now. The window's buffers are swapped afterwards.
    Signal<> onRender;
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
    std::unique_ptr<Window> _window;
    RuntimeOptions _options;
    bool _redraw = true;
    bool _quit = false;
};

} // namespace quor
