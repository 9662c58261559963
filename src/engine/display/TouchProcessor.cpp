/*
 * Keeps the list of current touches and reports each change to the object concerned. A press or
 * hover looks for its target through the stage, while moves and releases reuse the target stored
 * in the touch. The public pointer methods update _touches first and then call dispatch, which
 * sends a copy of the list. Listeners run inside dispatch and may change the list, so pointers
 * into _touches must not be used after it without a new find.
 */
#include "engine/display/TouchProcessor.h"

#include "engine/display/Stage.h"
#include "engine/display/TouchEvent.h"
#include "engine/runtime/Clock.h"

#include <algorithm>
#include <cmath>

namespace quor::display {

Touch* TouchProcessor::find(int id)
{
    const auto found = std::find_if(_touches.begin(), _touches.end(), [id](const Touch& t) { return t.id == id; });
    return found == _touches.end() ? nullptr : &*found;
}

std::shared_ptr<DisplayObject> TouchProcessor::hit(double x, double y)
{
    auto target = _stage.hitTest({x, y});
    // Outside the stage's bounds, or when the stage is not touchable, the hit test finds nothing
    // and the stage itself becomes the target.
    if (!target) {
        return std::static_pointer_cast<DisplayObject>(_stage.shared_from_this());
    }
    return target;
}

void TouchProcessor::dispatch(const Touch& changed, const std::shared_ptr<DisplayObject>& target)
{
    if (!target || target->isDisposed()) {
        return;
    }
    // Every touch rides along, so a listener sees the whole hand; only the changed one moved.
    std::vector<Touch> touches = _touches;
    if (!find(changed.id)) {
        touches.push_back(changed);
    }
    // Phases are adjusted in the copy alone; a finger that last moved is reported as Stationary
    // here but stays Moved in _touches.
    for (auto& each : touches) {
        if (each.id == changed.id) {
            each = changed;
        } else if (each.phase == TouchPhase::Moved || each.phase == TouchPhase::Began) {
            each.phase = TouchPhase::Stationary;
        }
    }
    TouchEvent event(std::move(touches));
    target->dispatchEvent(event);
}

int TouchProcessor::tapCountAt(double x, double y, double nowMs) const
{
    if (!_lastTap) {
        return 1;
    }
    // Time runs from the last release to this press. After a first tap released at 1000 ms at
    // (100, 100), a press at 1250 ms at (115, 120) is 250 ms later and exactly 25 points away, so
    // it counts as 2.
    const bool soon = nowMs - _lastTap->timeMs <= MultiTapTimeMs;
    const bool near = std::hypot(x - _lastTap->x, y - _lastTap->y) <= MultiTapDistance;
    return soon && near ? _lastTap->count + 1 : 1;
}

void TouchProcessor::endHover(int id, const std::shared_ptr<DisplayObject>& newTarget)
{
    Touch* hover = find(id);
    if (!hover || hover->phase != TouchPhase::Hover) {
        return;
    }
    auto oldTarget = hover->target.lock();
    if (oldTarget != newTarget && oldTarget) {
        Touch leaving = *hover;
        leaving.target = newTarget;
        // Stored before dispatch, since a listener may change _touches and leave hover pointing
        // nowhere.
        hover->target = newTarget;
        dispatch(leaving, oldTarget);
    }
}

void TouchProcessor::pointerHover(int id, double x, double y)
{
    if (_ignore) {
        return;
    }
    auto target = hit(x, y);
    Touch* existing = find(id);
    if (existing && existing->phase != TouchPhase::Hover) {
        return;
    }
    if (existing) {
        endHover(id, target);
        // Looked up again because endHover may have run listeners that changed the list.
        existing = find(id);
    }
    Touch touch = existing ? *existing : Touch{};
    touch.id = id;
    touch.phase = TouchPhase::Hover;
    touch.previousGlobalX = existing ? touch.globalX : x;
    touch.previousGlobalY = existing ? touch.globalY : y;
    touch.globalX = x;
    touch.globalY = y;
    touch.timestampMs = Clock::nowMs();
    touch.target = target;
    if (existing) {
        *existing = touch;
    } else {
        _touches.push_back(touch);
    }
    dispatch(touch, target);
}

void TouchProcessor::pointerDown(int id, double x, double y)
{
    if (_ignore) {
        return;
    }
    auto target = hit(x, y);
    endHover(id, target);
    // Removes the hover entry, or an earlier touch that had no release, so that an id is in the
    // list once.
    std::erase_if(_touches, [id](const Touch& t) { return t.id == id; });
    const bool othersDown
        = std::any_of(_touches.begin(), _touches.end(), [](const Touch& t) { return t.phase != TouchPhase::Hover; });
    // The refused pointer gets no entry, so its later moves and release find nothing and are
    // dropped too. Hovering pointers do not count as down.
    if (othersDown && !_multiTouch) {
        return;
    }
    const double now = Clock::nowMs();
    Touch touch;
    touch.id = id;
    touch.phase = TouchPhase::Began;
    // Equal current and previous positions mean that a new touch starts with no movement.
    touch.globalX = touch.previousGlobalX = x;
    touch.globalY = touch.previousGlobalY = y;
    touch.tapCount = tapCountAt(x, y, now);
    touch.timestampMs = now;
    touch.target = target;
    _touches.push_back(touch);
    dispatch(touch, target);
}

void TouchProcessor::pointerMove(int id, double x, double y)
{
    if (_ignore) {
        return;
    }
    Touch* touch = find(id);
    if (!touch || touch->phase == TouchPhase::Hover) {
        return;
    }
    touch->phase = TouchPhase::Moved;
    touch->previousGlobalX = touch->globalX;
    touch->previousGlobalY = touch->globalY;
    touch->globalX = x;
    touch->globalY = y;
    touch->timestampMs = Clock::nowMs();
    // The copy stays valid if a listener changes _touches. Should the target have been destroyed,
    // lock gives null and dispatch sends nothing.
    const Touch copy = *touch;
    dispatch(copy, copy.target.lock());
}

void TouchProcessor::pointerUp(int id, double x, double y)
{
    if (_ignore) {
        return;
    }
    Touch* touch = find(id);
    if (!touch || touch->phase == TouchPhase::Hover) {
        return;
    }
    Touch ended = *touch;
    ended.phase = TouchPhase::Ended;
    ended.previousGlobalX = ended.globalX;
    ended.previousGlobalY = ended.globalY;
    ended.globalX = x;
    ended.globalY = y;
    ended.timestampMs = Clock::nowMs();
    *touch = ended;
    // Recorded before the listeners run; the count is carried along so that a third quick tap can
    // become 3.
    _lastTap = LastTap{x, y, ended.timestampMs, ended.tapCount};
    dispatch(ended, ended.target.lock());
    // The ended touch stays listed while its listeners run and is then removed by id, as the touch
    // pointer may no longer be valid.
    std::erase_if(_touches, [id](const Touch& t) { return t.id == id; });
}

void TouchProcessor::setIgnoreTouches(bool ignore)
{
    _ignore = ignore;
    if (ignore) {
        // With the list empty, a pointer still held down when touches are allowed again is not
        // followed until its next press.
        _touches.clear();
    }
}

} // namespace quor::display
