#pragma once

#include "engine/runtime/Object.h"

#include <memory>

namespace quor {

/// Which touches a scroller has taken over by dragging. A button under the finger asks before it
/// triggers: a touch that scrolled the list never also presses what it began on.
class TouchClaims {
public:
    /// The claim lasts while the claimer is alive and not disposed, or until released.
    static void claim(int touchId, const Object& claimer);
    static void release(int touchId, const Object& claimer);
    static bool claimed(int touchId);
};

} // namespace quor
