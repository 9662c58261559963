/*
 * Tracks one scroll coordinate through drags, throws and timed moves, fed with pointer samples and
 * elapsed milliseconds by its owner. A drag runs through beginDrag, dragTo and endDrag, and
 * endDrag chooses between bounce, snap, throw and rest. After that, advance has to be called until
 * moving() is false. A drag counts as Still in _mode.
 */
#include "engine/controls/ScrollAxis.h"

#include <algorithm>
#include <cmath>

namespace quor {

namespace {
/// How much faster a throw dies once it has passed an elastic edge.
constexpr double OvershootDeceleration = 0.97;
/// A newer move replaces the speed measured so far by this share.
constexpr double VelocitySmoothing = 0.8;
} // namespace

void ScrollAxis::setRange(double minimum, double maximum)
{
    _minimum = minimum;
    _maximum = std::max(minimum, maximum);
    if (!_dragging && _mode == Mode::Still) {
        _position = clamp(_position);
    }
}

void ScrollAxis::setPosition(double position, bool clamped)
{
    if (!std::isfinite(position)) {
        return;
    }
    _mode = Mode::Still;
    _velocity = 0;
    _position = clamped ? clamp(position) : position;
}

void ScrollAxis::beginDrag(double pointer, double nowMs)
{
    _dragging = true;
    _mode = Mode::Still;
    _velocity = 0;
    _dragStartPointer = _lastPointer = pointer;
    _dragStartPosition = _position;
    _lastMs = nowMs;
}

void ScrollAxis::dragTo(double pointer, double nowMs)
{
    if (!_dragging) {
        return;
    }
    const auto elapsed = nowMs - _lastMs;
    if (elapsed > 0) {
        // The content moves against the finger: dragging up scrolls down.
        const auto speed = std::clamp((_lastPointer - pointer) / elapsed, -MaxSpeed, MaxSpeed);
        // An old speed of 1 and a new one of 2 give 1.8; after a gap of more than 100 ms the old
        // speed counts for nothing.
        _velocity
            = elapsed > VelocityWindowMs ? speed : speed * VelocitySmoothing + _velocity * (1 - VelocitySmoothing);
        _lastMs = nowMs;
    }
    _lastPointer = pointer;
    // Measuring from the start of the drag keeps the edge resistance from compounding over
    // successive moves.
    _position = resisted(_dragStartPosition + (_dragStartPointer - pointer));
}

void ScrollAxis::endDrag(double nowMs)
{
    if (!_dragging) {
        return;
    }
    _dragging = false;
    // A finger that rested before lifting throws nothing.
    if (nowMs - _lastMs > VelocityWindowMs) {
        _velocity = 0;
    }
    if (_position < _minimum || _position > _maximum) {
        _velocity = 0;
        animateTo(clamp(_position), BounceMs);
        return;
    }
    if (_snap > 0) {
        // The sum of the steps a decaying throw would cover at 1 ms each: a speed of 1 travels 499
        // points.
        const auto travel = _velocity * Deceleration / (1 - Deceleration);
        auto target = snapped(_position + travel);
        // A short throw still turns the page it points to.
        if (_velocity > StopSpeed && target <= _position) {
            // At 130 with an interval of 100 and a speed of 0.03 the throw reaches about 145,
            // which snaps back to 100, so the target becomes 200.
            target = clamp(snapped(_position) + (snapped(_position) <= _position ? _snap : 0));
        } else if (_velocity < -StopSpeed && target >= _position) {
            target = clamp(snapped(_position) - (snapped(_position) >= _position ? _snap : 0));
        }
        _velocity = 0;
        animateTo(target, SnapMs);
        return;
    }
    if (std::abs(_velocity) > StopSpeed) {
        _mode = Mode::Throw;
    }
}

void ScrollAxis::animateTo(double target, double ms, Ease ease)
{
    _dragging = false;
    _velocity = 0;
    // The target is not clamped here, so callers do that first. Leaving early for 0 ms also keeps
    // advance from dividing by a zero duration.
    if (ms <= 0 || target == _position) {
        _position = target;
        _mode = Mode::Still;
        return;
    }
    _mode = Mode::Animate;
    _from = _position;
    _to = target;
    _durationMs = ms;
    _elapsedMs = 0;
    _ease = ease;
}

bool ScrollAxis::advance(double elapsedMs)
{
    if (_mode == Mode::Still || elapsedMs <= 0) {
        return false;
    }
    const auto before = _position;
    if (_mode == Mode::Animate) {
        _elapsedMs = std::min(_durationMs, _elapsedMs + elapsedMs);
        _position = _from + (_to - _from) * ease(_ease, _elapsedMs / _durationMs);
        if (_elapsedMs >= _durationMs) {
            _position = _to;
            _mode = Mode::Still;
        }
        return _position != before;
    }
    const bool outside = _position < _minimum || _position > _maximum;
    // The power ties the decay to time rather than to the number of frames: 16 ms keep about 97%
    // of the speed inside the range and 61% past an edge.
    _velocity *= std::pow(outside ? OvershootDeceleration : Deceleration, elapsedMs);
    _position += _velocity * elapsedMs;
    const bool nowOutside = _position < _minimum || _position > _maximum;
    if (nowOutside && !_elastic) {
        _position = clamp(_position);
        _velocity = 0;
        _mode = Mode::Still;
    } else if (std::abs(_velocity) < StopSpeed) {
        settle();
    }
    return _position != before;
}

double ScrollAxis::clamp(double position) const
{
    return std::clamp(position, _minimum, _maximum);
}

// With a range of 0 to 100, a raw -30 becomes -9.9 on an elastic edge and 0 on a hard one.
double ScrollAxis::resisted(double raw) const
{
    if (raw < _minimum) {
        return _elastic ? _minimum + (raw - _minimum) * ElasticResistance : _minimum;
    }
    if (raw > _maximum) {
        return _elastic ? _maximum + (raw - _maximum) * ElasticResistance : _maximum;
    }
    return raw;
}

double ScrollAxis::snapped(double position) const
{
    if (_snap <= 0) {
        return clamp(position);
    }
    // Steps count from the minimum, and the clamp makes a short last page reachable: in a range of
    // 0 to 250 with an interval of 100, 250 rounds to 300 and comes back to 250.
    return clamp(_minimum + std::round((position - _minimum) / _snap) * _snap);
}

void ScrollAxis::settle()
{
    _velocity = 0;
    if (_position < _minimum || _position > _maximum) {
        animateTo(clamp(_position), BounceMs);
        return;
    }
    _mode = Mode::Still;
}

} // namespace quor
