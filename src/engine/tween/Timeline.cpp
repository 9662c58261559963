/*
 * Steps through its children by index, passing on the time each one leaves over, and completes
 * after the last.
 */
#include "engine/tween/Timeline.h"

namespace quor {

Timeline& Timeline::append(std::shared_ptr<Animatable> animatable)
{
    if (animatable && !_complete) {
        _children.push_back(std::move(animatable));
    }
    return *this;
}

double Timeline::advance(double seconds)
{
    if (_complete) {
        return seconds;
    }
    // Indexes, not iterators: a child's listener may append to this timeline.
    while (_current < _children.size()) {
        const auto child = _children[_current];
        // A child with 0.3 seconds to go that is handed 0.5 returns 0.2, which the next child gets
        // in the same pass.
        seconds = child->advance(seconds);
        // A child's listener may have finished or disposed this timeline; going on would dispatch
        // onComplete a second time.
        if (_complete) {
            return seconds;
        }
        if (!child->isComplete()) {
            return 0;
        }
        ++_current;
    }
    complete();
    return seconds;
}

void Timeline::finish()
{
    while (!_complete && _current < _children.size()) {
        const auto child = _children[_current];
        child->finish();
        ++_current;
    }
    if (!_complete) {
        complete();
    }
}

bool Timeline::targets(const Object& object) const
{
    for (std::size_t index = _current; index < _children.size(); ++index) {
        if (_children[index]->targets(object)) {
            return true;
        }
    }
    return false;
}

void Timeline::onDispose()
{
    // Set before the children go, so that an advance() further up the stack stops.
    _complete = true;
    for (const auto& child : _children) {
        child->dispose();
    }
    _children.clear();
    onComplete.removeAll();
}

void Timeline::complete()
{
    _complete = true;
    onComplete.dispatch();
}

} // namespace quor
