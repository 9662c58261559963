/*
 * Keeps two states side by side: whether the switch is on, and where the thumb stands between 0
 * and 1. handleTouch moves the thumb directly during a drag and decides the selection when the
 * touch ends; setSelected changes the selection and has slideTo bring the thumb after it. Both
 * only write the position and invalidate, and draw works out thumb, tracks and labels from it. The
 * tweens are registered under the switch itself, so a new slide, a drag or disposal can remove a
 * running one.
 */
#include "engine/controls/ToggleSwitch.h"

#include "engine/controls/Scroller.h"
#include "engine/controls/TouchClaims.h"
#include "engine/display/TouchEvent.h"
#include "engine/tween/Juggler.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace quor {

namespace {
constexpr double Middle = 0.5;
} // namespace

void ToggleSwitch::onCreate()
{
    Control::onCreate();
    _tracks = create<display::Sprite>();
    _labels = create<display::Sprite>();
    _labels->setTouchable(false);
    addChild(_tracks);
    addChild(_labels);
    addEventListener(display::Event::Touch, bind([this](display::Event& event) { handleTouch(event); }));
}

void ToggleSwitch::onDispose()
{
    Juggler::main().removeTweens(*this);
    onChange.removeAll();
    Control::onDispose();
}

// An equal value returns early, with no slide and no signal. The selection is already the new one
// when onChange is sent, though an animated thumb may still be on its way.
void ToggleSwitch::setSelected(bool selected, bool animate)
{
    if (selected == _selected) {
        return;
    }
    _selected = selected;
    slideTo(selected ? 1 : 0, animate);
    invalidate(Invalidation::Selected);
    onChange.dispatch();
}

// Swaps a part held in slot for another and puts it into the given container. Null just takes the
// old part out, and the same object again changes nothing.
void ToggleSwitch::replace(std::shared_ptr<display::DisplayObject>& slot,
    std::shared_ptr<display::DisplayObject> object, const std::shared_ptr<display::DisplayObjectContainer>& into)
{
    if (slot == object) {
        return;
    }
    if (slot) {
        slot->removeFromParent(true);
    }
    slot = std::move(object);
    if (slot) {
        into->addChild(slot);
    }
    invalidate(Invalidation::Styles);
}

void ToggleSwitch::setOnTrackSkin(std::shared_ptr<display::DisplayObject> skin)
{
    replace(_onTrack, std::move(skin), _tracks);
}

void ToggleSwitch::setOffTrackSkin(std::shared_ptr<display::DisplayObject> skin)
{
    replace(_offTrack, std::move(skin), _tracks);
}

void ToggleSwitch::setThumb(std::shared_ptr<display::DisplayObject> thumb)
{
    // The thumb goes straight into the switch, after the track and label layers from onCreate, so
    // it is drawn above both.
    replace(_thumb, std::move(thumb), std::static_pointer_cast<display::DisplayObjectContainer>(shared_from_this()));
}

void ToggleSwitch::setTrackLayoutMode(TrackLayoutMode mode)
{
    _mode = mode;
    invalidate(Invalidation::Styles);
}

void ToggleSwitch::setOnLabel(std::shared_ptr<Label> label)
{
    // replace needs a reference to a DisplayObject pointer, which a Label pointer cannot bind to.
    // It works on this temporary, and the member is set separately afterwards.
    std::shared_ptr<display::DisplayObject> slot = _onLabel;
    replace(slot, label, _labels);
    _onLabel = std::move(label);
}

void ToggleSwitch::setOffLabel(std::shared_ptr<Label> label)
{
    std::shared_ptr<display::DisplayObject> slot = _offLabel;
    replace(slot, label, _labels);
    _offLabel = std::move(label);
}

void ToggleSwitch::setPaddingTop(double padding)
{
    _paddingTop = padding;
    invalidate(Invalidation::Styles);
}

void ToggleSwitch::setLabelPadding(double left, double right)
{
    _labelPaddingLeft = left;
    _labelPaddingRight = right;
    invalidate(Invalidation::Styles);
}

// How far the thumb can slide: a switch 100 wide with a thumb of 40 gives 60. A thumb as wide as
// the switch gives 0, which callers must not divide by.
double ToggleSwitch::travel() const
{
    const double thumbWidth = _thumb ? _thumb->width() : 0;
    return std::max(0.0, actualWidth() - thumbWidth);
}

void ToggleSwitch::slideTo(double position, bool animate)
{
    auto& juggler = Juggler::main();
    // Any slide still running goes first, or it would keep writing the position against the new
    // one.
    juggler.removeTweens(*this);
    if (!animate) {
        _position = position;
        invalidate(Invalidation::Size);
        return;
    }
    // The callbacks hold the switch weakly and do nothing once it is gone.
    std::weak_ptr<ToggleSwitch> weak = std::static_pointer_cast<ToggleSwitch>(shared_from_this());
    auto tween = juggler.tween(shared_from_this(), SlideSeconds, Ease::QuadOut);
    tween->animate(
        [weak] {
            auto self = weak.lock();
            return self ? self->_position : 0.0;
        },
        [weak](double value) {
            if (auto self = weak.lock()) {
                self->_position = value;
                self->invalidate(Invalidation::Size);
            }
        },
        position);
}

