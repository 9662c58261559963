#pragma once

#include <cstdint>
#include <string>

namespace quor {

/// One input event of the window, in window pixels. The mouse is the finger.
struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        /// The pointer moved without a button down (a hover).
        PointerHover,
        Wheel,
        KeyDown,
        KeyUp,
        /// Text typed, as UTF-8.
        Text,
    };

    Kind kind = Kind::PointerMove;
    /// Pointer id: 0 for the mouse, finger ids for touch screens.
    int pointer = 0;
    double x = 0;
    double y = 0;
    /// Wheel steps, positive away from the user.
    double wheelX = 0;
    double wheelY = 0;
    /// The runtime's key code; the back key is Key::Back.
    std::uint32_t key = 0;
    bool shift = false;
    bool control = false;
    std::string text;
    /// Set by a handler to stop the key's default action (the back key leaving the application).
    mutable bool defaultPrevented = false;
    /// Set by a layer above the stage (the overlay) that took the event: the stage never sees it.
    mutable bool stopped = false;
};

/// Key codes of the application runtime. Printable keys use their character code.
namespace Key {
constexpr std::uint32_t Back = 0x01000016;
constexpr std::uint32_t Enter = 13;
constexpr std::uint32_t Backspace = 8;
constexpr std::uint32_t Delete = 127;
constexpr std::uint32_t Tab = 9;
constexpr std::uint32_t Left = 37;
constexpr std::uint32_t Up = 38;
constexpr std::uint32_t Right = 39;
constexpr std::uint32_t Down = 40;
constexpr std::uint32_t Home = 36;
constexpr std::uint32_t End = 35;
} // namespace Key

} // namespace quor
