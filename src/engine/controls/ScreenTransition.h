#pragma once

#include <functional>
#include <memory>

namespace quor::display {
class DisplayObject;
}

namespace quor {

class ScreenNavigator;

/// How a navigator moves from one screen to the next.
class ScreenTransition {
public:
    virtual ~ScreenTransition() = default;
    /// Moves from the old screen (null for none) to the new one, both already children of the
    /// navigator, and calls done once when it has finished.
    virtual void run(ScreenNavigator& navigator, const std::shared_ptr<display::DisplayObject>& from,
        const std::shared_ptr<display::DisplayObject>& to, std::function<void()> done)
        = 0;
};

} // namespace quor
