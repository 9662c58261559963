/*
 * Turns touches, wheel steps and juggler frames into the position of the view port sprite. Input
 * changes the two axes, and applyPosition then copies their positions to the sprite and fires
 * onScroll. Where an axis is left moving, startMotion puts a Motion on the main juggler, which
 * calls advance until both axes are still. The ranges come from the measured content in draw, so
 * the position setters validate before they touch an axis.
 */
#include "engine/controls/Scroller.h"

#include "engine/controls/TouchClaims.h"
#include "engine/display/Stage.h"
#include "engine/display/TouchEvent.h"
#include "engine/tween/Juggler.h"

#include <cmath>

namespace quor {

namespace {
constexpr double MsPerSecond = 1000;
} // namespace

/// Carries the scroller's motion from frame to frame on the main juggler while it moves.
class Scroller::Motion : public Animatable {
public:
    explicit Motion(std::weak_ptr<Scroller> scroller) : _scroller(std::move(scroller)) { }

    double advance(double seconds) override
    {
        if (auto scroller = live()) {
            // The juggler counts in seconds and the axes in milliseconds: 0.016 becomes 16.
            scroller->advance(seconds * MsPerSecond);
        }
        return 0;
    }
    void finish() override { _finished = true; }
    bool isComplete() const override
    {
        const auto scroller = live();
        // Both axes at rest end the motion as well, so a later scroll goes through startMotion
        // again.
        return _finished || isDisposed() || !scroller || !scroller->isScrolling();
    }
    bool targets(const Object& object) const override { return live().get() == &object; }

private:
    std::shared_ptr<Scroller> live() const
    {
        auto scroller = _scroller.lock();
        return scroller && !scroller->isDisposed() ? scroller : nullptr;
    }

