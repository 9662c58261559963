/*
 * Swaps screens in steps driven by showScreen(), a short timer and the transition's completion
 * callback. _busy spans all of these steps and turns a further request into the pending one, while
 * _transitioning covers only the last. The old screen is held by the callbacks until
 * finishTransition() removes it and takes up the pending request. clearScreen() breaks off the
 * sequence at any step.
 */
#include "engine/controls/ScreenNavigator.h"

#include "engine/display/Stage.h"

#include <stdexcept>

namespace quor {

void ScreenNavigator::addScreen(const std::string& id, ScreenItem item)
{
    _items[id] = std::move(item);
}

void ScreenNavigator::removeScreen(const std::string& id)
{
    _items.erase(id);
}

void ScreenNavigator::setInitializer(const std::string& id, Initializer initializer)
{
    const auto found = _items.find(id);
    if (found == _items.end()) {
        throw std::invalid_argument("no screen registered as \"" + id + "\"");
    }
    found->second.initializer = std::move(initializer);
}

ScreenNavigator::Screen ScreenNavigator::showScreen(const std::string& id)
{
    if (isDisposed()) {
        return nullptr;
    }
    const auto found = _items.find(id);
    if (found == _items.end()) {
        throw std::invalid_argument("no screen registered as \"" + id + "\"");
    }
    if (_busy) {
        // The id was looked up above, so an unknown one throws even while busy. Asking for A and
        // then for B while B is arriving leaves B pending, which ends as a request for the active
        // screen and does nothing.
        _pending = id;
        return nullptr;
    }
    if (id == _activeId && _active) {
        return nullptr;
    }
    auto keepAlive = shared_from_this();
    for (auto& connection : _connections) {
        // Cut before the new screen is made, so that the old one can no longer trigger navigation.
        connection.disconnect();
    }
    _connections.clear();
    const auto& item = found->second;
    auto screen = item.factory();
    if (!screen) {
        throw std::runtime_error("the factory of screen \"" + id + "\" made nothing");
    }
    if (item.initializer) {
        item.initializer(*screen);
    }
    for (const auto& outcome : item.outcomes) {
        if (!outcome.connect) {
            continue;
        }
        // An empty target selects the handler; otherwise the signal shows the target and the
        // handler is not used.
        auto fire = outcome.target.empty()
            ? std::function<void()>(bind([handler = outcome.handler] {
                  if (handler) {
                      handler();
                  }
              }))
            : std::function<void()>(bind([this, target = outcome.target] { showScreen(target); }));
        _connections.push_back(outcome.connect(*screen, std::move(fire)));
    }
    const auto previous = _active;
    _active = screen;
    _activeId = id;
    // Set before onChange goes out, so that a listener calling showScreen() leaves a pending
    // request instead of starting a second change inside this one.
    _busy = true;
    setTouchable(false);
    screen->setAlpha(0);
    fit(*screen);
    onChange.dispatch(*this, *screen);
    // A listener may have cleared or disposed the navigator; the screen must then not be added.
    if (isDisposed() || _active != screen) {
        return screen;
    }
    addChild(screen);
    _delay = create<Timer>(TransitionDelayMs, 1);
    _delay->onComplete.add(*this, bind([this, previous] { startTransition(previous); }));
    _delay->start();
    return screen;
}

void ScreenNavigator::startTransition(const Screen& previous)
{
    _delay.reset();
    setTouchable(true);
    if (_active) {
        _active->setAlpha(1);
    }
    _transitioning = true;
    auto done = bind([this, previous] { finishTransition(previous); });
    // The first screen has nothing to replace, so it finishes at once, as does a change without a
    // transition.
    if (!_transition || !previous || !_active) {
        done();
        return;
    }
    _transition->run(*this, previous, _active, done);
}

void ScreenNavigator::finishTransition(const Screen& previous)
{
    // Ignores a completion that comes a second time or after clearScreen() has reset _busy.
    if (!_busy) {
        return;
    }
    auto keepAlive = shared_from_this();
    if (previous && previous != _active) {
        previous->removeFromParent(true);
    }
    _transitioning = false;
    _busy = false;
    onTransitionComplete.dispatch();
    if (_pending && !isDisposed()) {
        // Copied and reset before the call, because a listener of onTransitionComplete may have
        // started another change. showScreen() then stores this id as pending again, and a later
        // reset would lose it.
        const auto next = *_pending;
        _pending.reset();
        showScreen(next);
    }
}

void ScreenNavigator::clearScreen()
{
    if (_delay) {
        // Stopped first, so that the timer cannot start a transition for a screen that is gone.
        _delay->dispose();
        _delay.reset();
    }
    for (auto& connection : _connections) {
        connection.disconnect();
    }
    _connections.clear();
    _pending.reset();
    // Everything shown goes, the screen sliding out with the present one included.
    removeChildren(true);
    _active.reset();
    _activeId.clear();
    _busy = false;
    _transitioning = false;
    setTouchable(true);
}

double ScreenNavigator::viewWidth()
{
    if (actualWidth() > 0) {
        return actualWidth();
    }
    const auto stage = this->stage();
    return stage ? stage->stageWidth() : 0;
}

void ScreenNavigator::fit(display::DisplayObject& screen)
{
    auto* control = dynamic_cast<Control*>(&screen);
    if (control == nullptr) {
        return;
    }
    const auto stage = this->stage();
    const double width = actualWidth() > 0 ? actualWidth() : (stage ? stage->stageWidth() : 0);
    const double height = actualHeight() > 0 ? actualHeight() : (stage ? stage->stageHeight() : 0);
    // Both sides must be known; until then the screen keeps its own size. A screen that is not a
    // Control is never resized.
    if (width > 0 && height > 0) {
        control->setSize(width, height);
    }
}

void ScreenNavigator::draw()
{
    if (_active && drawing(Invalidation::Size)) {
        fit(*_active);
    }
}

void ScreenNavigator::onDispose()
{
    // Runs while the children and the timer are still there to be released, before the base class
    // disposes itself.
    clearScreen();
    onChange.removeAll();
    onTransitionComplete.removeAll();
    _items.clear();
    _transition.reset();
    Control::onDispose();
}

} // namespace quor
