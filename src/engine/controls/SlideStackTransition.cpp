/*
 * Slides two screens together with one tween and decides the direction from a stack of the classes
 * of screens left behind. The class of the screen now showing is not pushed until it is left.
 */
#include "engine/controls/SlideStackTransition.h"

#include "engine/controls/ScreenNavigator.h"
#include "engine/tween/Juggler.h"
#include "engine/tween/Tween.h"

#include <algorithm>

namespace quor {

void SlideStackTransition::run(ScreenNavigator& navigator, const std::shared_ptr<display::DisplayObject>& from,
    const std::shared_ptr<display::DisplayObject>& to, std::function<void()> done)
{
    // With one screen missing there is nothing to slide, and the stack stays as it is.
    if (!from || !to) {
        done();
        return;
    }
    const std::type_index toClass = typeid(*to);
    const double width = navigator.viewWidth();
    double direction = 1;
    const auto found = std::find(_stack.begin(), _stack.end(), toClass);
    if (found == _stack.end()) {
        _stack.push_back(typeid(*from));
    } else {
        // Everything from the found class upwards goes: with A, B on the stack, returning to A
        // empties it.
        _stack.erase(found, _stack.end());
        direction = -1;
    }
    // From the right for a push, from the left for a pop; the old screen keeps one width away.
    const double start = direction * width;
    // At a width of 320 a push moves the new screen from 320 to 0 and the old one from 0 to -320;
    // a pop mirrors this.
    const double offset = -direction * width;
    to->setX(start);
    from->setX(start + offset);
    // Weak pointers keep the tween from holding a screen that is removed during the slide.
    std::weak_ptr<display::DisplayObject> incoming = to;
    std::weak_ptr<display::DisplayObject> outgoing = from;
    const auto move = [incoming, outgoing, offset](double x) {
        if (auto screen = incoming.lock()) {
            screen->setX(x);
        }
        if (auto screen = outgoing.lock()) {
            screen->setX(x + offset);
        }
    };
    auto tween = create<Tween>(nullptr, _seconds, _ease);
    tween->fromTo(move, start, 0);
    tween->onComplete.add(std::move(done));
    Juggler::main().add(tween);
}

} // namespace quor
