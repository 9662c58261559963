#pragma once

#include "engine/display/Event.h"
#include "engine/runtime/Input.h"

namespace quor::display {

/// A key going down or up, sent to the stage (Event::KeyDown, Event::KeyUp). preventDefault()
/// keeps the runtime from the key's default action: the back key leaving the application.
class KeyboardEvent : public Event {
public:
    KeyboardEvent(std::string type, const InputEvent& input) : Event(std::move(type)), _input(input) { }

    std::uint32_t key() const { return _input.key; }
    bool shift() const { return _input.shift; }
    bool control() const { return _input.control; }
    void preventDefault() { _input.defaultPrevented = true; }
    bool defaultPrevented() const { return _input.defaultPrevented; }

private:
    const InputEvent& _input;
};

} // namespace quor::display