void ToggleSwitch::handleTouch(display::Event& event)
{
    auto* touches = event.as<display::TouchEvent>();
    if (touches == nullptr || !isEnabled()) {
        return;
    }
    const auto* touch = touches->getTouch(*this);
    if (touch == nullptr) {
        return;
    }
    auto keepAlive = shared_from_this();
    const auto point = touch->location(*this);
    // The first touch to begin is followed; another finger is ignored while its id is held.
    if (touch->phase == display::TouchPhase::Began && !_touchId) {
        _touchId = touch->id;
        _touchStartX = point.x;
        _positionAtTouch = _position;
        _dragged = false;
        return;
    }
    // An empty _touchId equals no id, so a touch whose beginning was not seen here stops at this
    // check too.
    if (_touchId != touch->id) {
        return;
    }
    if (touch->phase == display::TouchPhase::Moved && !TouchClaims::claimed(touch->id)) {
        const double threshold = Scroller::MinimumDragDistance * layoutScale();
        // Stays true once the distance is reached, so moving the finger back does not turn a drag
        // into a tap.
        _dragged = _dragged || std::abs(point.x - _touchStartX) >= threshold;
        if (_dragged && travel() > 0) {
            Juggler::main().removeTweens(*this);
            // Measured from where the drag began, not from the last move: with a travel of 60,
            // starting at 0 and moving 45 to the right gives 0.75.
            _position = std::clamp(_positionAtTouch + (point.x - _touchStartX) / travel(), 0.0, 1.0);
            invalidate(Invalidation::Size);
        }
        return;
    }
    if (touch->phase != display::TouchPhase::Ended) {
        return;
    }
    _touchId.reset();
    // The touch was taken over by dragging elsewhere, so the thumb returns to the current state
    // and nothing flips.
    if (TouchClaims::claimed(touch->id)) {
        slideTo(_selected ? 1 : 0, true);
        return;
    }
    // A drag goes by where the thumb was let go, the exact middle counting as on; a tap flips the
    // state.
    const bool wanted = _dragged ? _position >= Middle : !_selected;
    // setSelected would return early for an equal value and leave the thumb where the drag put it,
    // so the slide back is started here.
    if (wanted == _selected) {
        slideTo(_selected ? 1 : 0, true);
        return;
    }
    setSelected(wanted, true);
}

void ToggleSwitch::draw()
{
    const double trackWidth = _onTrack ? _onTrack->width() : 0;
    const double trackHeight = _onTrack ? _onTrack->height() : 0;
    const double thumbHeight = _thumb ? _thumb->height() : 0;
    // Sliding invalidates only Size, so the measured size is kept meanwhile and not read again
    // from a track that this method resizes.
    if (drawing(Invalidation::Styles) || actualWidth() == 0) {
        setMeasuredSize(std::max(trackWidth, _thumb ? _thumb->width() : 0), std::max(trackHeight, thumbHeight));
    }
    const double thumbX = std::round(travel() * _position);
    const double thumbWidth = _thumb ? _thumb->width() : 0;
    if (_mode == TrackLayoutMode::Single || !_offTrack) {
        if (_onTrack) {
            _onTrack->setPosition(0, 0);
            _onTrack->setWidth(actualWidth());
            _onTrack->setHeight(actualHeight());
        }
    } else {
        // The tracks meet under the middle of the thumb. At width 100, thumb 40 and position 0.5,
        // the thumb stands at 30 and the split is at 50.
        const double split = thumbX + thumbWidth / 2;
        if (_onTrack) {
            _onTrack->setPosition(0, 0);
            _onTrack->setWidth(std::max(0.0, split));
            _onTrack->setHeight(actualHeight());
        }
        _offTrack->setPosition(split, 0);
        _offTrack->setWidth(std::max(0.0, actualWidth() - split));
        _offTrack->setHeight(actualHeight());
    }
    if (_thumb) {
        _thumb->setPosition(thumbX, _paddingTop + std::round((actualHeight() - _paddingTop - thumbHeight) / 2));
    }
    const auto placeLabel = [&](const std::shared_ptr<Label>& label, double left, double right) {
        if (!label) {
            return;
        }
        // Brings the label up to date first, since its size is read right below.
        label->validate();
        const double x = left + (right - left - label->width()) / 2;
        label->setPosition(
            std::round(x), _paddingTop + std::round((actualHeight() - _paddingTop - label->height()) / 2));
    };
    // Each label is centred in a box one travel wide beside the thumb and moves with it. At width
    // 100, thumb 40 and no label padding, the on label's box runs from -60 to 0 when off, wholly
    // outside the clip, and from 0 to 60 when on.
    placeLabel(_onLabel, thumbX - travel() + _labelPaddingLeft, thumbX - _labelPaddingRight);
    placeLabel(_offLabel, thumbX + thumbWidth + _labelPaddingLeft, thumbX + thumbWidth + travel() - _labelPaddingRight);
    _labels->setClipRect(display::Rectangle{0, 0, actualWidth(), actualHeight()});
}

} // namespace quor
