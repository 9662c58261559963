#pragma once

#include "engine/runtime/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace quor::display {
class DisplayObject;
class KeyboardEvent;
class Stage;
} // namespace quor::display

namespace quor::solitaire {

/// Gives the device's back key to the screen that pushed its back button last. Screens push their
/// back button with the handler its release runs when they are initialised and pop it when they
/// are disposed; during a slide both screens' pairs are on the stack, the incoming one on top.
/// A back key with an empty stack is left to the system. While the interface ignores touches
/// (TouchBlock, or the engine's own switch) every key is swallowed, so nothing acts behind the
/// busy overlay. The stack holds the buttons weakly and lives for the run.
class CommandHandleKeyboard {
public:
    using Button = std::shared_ptr<display::DisplayObject>;
    using Handler = std::function<void(const Button& button)>;

    /// The runtime's code of the back key; Escape arrives as it on this machine.
    static constexpr std::uint32_t BACK_KEY = 0x01000016;

    static void pushBackButton(const Button& button, Handler handler);
    /// Removes the topmost pair of this button; the handler plays no part. None: nothing.
    static void popBackButton(const Button& button, const Handler& handler = {});
    /// Listens to the stage's key-down events; start-up calls it once. A second call moves the
    /// listener to the new stage.
    static void registerKeyEvent(display::Stage& stage);
    /// Stops listening and empties the stack, for a new run of the interface.
    static void reset();

    static std::size_t size();
    /// What a key-down of the stage leads to; the stage listener runs it.
    static void onKeyDown(display::KeyboardEvent& event);
};

} // namespace quor::solitaire
