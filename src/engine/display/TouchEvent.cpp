/*
 * Filters an event's touches by target and phase, where no phase means any phase matches; the
 * pointers returned point into the event's own list and must not outlive it.
 */
#include "engine/display/TouchEvent.h"

namespace quor::display {

const display::Touch* TouchEvent::getTouch(const DisplayObject& target, std::optional<TouchPhase> phase) const
{
    for (const auto& touch : _touches) {
        if ((!phase || touch.phase == *phase) && touch.isTouching(target)) {
            return &touch;
        }
    }
    return nullptr;
}

std::vector<const display::Touch*> TouchEvent::getTouches(
    const DisplayObject& target, std::optional<TouchPhase> phase) const
{
    std::vector<const display::Touch*> found;
    for (const auto& touch : _touches) {
        if ((!phase || touch.phase == *phase) && touch.isTouching(target)) {
            found.push_back(&touch);
        }
    }
    return found;
}

} // namespace quor::display
