#pragma once

#include "engine/runtime/Input.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>

namespace quor {

/// Turns SDL's input events into the runtime's: the left mouse button is the finger, Escape is the
/// back key, and window coordinates become drawable pixels (they differ on high-density screens).
class InputTranslator {
public:
    /// The drawable's pixels per window unit, on each axis.
    void setPixelRatio(double x, double y);
    /// The event as the runtime reports it, or nothing for events that are not input or not ours.
    std::optional<InputEvent> translate(const SDL_Event& event) const;
    /// The runtime's code of an SDL key, or nothing for keys that have none.
    static std::optional<std::uint32_t> keyCode(SDL_Keycode key);

private:
    std::optional<InputEvent> button(const SDL_MouseButtonEvent& event, InputEvent::Kind kind) const;
    std::optional<InputEvent> motion(const SDL_MouseMotionEvent& event) const;
    std::optional<InputEvent> wheel(const SDL_MouseWheelEvent& event) const;
    static std::optional<InputEvent> key(const SDL_KeyboardEvent& event, InputEvent::Kind kind);
    static InputEvent text(const SDL_TextInputEvent& event);

    double _ratioX = 1;
    double _ratioY = 1;
};

} // namespace quor
