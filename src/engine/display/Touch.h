#pragma once

#include "engine/display/Geometry.h"

#include <memory>

namespace quor::display {

class DisplayObject;

enum class TouchPhase {
    /// The pointer moves over an object with no button down.
    Hover,
    Began,
    Moved,
    /// Down and not moving while another touch changes.
    Stationary,
    Ended,
};

/// One finger (or the mouse) on the stage, in stage points. A touch keeps the target it began on
/// until it ends, wherever it moves.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Hover;
    double globalX = 0;
    double globalY = 0;
    double previousGlobalX = 0;
    double previousGlobalY = 0;
    /// 1 for a single tap, 2 for the second tap of a double tap, and so on.
    int tapCount = 0;
    /// Clock::nowMs() of the last change.
    double timestampMs = 0;
    std::weak_ptr<DisplayObject> target;

    /// The position in the space of an object.
    Point location(const DisplayObject& space) const;
    Point previousLocation(const DisplayObject& space) const;
    /// The touch's target is the object or lies inside it.
    bool isTouching(const DisplayObject& object) const;
};

} // namespace quor::display
