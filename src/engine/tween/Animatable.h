#pragma once

#include "engine/runtime/Object.h"

namespace quor {

/// Something a Juggler moves forward in time: a tween, a timer or a timeline.
/// Once complete it stays complete; the juggler drops it at its next advance.
class Animatable : public Object {
public:
    /// Moves on by seconds and returns the part of them left over once it completed (0 while it
    /// still runs), so that a timeline can hand that time to what follows.
    virtual double advance(double seconds) = 0;
    /// Completes at once: end values are set and the completion runs, once. Nothing when complete.
    virtual void finish() = 0;
    /// True once it ran to its end, was finished, was disposed or lost its target.
    virtual bool isComplete() const = 0;
    /// Whether this moves the given object; Juggler::removeTweens asks it.
    virtual bool targets(const Object& object) const = 0;
};

} // namespace quor
