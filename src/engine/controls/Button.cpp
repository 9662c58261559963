/*
 * Turns touches into button states and signals, and shows the skin, icon and label format that fit
 * the state and selection. Setters and touch handling only store values and invalidate; draw later
 * picks the objects, swaps them in as children, styles the label and lays everything out. One
 * touch at a time is followed through _touchId, from its beginning to its end. Looks sit in arrays
 * indexed by slotOf, and an object may fill several slots, so it is disposed only when no slot
 * holds it and it is not showing.
 */
#include "engine/controls/Button.h"

#include "engine/controls/TouchClaims.h"
#include "engine/display/TouchEvent.h"

#include <algorithm>
#include <cmath>

namespace quor {

namespace {
// Up maps to 1 and Disabled to 4, leaving 0 for the default. The slot and format arrays have 5
// entries to match, so a new state needs them enlarged.
int slotOf(ButtonState state)
{
    return static_cast<int>(state) + 1;
}
} // namespace

void Button::onCreate()
{
    Control::onCreate();
    addEventListener(display::Event::Touch, bind([this](display::Event& event) { handleTouch(event); }));
}

void Button::onDispose()
{
    onPress.removeAll();
    onRelease.removeAll();
    onTriggered.removeAll();
    onChange.removeAll();
    // Skins and icons that are not showing are not children, so they are not disposed with them.
    for (auto* slots : {&_skins, &_selectedSkins, &_defaultIcon, &_selectedIcons}) {
        for (auto& slot : *slots) {
            if (slot) {
                slot->dispose();
            }
            slot.reset();
        }
    }
    _currentSkin.reset();
    _currentIcon.reset();
    _label.reset();
    Control::onDispose();
}

void Button::initialize()
{
    // A label given through setLabelControl before initialisation is kept.
    if (!_label) {
        _label = create<Label>();
        addChild(_label);
    }
}

void Button::setSelected(bool selected)
{
    if (selected == _selected) {
        return;
    }
    // The new value is stored before the dispatch, so a listener that reads isSelected sees it,
    // and one that sets the same value again causes no further signal.
    _selected = selected;
    invalidate(Invalidation::Selected);
    onChange.dispatch();
}

void Button::setDefaultSkin(Slot skin)
{
    setSlot(_skins, 0, std::move(skin));
}
void Button::setDefaultSelectedSkin(Slot skin)
{
    setSlot(_selectedSkins, 0, std::move(skin));
}
void Button::setSkin(ButtonState state, Slot skin, bool selected)
{
    setSlot(selected ? _selectedSkins : _skins, slotOf(state), std::move(skin));
}
void Button::setDefaultIcon(Slot icon)
{
    setSlot(_defaultIcon, 0, std::move(icon));
}
void Button::setDefaultSelectedIcon(Slot icon)
{
    setSlot(_selectedIcons, 0, std::move(icon));
}
void Button::setIcon(ButtonState state, Slot icon, bool selected)
{
    setSlot(selected ? _selectedIcons : _defaultIcon, slotOf(state), std::move(icon));
}

void Button::setSlot(Slots& slots, int index, Slot object)
{
    auto& slot = slots[static_cast<std::size_t>(index)];
    if (slot == object) {
        return;
    }
    // This copy keeps the old object alive once its slot is overwritten, so held can then look for
    // it in the remaining slots.
    const auto old = slot;
    slot = std::move(object);
    // The object may serve other slots too; it goes only when no slot holds it any more. One that
    // shows now goes when the next draw takes it down.
    if (old && old != _currentSkin && old != _currentIcon && !held(old)) {
        old->dispose();
    }
    invalidate(Invalidation::Styles);
}

bool Button::held(const Slot& object) const
{
    for (const auto* group : {&_skins, &_selectedSkins, &_defaultIcon, &_selectedIcons}) {
        if (std::find(group->begin(), group->end(), object) != group->end()) {
            return true;
        }
    }
    return false;
}

void Button::setLabel(std::string text)
{
    if (text == _labelText) {
        return;
    }
    _labelText = std::move(text);
    invalidate(Invalidation::Data);
}

void Button::setLabelControl(std::shared_ptr<Label> label)
{
    if (_label) {
        _label->removeFromParent(true);
    }
    _label = std::move(label);
    // The saved format belonged to the previous label; clearing it lets draw save the new label's
    // own format before styling it.
    _labelOwnFormat.reset();
    if (_label) {
        addChild(_label);
    }
    invalidate(Invalidation::Styles);
}

void Button::setFont(std::shared_ptr<BitmapFont> font)
{
    setStyle(_font, std::move(font));
}

void Button::setDefaultFormat(std::optional<TextFormat> format)
{
    setStyle(_formats[0], std::move(format));
}

void Button::setDefaultSelectedFormat(std::optional<TextFormat> format)
{
    setStyle(_selectedFormats[0], std::move(format));
}

void Button::setFormat(ButtonState state, std::optional<TextFormat> format, bool selected)
{
    setStyle((selected ? _selectedFormats : _formats)[static_cast<std::size_t>(slotOf(state))], std::move(format));
}

void Button::setPadding(double top, double right, double bottom, double left)
{
    _paddingTop = top;
    _paddingRight = right;
    _paddingBottom = bottom;
    _paddingLeft = left;
    invalidate(Invalidation::Styles);
}

void Button::setGap(double gap)
{
    setStyle(_gap, gap);
}

void Button::setIconPosition(IconPosition position)
{
    setStyle(_iconPosition, position);
}

void Button::setHorizontalAlign(HAlign align)
{
    setStyle(_horizontalAlign, align);
}

void Button::setVerticalAlign(VAlign align)
{
    setStyle(_verticalAlign, align);
}

void Button::setMinTouchSize(double width, double height)
{
    // Negative sizes become 0, which leaves the touch area at the button's own size. Nothing is
    // invalidated, as only hitTest reads these values.
    _minTouchWidth = std::max(0.0, width);
    _minTouchHeight = std::max(0.0, height);
}

void Button::setEnabled(bool enabled)
{
    Control::setEnabled(enabled);
    // Forgetting the touch means that one begun before the change cannot trigger the button
    // afterwards. The base class is updated first because changeState asks isEnabled.
    _touchId.reset();
    changeState(enabled ? ButtonState::Up : ButtonState::Disabled);
}

std::shared_ptr<display::DisplayObject> Button::hitTest(const display::Point& local)
{
    if (!visible() || !touchable()) {
        return nullptr;
    }
    const double width = std::max(actualWidth(), _minTouchWidth);
    const double height = std::max(actualHeight(), _minTouchHeight);
    // The extra size is split evenly: a button 30 wide with a minimum of 44 gets an area from x =
    // -7 to 37. A hit returns the button itself, never its skin, icon or label.
    const display::Rectangle area{(actualWidth() - width) / 2, (actualHeight() - height) / 2, width, height};
    if (area.contains(local.x, local.y)) {
        return shared_from_this() ? std::static_pointer_cast<display::DisplayObject>(shared_from_this()) : nullptr;
    }
    return nullptr;
}

void Button::handleTouch(display::Event& event)
{
    auto* touchEvent = event.as<display::TouchEvent>();
    if (touchEvent == nullptr || !isEnabled()) {
        return;
    }
    // A listener may drop the last outside reference, and the code after each dispatch still uses
    // the button.
    auto keepAlive = shared_from_this();
    const auto* touch = touchEvent->getTouch(*this);
    if (touch == nullptr) {
        // With no touch on the button, hover ends here; a button that is following a touch keeps
        // its state.
        if (!_touchId) {
            changeState(ButtonState::Up);
        }
        return;
    }
    // Uses hitTest, so the enlarged touch area counts as inside, and a button hidden during the
    // touch counts as outside.
    const auto inside = [&] { return hitTest(touch->location(*this)) != nullptr; };
    switch (touch->phase) {
    case display::TouchPhase::Hover:
        if (!_touchId) {
            changeState(inside() ? ButtonState::Hover : ButtonState::Up);
        }
        return;
    case display::TouchPhase::Began:
        // A second finger is ignored while the first is still followed.
        if (_touchId) {
            return;
        }
        _touchId = touch->id;
        changeState(ButtonState::Down);
        onPress.dispatch();
        return;
    case display::TouchPhase::Moved:
    case display::TouchPhase::Stationary:
        // An empty _touchId differs from every id, so a touch that did not begin on this button is
        // ignored too.
        if (_touchId != touch->id) {
            return;
        }
        // Leaving the area shows Up but keeps the id, so sliding back in shows Down again. A touch
        // claimed by a scroller stays Up even inside.
        changeState(inside() && !TouchClaims::claimed(touch->id) ? ButtonState::Down : ButtonState::Up);
        return;
    case display::TouchPhase::Ended: {
        if (_touchId != touch->id) {
            return;
        }
        // The touch is forgotten and the state reset before any signal goes out, so listeners find
        // the button at rest.
        _touchId.reset();
        const bool released = inside() && !TouchClaims::claimed(touch->id);
        changeState(ButtonState::Up);
        if (!released) {
            return;
        }
        onRelease.dispatch();
        if (isDisposed()) {
            return;
        }
        if (_toggle) {
            setSelected(!_selected);
        }
        // Checked again because setSelected dispatches onChange, whose listeners may also dispose
        // the button.
        if (!isDisposed()) {
            onTriggered.dispatch();
        }
        return;
    }
    }
}

void Button::changeState(ButtonState state)
{
    // A disabled button stays Disabled whatever state was asked for.
    if (!isEnabled()) {
        state = ButtonState::Disabled;
    }
    if (state == _state) {
        return;
    }
    _state = state;
    invalidate(Invalidation::State);
}

Button::Slot Button::pick(const Slots& normal, const Slots& selected) const
{
    // For a selected button in Down the order is selected Down, selected default, plain Down,
    // plain default. The result is null when all of them are empty.
    const auto index = static_cast<std::size_t>(slotOf(_state));
    if (_selected) {
        if (selected[index]) {
            return selected[index];
        }
        if (selected[0]) {
            return selected[0];
        }
    }
    return normal[index] ? normal[index] : normal[0];
}

// Follows the same order as pick. The pointer is never null, but the optional it points to may be
// empty when no format was set, so the caller has to check it.
const std::optional<TextFormat>* Button::pickFormat() const
{
    const auto index = static_cast<std::size_t>(slotOf(_state));
    if (_selected && _selectedFormats[index]) {
        return &_selectedFormats[index];
    }
    if (_selected && _selectedFormats[0]) {
        return &_selectedFormats[0];
    }
    return _formats[index] ? &_formats[index] : &_formats[0];
}

void Button::show(Slot& current, const Slot& wanted, int index)
{
    if (current == wanted) {
        return;
    }
    // An object that has since moved to another parent is left alone. The second argument is true
    // when no slot holds the object any more, which completes the disposal that setSlot put off
    // for a showing object.
    if (current && current->parent().get() == this) {
        removeChild(current, !held(current));
    }
    current = wanted;
    if (current) {
        addChildAt(current, index);
    }
}

void Button::draw()
{
    show(_currentSkin, pick(_skins, _selectedSkins), 0);
    // The skin must be settled first, since the icon goes in at index 1 above a skin, or at 0
    // without one.
    show(_currentIcon, pick(_defaultIcon, _selectedIcons), _currentSkin ? 1 : 0);
    if (_label) {
        _label->setText(_labelText);
        if (_font) {
            _label->setFont(_font);
        }
        // A state without a format of its own shows the label as it was before any state styled it.
        if (const auto* format = pickFormat(); format->has_value()) {
            // Saved only once, before the first state format is applied. If Down has a format and
            // Up has none, returning to Up restores this saved one instead of leaving Down's in
            // place.
            if (!_labelOwnFormat) {
                _labelOwnFormat = _label->format();
            }
            _label->setFormat(**format);
        } else if (_labelOwnFormat) {
            _label->setFormat(*_labelOwnFormat);
        }
        // The label is validated here because layoutContent reads its width and height next.
        _label->validate();
    }
    layoutContent();
}

void Button::layoutContent()
{
    // A label with empty text takes no room in the layout and is hidden below.
    const bool hasText = _label && !_labelText.empty();
    ButtonLayout layout;
    layout.hasLabel = hasText;
    layout.hasIcon = _currentIcon != nullptr;
    layout.labelWidth = hasText ? _label->width() : 0;
    layout.labelHeight = hasText ? _label->height() : 0;
    layout.iconWidth = _currentIcon ? _currentIcon->width() : 0;
    layout.iconHeight = _currentIcon ? _currentIcon->height() : 0;
    layout.paddingTop = _paddingTop;
    layout.paddingRight = _paddingRight;
    layout.paddingBottom = _paddingBottom;
    layout.paddingLeft = _paddingLeft;
    layout.gap = _gap;
    layout.iconPosition = _iconPosition;
    layout.horizontalAlign = _horizontalAlign;
    layout.verticalAlign = _verticalAlign;
    // Measuring uses the Up skin, or the default one, rather than the skin of the present state.
    // With a skin of 100 by 40 and content of 120 by 30, the measured size is 120 by 40.
    const auto& upSkin = _skins[static_cast<std::size_t>(slotOf(ButtonState::Up))];
    const auto& skin = upSkin ? upSkin : _skins[0];
    setMeasuredSize(std::max(skin ? skin->width() : 0, layout.contentWidth()),
        std::max(skin ? skin->height() : 0, layout.contentHeight()));
    if (_currentSkin) {
        _currentSkin->setPosition(0, 0);
        _currentSkin->setWidth(actualWidth());
        _currentSkin->setHeight(actualHeight());
    }
    const auto placement = layout.place(actualWidth(), actualHeight());
    if (_currentIcon) {
        _currentIcon->setPosition(placement.icon.x, placement.icon.y);
    }
    if (_label) {
        _label->setPosition(placement.label.x, placement.label.y);
        _label->setVisible(hasText);
    }
}

} // namespace quor
