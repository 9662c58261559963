#pragma once

#include "engine/display/Event.h"
#include "engine/display/Touch.h"

#include <optional>
#include <vector>

namespace quor::display {

/// Sent, bubbling, to the target of a touch that changed. It holds every touch on the stage at
/// that moment; a listener picks the ones that concern it with getTouch(*this, phase).
class TouchEvent : public Event {
public:
    explicit TouchEvent(std::vector<display::Touch> touches) : Event(Event::Touch, true), _touches(std::move(touches))
    {
    }

    const std::vector<display::Touch>& touches() const { return _touches; }
    /// The first touch whose target is the object or inside it, optionally in one phase.
    const display::Touch* getTouch(const DisplayObject& target, std::optional<TouchPhase> phase = std::nullopt) const;
    std::vector<const display::Touch*> getTouches(
        const DisplayObject& target, std::optional<TouchPhase> phase = std::nullopt) const;
    bool interactsWith(const DisplayObject& target) const { return getTouch(target) != nullptr; }

private:
    std::vector<display::Touch> _touches;
};

} // namespace quor::display
