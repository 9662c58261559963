#pragma once

namespace quor::display {

/// Whether the display tree changed since the last drawn frame. Every change of a display object
/// that shows (position, look, children, textures) requests a redraw; the engine draws a frame
/// only when one was requested, and clears the request when it has drawn.
/// Objects that draw something moving by other means (an effect through the render hook) request
/// one themselves on each frame that they animate.
class Redraw {
public:
    static void request() { _requested = true; }
    static bool requested() { return _requested; }
    static void clear() { _requested = false; }

private:
    static inline bool _requested = true;
};

} // namespace quor::display
