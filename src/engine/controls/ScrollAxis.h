#pragma once

#include "engine/tween/Easing.h"

namespace quor {

/// The motion of a scroller along one axis: dragging with resistance past the edges, throwing with
/// inertia, bouncing back from an elastic edge, snapping to pages and animated scrolls.
/// Time is given to it in milliseconds by its owner, so a test moves it with a manual clock.
/// Positions grow as the content moves up or left; the range is [minimum, maximum].
class ScrollAxis {
public:
    /// Velocity kept per millisecond of a throw.
    static constexpr double Deceleration = 0.998;
    /// How far the content follows a finger past an elastic edge.
    static constexpr double ElasticResistance = 0.33;
    static constexpr double BounceMs = 500;
    static constexpr double SnapMs = 500;
    /// Below this speed, in points per millisecond, a throw has ended.
    static constexpr double StopSpeed = 0.01;
    /// Only finger moves of this many last milliseconds count towards a throw's speed.
    static constexpr double VelocityWindowMs = 100;
    static constexpr double MaxSpeed = 10;

    void setRange(double minimum, double maximum);
    double minimum() const { return _minimum; }
    double maximum() const { return _maximum; }
    double position() const { return _position; }
    /// Jumps there at once, stopping any motion; clamped to the range unless asked not to.
    void setPosition(double position, bool clamped = true);

    void setElastic(bool elastic) { _elastic = elastic; }
    bool elastic() const { return _elastic; }
    /// Throws end on a multiple of this from the minimum; 0 for none.
    void setSnapInterval(double interval) { _snap = interval > 0 ? interval : 0; }
    double snapInterval() const { return _snap; }

    /// A finger went down at this coordinate: motion stops where it is.
    void beginDrag(double pointer, double nowMs);
    void dragTo(double pointer, double nowMs);
    /// The finger left: throw on with the speed of its last moves, or bounce back from an edge.
    void endDrag(double nowMs);
    bool dragging() const { return _dragging; }

    /// Moves there over ms with the ease (at once for 0 ms).
    void animateTo(double target, double ms, Ease ease = Ease::CubicOut);
    /// Runs the motion on by elapsed milliseconds. Returns whether the position changed.
    bool advance(double elapsedMs);
    /// A throw, bounce or animated scroll is running.
    bool moving() const { return _mode != Mode::Still; }
    double velocity() const { return _velocity; }

private:
    enum class Mode { Still, Throw, Animate };

    double clamp(double position) const;
    double resisted(double raw) const;
    double snapped(double position) const;
    void settle();

    double _minimum = 0;
    double _maximum = 0;
    double _position = 0;
    bool _elastic = true;
    double _snap = 0;

    bool _dragging = false;
    double _dragStartPointer = 0;
    double _dragStartPosition = 0;
    double _lastPointer = 0;
    double _lastMs = 0;
    double _velocity = 0;

    Mode _mode = Mode::Still;
    double _from = 0;
    double _to = 0;
    double _durationMs = 0;
    double _elapsedMs = 0;
    Ease _ease = Ease::CubicOut;
};

} // namespace quor
