/*
 * Maps one SDL event to at most one InputEvent, without keeping anything between events but the
 * pixel ratio. translate picks a helper by event type; the helpers for mouse events scale
 * positions by the ratio, so setPixelRatio has to be called again when the ratio changes. Other
 * event types, SDL's finger events among them, yield nothing.
 */
#include "engine/runtime/InputTranslator.h"

#include <array>
#include <cstring>
#include <utility>

namespace quor {

namespace {
// Searched before the printable test in keyCode, which would refuse several of these: Return is
// 13, below FirstPrintable, and the arrow keys carry the scancode mask.
constexpr std::array<std::pair<SDL_Keycode, std::uint32_t>, 13> NamedKeys{{
    {SDLK_ESCAPE, Key::Back},
    {SDLK_AC_BACK, Key::Back},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_TAB, Key::Tab},
    {SDLK_LEFT, Key::Left},
    {SDLK_UP, Key::Up},
    {SDLK_RIGHT, Key::Right},
    {SDLK_DOWN, Key::Down},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
}};
constexpr std::uint32_t FirstPrintable = 0x20;
} // namespace

void InputTranslator::setPixelRatio(double x, double y)
{
    // A ratio of zero or less falls back to 1, so positions do not collapse to 0 or change sign.
    _ratioX = x > 0 ? x : 1;
    _ratioY = y > 0 ? y : 1;
}

std::optional<std::uint32_t> InputTranslator::keyCode(SDL_Keycode key)
{
    for (const auto& [sdl, ours] : NamedKeys) {
        if (sdl == key) {
            return ours;
        }
    }
    // SDL gives printable keys their unshifted character; keys without one carry the scancode mask.
    const bool printable = (key & SDLK_SCANCODE_MASK) == 0 && static_cast<std::uint32_t>(key) >= FirstPrintable;
    if (printable) {
        return static_cast<std::uint32_t>(key);
    }
    return std::nullopt;
}

std::optional<InputEvent> InputTranslator::translate(const SDL_Event& event) const
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        return button(event.button, InputEvent::Kind::PointerDown);
    case SDL_MOUSEBUTTONUP:
        return button(event.button, InputEvent::Kind::PointerUp);
    case SDL_MOUSEMOTION:
        return motion(event.motion);
    case SDL_MOUSEWHEEL:
        return wheel(event.wheel);
    case SDL_KEYDOWN:
        return key(event.key, InputEvent::Kind::KeyDown);
    case SDL_KEYUP:
        return key(event.key, InputEvent::Kind::KeyUp);
    case SDL_TEXTINPUT:
        return text(event.text);
    default:
        return std::nullopt;
    }
}

std::optional<InputEvent> InputTranslator::button(const SDL_MouseButtonEvent& event, InputEvent::Kind kind) const
{
    // Other buttons are dropped on both press and release, so neither half of a click arrives
    // alone.
    if (event.button != SDL_BUTTON_LEFT) {
        return std::nullopt;
    }
    InputEvent input;
    input.kind = kind;
    input.x = event.x * _ratioX;
    input.y = event.y * _ratioY;
    return input;
}

std::optional<InputEvent> InputTranslator::motion(const SDL_MouseMotionEvent& event) const
{
    InputEvent input;
    // state holds the buttons that are down during the motion; dragging with only the right button
    // held therefore counts as a hover.
    input.kind = (event.state & SDL_BUTTON_LMASK) != 0 ? InputEvent::Kind::PointerMove : InputEvent::Kind::PointerHover;
    input.x = event.x * _ratioX;
    input.y = event.y * _ratioY;
    return input;
}

std::optional<InputEvent> InputTranslator::wheel(const SDL_MouseWheelEvent& event) const
{
    // SDL reports reversed values when the direction is flipped; the factor undoes that, so a
    // preciseY of -1.5 becomes 1.5. The precise fields keep the fractions of smooth scrolling.
    const double flip = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    InputEvent input;
    input.kind = InputEvent::Kind::Wheel;
    input.x = event.mouseX * _ratioX;
    input.y = event.mouseY * _ratioY;
    input.wheelX = event.preciseX * flip;
    input.wheelY = event.preciseY * flip;
    return input;
}

std::optional<InputEvent> InputTranslator::key(const SDL_KeyboardEvent& event, InputEvent::Kind kind)
{
    const auto code = keyCode(event.keysym.sym);
    // A key without a code produces no event at all, neither down nor up.
    if (!code) {
        return std::nullopt;
    }
    InputEvent input;
    input.kind = kind;
    input.key = *code;
    input.shift = (event.keysym.mod & KMOD_SHIFT) != 0;
    input.control = (event.keysym.mod & KMOD_CTRL) != 0;
    return input;
}

InputEvent InputTranslator::text(const SDL_TextInputEvent& event)
{
    InputEvent input;
    input.kind = InputEvent::Kind::Text;
    // The length is bounded by the array's size, so the read ends inside it even if no terminator
    // is found.
    input.text.assign(event.text, strnlen(event.text, sizeof(event.text)));
    return input;
}

} // namespace quor
