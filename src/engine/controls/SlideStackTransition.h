#pragma once

#include "engine/controls/ScreenTransition.h"
#include "engine/runtime/Object.h"
#include "engine/tween/Easing.h"

#include <typeindex>
#include <vector>

namespace quor {

/// Slides screens sideways as a stack of screen classes: a screen whose class is not in the stack is
/// pushed, sliding in from the right while the old one leaves to the left; a screen whose class is
/// in the stack pops back to it, sliding in from the left. The first screen appears in place.
/// Slides run on the main juggler.
class SlideStackTransition : public Object, public ScreenTransition {
public:
    static constexpr double DefaultSeconds = 0.25;

    void setDuration(double seconds) { _seconds = seconds; }
    double duration() const { return _seconds; }
    void setEase(Ease ease) { _ease = ease; }
    /// Forgets the stack: the next screen is pushed.
    void clearStack() { _stack.clear(); }
    const std::vector<std::type_index>& stack() const { return _stack; }

    void run(ScreenNavigator& navigator, const std::shared_ptr<display::DisplayObject>& from,
        const std::shared_ptr<display::DisplayObject>& to, std::function<void()> done) override;

private:
    std::vector<std::type_index> _stack;
    double _seconds = DefaultSeconds;
    Ease _ease = Ease::CubicOut;
};

} // namespace quor
