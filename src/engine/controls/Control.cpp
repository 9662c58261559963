/*
 * Collects changes to a control as flags and turns them into draw() calls shortly before painting.
 * Setters store a value, refresh the actual size at once where it is affected, and call
 * invalidate(), which queues one validation however many changes follow. validate() then hands the
 * collected flags to draw(), which may report a measured size through setMeasuredSize(). Nothing
 * is drawn before the first arrival on the stage has run initialize().
 */
#include "engine/controls/Control.h"

#include "engine/display/BeforeRender.h"
#include "engine/display/Redraw.h"

#include <algorithm>
#include <cmath>

namespace quor {

namespace {
/// Draws that invalidate themselves again are run at most this often in one validation, so that a
/// control which always invalidates itself cannot hang the frame.
constexpr int MaxDrawsPerValidation = 4;

double& scaleSlot()
{
    static double scale = 1;
    return scale;
}

bool usable(double size)
{
    return std::isfinite(size) && size >= 0;
}
} // namespace

double Control::layoutScale()
{
    return scaleSlot();
}

void Control::setLayoutScale(double scale)
{
    if (std::isfinite(scale) && scale > 0) {
        scaleSlot() = scale;
    }
}

void Control::onCreate()
{
    Sprite::onCreate();
    // The stage event is sent to every object of a subtree that arrives, so each control hears of its own arrival.
    addEventListener(display::Event::AddedToStage, bind([this](display::Event&) { arrived(); }));
}

void Control::arrived()
{
    if (_initialized) {
        // Flags left over from a validation that was skipped off the stage are still set, so they
        // are queued again here; with none set this does nothing.
        invalidate(_invalid);
        return;
    }
    // Set before initialize(), so that an invalidate() made inside it can already queue a
    // validation.
    _initialized = true;
    initialize();
    invalidate(Invalidation::All);
}

void Control::invalidate(std::uint32_t flags)
{
    if (isDisposed()) {
        return;
    }
    _invalid |= flags;
    if (_invalid == 0) {
        return;
    }
    display::Redraw::request();
    if (_initialized && !_queuedForValidation) {
        // Validated before the frame is drawn, so that the new layout is drawn in that frame.
        _queuedForValidation = true;
        display::BeforeRender::add(bind([this] {
            _queuedForValidation = false;
            if (onStage()) {
                validate();
            }
        }));
    }
}

void Control::validate()
{
    // A draw() that calls validate() on its own control returns here instead of recursing.
    if (!_initialized || _validating || _invalid == 0 || isDisposed()) {
        return;
    }
    _validating = true;
    auto keepAlive = shared_from_this();
    for (int pass = 0; pass < MaxDrawsPerValidation && _invalid != 0 && !isDisposed(); ++pass) {
        // The flags move to _drawing and _invalid is emptied before draw(), so a change made
        // during the draw is told apart and gets another pass. Flags still set after the last pass
        // stay for a later validation.
        _drawing = _invalid;
        _invalid = 0;
        ++_drawCount;
        draw();
        _drawing = 0;
    }
    _validating = false;
}

void Control::render(display::Painter& painter)
{
    // Catches changes made after the queued validation ran, so that they are painted in this
    // frame.
    validate();
    Sprite::render(painter);
}

void Control::setEnabled(bool enabled)
{
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    setTouchable(enabled);
    invalidate(Invalidation::State);
}

double Control::width() const
{
    return _actualWidth * std::abs(scaleX());
}

double Control::height() const
{
    return _actualHeight * std::abs(scaleY());
}

void Control::setWidth(double width)
{
    const auto scale = std::abs(scaleX());
    // The stored size is unscaled: at scale 0.5 a width of 100 is kept as 200, and width() reads
    // 100 again. At scale 0 the value is kept as given, which avoids dividing by zero.
    const auto value = scale > 0 ? width / scale : width;
    if (!usable(value) || _explicitWidth == value) {
        return;
    }
    _explicitWidth = value;
    updateActualSize();
    invalidate(Invalidation::Size);
}

void Control::setHeight(double height)
{
    const auto scale = std::abs(scaleY());
    const auto value = scale > 0 ? height / scale : height;
    if (!usable(value) || _explicitHeight == value) {
        return;
    }
    _explicitHeight = value;
    updateActualSize();
    invalidate(Invalidation::Size);
}

void Control::setSize(double width, double height)
{
    setWidth(width);
    setHeight(height);
}

void Control::clearExplicitSize()
{
    _explicitWidth.reset();
    _explicitHeight.reset();
    updateActualSize();
    invalidate(Invalidation::Size);
}

void Control::setMinWidth(double width)
{
    if (!usable(width) || _minWidth == width) {
        return;
    }
    _minWidth = width;
    updateActualSize();
    invalidate(Invalidation::Size);
}

void Control::setMinHeight(double height)
{
    if (!usable(height) || _minHeight == height) {
        return;
    }
    _minHeight = height;
    updateActualSize();
    invalidate(Invalidation::Size);
}

bool Control::setMeasuredSize(double width, double height)
{
    _measuredWidth = usable(width) ? width : 0;
    _measuredHeight = usable(height) ? height : 0;
    const auto oldWidth = _actualWidth;
    const auto oldHeight = _actualHeight;
    updateActualSize();
    return oldWidth != _actualWidth || oldHeight != _actualHeight;
}

void Control::updateActualSize()
{
    // The minimum bounds the measured size alone: measured 30 with a minimum of 44 gives 44, while
    // an explicit 30 stays 30.
    _actualWidth = _explicitWidth.value_or(std::max(_measuredWidth, _minWidth));
    _actualHeight = _explicitHeight.value_or(std::max(_measuredHeight, _minHeight));
    display::Redraw::request();
}

} // namespace quor
