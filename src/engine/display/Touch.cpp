/*
 * Converts a touch's stage points into an object's space, and tests containment by climbing from
 * the target through its parents.
 */
#include "engine/display/Touch.h"

#include "engine/display/DisplayObjectContainer.h"

namespace quor::display {

Point Touch::location(const DisplayObject& space) const
{
    return space.globalToLocal({globalX, globalY});
}

Point Touch::previousLocation(const DisplayObject& space) const
{
    return space.globalToLocal({previousGlobalX, previousGlobalY});
}

bool Touch::isTouching(const DisplayObject& object) const
{
    // A destroyed target locks to null, which skips the loop.
    auto node = target.lock();
    for (; node; node = node->parent()) {
        if (node.get() == &object) {
            return true;
        }
    }
    return false;
}

} // namespace quor::display