    // Weak because the scroller owns its Motion: a strong pointer back would keep both alive for
    // good.
    std::weak_ptr<Scroller> _scroller;
    bool _finished = false;
};

void Scroller::onCreate()
{
    Control::onCreate();
    _viewPort = create<display::Sprite>();
    addChild(_viewPort);
    addEventListener(display::Event::Touch, bind([this](display::Event& event) { handleTouch(event); }));
}

void Scroller::onDispose()
{
    _wheel.disconnect();
    if (_motion) {
        _motion->dispose();
    }
    // Disposal in the middle of a touch comes before the Ended branch of handleTouch, so the claim
    // is given back here.
    if (_touchId) {
        TouchClaims::release(*_touchId, *this);
    }
    onScroll.removeAll();
    onDragEnd.removeAll();
    onScrollComplete.removeAll();
    Control::onDispose();
}

void Scroller::initialize()
{
    if (auto stage = this->stage()) {
        _wheel = stage->onOtherInput.add(*this, bind([this](const InputEvent& input) {
            if (input.kind == InputEvent::Kind::Wheel) {
                handleWheel(input);
            }
        }));
    }
}

void Scroller::draw()
{
    const auto content = contentBounds();
    // The far edges count, not width and height: content 100 wide that starts at x 20 measures
    // 120.
    setMeasuredSize(content.right(), content.bottom());
    // Pages follow the view's current size, so the intervals are set anew here and replace any set
    // by hand.
    if (_snapToPages) {
        _horizontal.setSnapInterval(actualWidth());
        _vertical.setSnapInterval(actualHeight());
    }
    updateRanges();
    if (_clip) {
        setClipRect(display::Rectangle{0, 0, actualWidth(), actualHeight()});
    } else if (clipRect()) {
        setClipRect(std::nullopt);
    }
    // setRange may have pulled a resting position inside a smaller range, and the sprite has to
    // follow.
    applyPosition();
}

display::Rectangle Scroller::contentBounds() const
{
    return _viewPort->getBounds(_viewPort.get());
}

// Content reaching to 500 in a view of 320 gives a maximum of 180, and content that fits gives 0.
// A fixed maximum replaces the measured one, but policy Off overrides both with 0.
void Scroller::updateRanges()
{
    const auto content = contentBounds();
    const auto fit = [](double extent, double view) { return std::max(0.0, extent - view); };
    const double maxX = _fixedMaxHorizontal.value_or(fit(content.right(), actualWidth()));
    const double maxY = _fixedMaxVertical.value_or(fit(content.bottom(), actualHeight()));
    _horizontal.setRange(0, _horizontalPolicy == ScrollPolicy::Off ? 0 : maxX);
    _vertical.setRange(0, _verticalPolicy == ScrollPolicy::Off ? 0 : maxY);
}

bool Scroller::scrolls(ScrollPolicy policy, double maximum) const
{
    return policy == ScrollPolicy::On || (policy == ScrollPolicy::Auto && maximum > 0);
}

void Scroller::setHorizontalScrollPosition(double position)
{
    validate();
    // Not clamped, so the position may lie past an end. setRange clamps a resting axis, which is
    // why validate comes before this line.
    _horizontal.setPosition(position, false);
    applyPosition();
}

void Scroller::setVerticalScrollPosition(double position)
{
    validate();
    _vertical.setPosition(position, false);
    applyPosition();
}

void Scroller::scrollToPosition(double horizontal, double vertical, double seconds)
{
    validate();
    const auto clampTo
        = [](const ScrollAxis& axis, double value) { return std::clamp(value, axis.minimum(), axis.maximum()); };
    // animateTo takes its target as it is, so the clamp keeps the end of the scroll in range. With
    // 0 seconds the axes jump and stay still, applyPosition shows the jump and startMotion has
    // nothing to start.
    _horizontal.animateTo(clampTo(_horizontal, horizontal), seconds * MsPerSecond);
    _vertical.animateTo(clampTo(_vertical, vertical), seconds * MsPerSecond);
    applyPosition();
    startMotion();
}

void Scroller::stopScrolling()
{
    // Setting an axis to its own position ends its motion without moving it, even in the middle of
    // a bounce past an edge. onScrollComplete does not fire for this, since advance dispatches it
    // only when a motion ends within its own step.
    _horizontal.setPosition(_horizontal.position(), false);
    _vertical.setPosition(_vertical.position(), false);
    applyPosition();
}

void Scroller::setMaxHorizontalScrollPosition(std::optional<double> maximum)
{
    _fixedMaxHorizontal = maximum;
    // Updated at once so that the getter of the maximum answers correctly before the next draw.
    updateRanges();
    invalidate(Invalidation::Scroll);
}

void Scroller::setMaxVerticalScrollPosition(std::optional<double> maximum)
{
    _fixedMaxVertical = maximum;
    updateRanges();
    invalidate(Invalidation::Scroll);
}

void Scroller::setHorizontalScrollPolicy(ScrollPolicy policy)
{
    _horizontalPolicy = policy;
    invalidate(Invalidation::Scroll);
}

void Scroller::setVerticalScrollPolicy(ScrollPolicy policy)
{
    _verticalPolicy = policy;
    invalidate(Invalidation::Scroll);
}

void Scroller::setElasticEdges(bool elastic)
{
    _horizontal.setElastic(elastic);
    _vertical.setElastic(elastic);
}

void Scroller::setSnapToPages(bool snap)
{
    _snapToPages = snap;
    // Turning paging on leaves the intervals to draw, which knows the view's size; turning it off
    // clears them here, including any set by hand.
    if (!snap) {
        _horizontal.setSnapInterval(0);
        _vertical.setSnapInterval(0);
    }
    invalidate(Invalidation::Scroll);
}

void Scroller::setClipContent(bool clip)
{
    _clip = clip;
    invalidate(Invalidation::Size);
}

// Follows one finger from Began to Ended by its id and skips the others meanwhile. The press
// starts a drag on both axes, but the content moves only after the threshold is passed.
void Scroller::handleTouch(display::Event& event)
{
    auto* touchEvent = event.as<display::TouchEvent>();
    if (touchEvent == nullptr || !isEnabled()) {
        return;
    }
    // Listeners called from the loop may drop the last outside reference to the scroller.
    auto keepAlive = shared_from_this();
    for (const auto* touch : touchEvent->getTouches(*this)) {
        const auto point = touch->location(*this);
        const bool alongX = scrolls(_horizontalPolicy, _horizontal.maximum());
        const bool alongY = scrolls(_verticalPolicy, _vertical.maximum());
        if (touch->phase == display::TouchPhase::Began && !_touchId) {
            validate();
            // Measuring at the press also picks up children that moved without an invalidation.
            updateRanges();
            _touchId = touch->id;
            _startX = point.x;
            _startY = point.y;
            // Has to be read before beginDrag, which puts both axes to rest.
            _wasMoving = isScrolling();
            _dragging = false;
            _horizontal.beginDrag(point.x, touch->timestampMs);
            _vertical.beginDrag(point.y, touch->timestampMs);
            // A touch that stops a moving list only stops it: what lies under it is not pressed.
            if (_wasMoving) {
                TouchClaims::claim(touch->id, *this);
            }
            continue;
        }
        if (_touchId != touch->id) {
            continue;
        }
        if (touch->phase == display::TouchPhase::Moved) {
            // At a layout scale of 2 the finger has to travel 16 points. The distance counts per
            // axis and only along one that scrolls, so a sideways move over a vertical list claims
            // nothing.
            const double threshold = MinimumDragDistance * layoutScale();
            const bool farX = alongX && std::abs(point.x - _startX) >= threshold;
            const bool farY = alongY && std::abs(point.y - _startY) >= threshold;
            if (!_dragging && (farX || farY)) {
                _dragging = true;
                TouchClaims::claim(touch->id, *this);
            }
            if (_dragging) {
                // dragTo measures from the press, so the first step past the threshold includes
                // the distance covered before it.
                if (alongX) {
                    _horizontal.dragTo(point.x, touch->timestampMs);
                }
                if (alongY) {
                    _vertical.dragTo(point.y, touch->timestampMs);
                }
                applyPosition();
            }
        } else if (touch->phase == display::TouchPhase::Ended) {
            _touchId.reset();
            // Both axes end the drag even if the finger never moved far enough: content caught in
            // the middle of a bounce then returns to its edge.
            _horizontal.endDrag(touch->timestampMs);
            _vertical.endDrag(touch->timestampMs);
            // Kept in a local so that _dragging is already false, and any throw already started,
            // when onDragEnd listeners run.
            const bool dragged = _dragging;
            _dragging = false;
            TouchClaims::release(touch->id, *this);
            startMotion();
            if (dragged) {
                onDragEnd.dispatch();
            }
        }
    }
}

void Scroller::handleWheel(const InputEvent& input)
{
    auto stage = this->stage();
    if (!stage || !visible() || !isEnabled()) {
        return;
    }
    // Wheel coordinates are divided by the touch scale, so 200 at a scale of 2 becomes 100; a
    // scale that is not positive counts as 1.
    const double scale = stage->touchScale() > 0 ? stage->touchScale() : 1;
    if (!getBounds(nullptr).contains(input.x / scale, input.y / scale)) {
        return;
    }
    validate();
    const bool alongY = scrolls(_verticalPolicy, _vertical.maximum());
    // The vertical axis wins when it scrolls; otherwise the wheel moves the horizontal one, and a
    // wheel with no sideways step uses its vertical step there.
    auto& axis = alongY ? _vertical : _horizontal;
    // A step away from the user moves the view back towards the top.
    const double steps = alongY ? input.wheelY : (input.wheelX != 0 ? input.wheelX : input.wheelY);
    // This clamps and stops any throw: one step of 1 takes 100 to 60, and 20 to 0 rather than past
    // the edge.
    axis.setPosition(axis.position() - steps * WheelStep);
    applyPosition();
}

void Scroller::advance(double elapsedMs)
{
    const bool wasMoving = isScrolling();
    _horizontal.advance(elapsedMs);
    _vertical.advance(elapsedMs);
    applyPosition();
    // Read again after applyPosition, so an onScroll listener that starts another scroll holds the
    // signal back. A throw that turns into a bounce stays moving and completes once, at the end of
    // the bounce.
    if (wasMoving && !isScrolling() && !_dragging) {
        onScrollComplete.dispatch();
    }
}

std::shared_ptr<display::DisplayObject> Scroller::hitTest(const display::Point& local)
{
    if (!visible() || !touchable()) {
        return nullptr;
    }
    const display::Rectangle view{0, 0, actualWidth(), actualHeight()};
    if (!view.contains(local.x, local.y)) {
        // Clipped content outside the view is not visible and takes no touches; without clipping,
        // children sticking out can still be hit.
        return _clip ? nullptr : Control::hitTest(local);
    }
    if (auto hit = Control::hitTest(local)) {
        return hit;
    }
    return std::static_pointer_cast<display::DisplayObject>(shared_from_this());
}

void Scroller::startMotion()
{
    if (!isScrolling()) {
        return;
    }
    auto& juggler = Juggler::main();
    // A second Motion on the juggler would advance the axes twice per frame and double their
    // speed.
    if (_motion && !_motion->isDisposed() && juggler.contains(*_motion)) {
        return;
    }
    _motion = create<Motion>(std::static_pointer_cast<Scroller>(shared_from_this()));
    juggler.add(_motion);
}

void Scroller::applyPosition()
{
    const double x = _horizontal.position();
    const double y = _vertical.position();
    if (x == _shownX && y == _shownY) {
        return;
    }
    // Stored before the dispatch, so a listener that calls back in at the same position returns
    // early instead of recursing.
    _shownX = x;
    _shownY = y;
    _viewPort->setPosition(-x, -y);
    onScroll.dispatch();
}

} // namespace quor
