/*
 * Turns touches, keys and typed text into edits of a TextEditBuffer and draws the outcome as text,
 * caret and selection. Setters and input handlers change state and call invalidate; draw then
 * reads the buffer, picks the skin and works out the sideways scroll. A weak slot shared by the
 * fields names the focused one, and the stage listeners are connected in setFocus and cut in
 * clearFocus. The buffer works in bytes while caret positions go by characters, so draw converts
 * an offset before placing anything with it.
 */
#include "engine/controls/TextInput.h"

#include "engine/display/KeyboardEvent.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/display/TouchEvent.h"
#include "engine/text/Utf8.h"

#include <algorithm>

namespace quor {

namespace {
constexpr double CaretWidth = 1;
constexpr std::uint32_t SelectionColour = 0x3399FF;
constexpr double SelectionAlpha = 0.5;
constexpr std::uint32_t SelectAllKey = 'A';
constexpr std::uint32_t SelectAllKeyLower = 'a';

// Holds a weak reference, so having the focus does not keep a field alive.
std::weak_ptr<TextInput>& focusSlot()
{
    static std::weak_ptr<TextInput> slot;
    return slot;
}
} // namespace

// A field that is gone or disposed counts as no focus, even if the slot still names it.
std::shared_ptr<TextInput> TextInput::focused()
{
    auto input = focusSlot().lock();
    return input && !input->isDisposed() ? input : nullptr;
}

void TextInput::onCreate()
{
    Control::onCreate();
    _textLayer = create<display::Sprite>();
    _textLayer->setTouchable(false);
    _selection = create<display::Quad>(1, 1, SelectionColour);
    _selection->setAlpha(SelectionAlpha);
    _selection->setVisible(false);
    _textDisplay = create<BitmapText>();
    _caret = create<display::Quad>(CaretWidth, 1, _format.color);
    _caret->setVisible(false);
    // Later children are drawn over earlier ones: the selection lies beneath the text and the
    // caret on top.
    _textLayer->addChild(_selection);
    _textLayer->addChild(_textDisplay);
    _textLayer->addChild(_caret);
    addChild(_textLayer);
    // A field taken off the stage gives up the focus, which also cuts its stage listeners.
    addEventListener(display::Event::RemovedFromStage, bind([this](display::Event&) { clearFocus(); }));
    addEventListener(display::Event::Touch, bind([this](display::Event& event) {
        auto* touches = event.as<display::TouchEvent>();
        if (touches != nullptr && isEnabled() && touches->getTouch(*this, display::TouchPhase::Began) != nullptr) {
            setFocus();
        }
    }));
}

void TextInput::onDispose()
{
    // Comes before the signals are emptied, so listeners of onFocusOut still hear a focused field
    // let go.
    clearFocus();
    stopListening();
    onChange.removeAll();
    onEnter.removeAll();
    onFocusIn.removeAll();
    onFocusOut.removeAll();
    // showSkin keeps only the wanted skin as a child, so the other one has to be disposed here by
    // hand. The loop runs over pointers so that reset empties the members and not copies of them.
    for (auto* skin : {&_skin, &_disabledSkin}) {
        if (*skin) {
            (*skin)->dispose();
        }
        skin->reset();
    }
    Control::onDispose();
}

void TextInput::setText(std::string_view text)
{
    // Kept as a copy because the buffer may cut or filter what it is given; comparing the stored
    // text tells whether it really changed.
    const auto before = _buffer.text();
    _buffer.setText(text);
    edited(before != _buffer.text());
}

void TextInput::setMaxChars(std::size_t maxChars)
{
    const auto before = _buffer.text();
    _buffer.setMaxChars(maxChars);
    edited(before != _buffer.text());
}

void TextInput::setDisplayAsPassword(bool password)
{
    _password = password;
    invalidate(Invalidation::Data);
}

void TextInput::setPasswordMask(std::string mask)
{
    _mask = std::move(mask);
    invalidate(Invalidation::Data);
}

// The format's own font wins over the one from setFont. The result is null when neither is set, so
// callers check it.
const std::shared_ptr<BitmapFont>& TextInput::activeFont() const
{
    return _format.font ? _format.font : _font;
}

std::string TextInput::displayedText() const
{
    return _password ? _buffer.masked(_mask) : _buffer.text();
}

void TextInput::setFont(std::shared_ptr<BitmapFont> font)
{
    _font = std::move(font);
    invalidate(Invalidation::Styles);
}

void TextInput::setFormat(const TextFormat& format)
{
    _format = format;
    // The field has a single line, so wrapping stays off whatever the caller's format says.
    _format.wordWrap = false;
    invalidate(Invalidation::Styles);
}

void TextInput::setPadding(double top, double right, double bottom, double left)
{
    _paddingTop = top;
    _paddingRight = right;
    _paddingBottom = bottom;
    _paddingLeft = left;
    invalidate(Invalidation::Styles);
}

void TextInput::setBackgroundSkin(std::shared_ptr<display::DisplayObject> skin)
{
    // A replaced skin is disposed, but setting the same object again must leave it alive.
    if (_skin && _skin != skin) {
        _skin->dispose();
    }
    _skin = std::move(skin);
    invalidate(Invalidation::Styles);
}

void TextInput::setDisabledSkin(std::shared_ptr<display::DisplayObject> skin)
{
    if (_disabledSkin && _disabledSkin != skin) {
        _disabledSkin->dispose();
    }
    _disabledSkin = std::move(skin);
    invalidate(Invalidation::Styles);
}

void TextInput::setFocus()
{
    if (_focused || !isEnabled() || isDisposed()) {
        return;
    }
    // The old field lets go first, so its onFocusOut is sent before this field takes the slot and
    // sends onFocusIn.
    if (auto other = focused()) {
        other->clearFocus();
    }
    // Set before the signal goes out, so a listener that calls setFocus again returns at once.
    _focused = true;
    focusSlot() = std::static_pointer_cast<TextInput>(shared_from_this());
    listenToStage();
    invalidate(Invalidation::State);
    onFocusIn.dispatch();
}

void TextInput::clearFocus()
{
    if (!_focused) {
        return;
    }
    _focused = false;
    // The slot is emptied only while it names this field; another field's focus is left alone.
    if (focusSlot().lock().get() == this) {
        focusSlot().reset();
    }
    stopListening();
    invalidate(Invalidation::State);
    onFocusOut.dispatch();
}

void TextInput::setEnabled(bool enabled)
{
    // The base class is told first, so a listener of onFocusOut that tries to focus the field
    // again finds it disabled.
    Control::setEnabled(enabled);
    if (!enabled) {
        clearFocus();
    }
    invalidate(Invalidation::Styles);
}

// Connects the field to the stage for as long as it is focused. Without a stage there is nothing
// to connect, and stopListening later cuts whatever was connected here.
void TextInput::listenToStage()
{
    auto stage = this->stage();
    if (!stage) {
        return;
    }
    _keys = stage->addEventListener(display::Event::KeyDown, *this, bind([this](display::Event& event) {
        if (auto* key = event.as<display::KeyboardEvent>()) {
            handleKey(key->key(), key->shift(), key->control());
        }
    }));
    _typed = stage->onOtherInput.add(*this, bind([this](const InputEvent& input) {
        if (input.kind == InputEvent::Kind::Text) {
            handleText(input.text);
        }
    }));
    _touchesElsewhere = stage->addEventListener(display::Event::Touch, *this, bind([this](display::Event& event) {
        auto* touches = event.as<display::TouchEvent>();
        if (touches == nullptr) {
            return;
        }
        for (const auto& touch : touches->touches()) {
            // A touch that begins on the field itself is left out, or the touch that gives the
            // focus could also take it away.
            if (touch.phase == display::TouchPhase::Began && !touch.isTouching(*this)) {
                clearFocus();
                // clearFocus has just disconnected this listener, and one outside touch is enough,
                // so the rest are not looked at.
                return;
            }
        }
    }));
}

void TextInput::stopListening()
{
    _keys.disconnect();
    _typed.disconnect();
    _touchesElsewhere.disconnect();
}

void TextInput::handleKey(std::uint32_t key, bool shift, bool control)
{
    if (!_focused) {
        return;
    }
    // A listener of onChange or onEnter may drop the last outside reference; this one holds the
    // field until the method returns.
    auto keepAlive = shared_from_this();
    switch (key) {
    case Key::Backspace:
        // Deleting goes through edited, which redraws and reports the change. The movement keys
        // break out to the invalidate at the end instead, since they leave the text as it is.
        edited(_buffer.backspace());
        return;
    case Key::Delete:
        edited(_buffer.deleteForward());
        return;
    case Key::Left:
        _buffer.moveLeft(shift);
        break;
    case Key::Right:
        _buffer.moveRight(shift);
        break;
    case Key::Home:
        _buffer.moveHome(shift);
        break;
    case Key::End:
        _buffer.moveEnd(shift);
        break;
    case Key::Enter:
        onEnter.dispatch();
        return;
    case SelectAllKey:
    case SelectAllKeyLower:
        // Without control the letter is plain typing, which arrives through handleText.
        if (!control) {
            return;
        }
        _buffer.selectAll();
        break;
    default:
        return;
    }
    invalidate(Invalidation::Selected);
}

void TextInput::handleText(const std::string& typed)
{
    if (!_focused) {
        return;
    }
    edited(_buffer.insert(typed));
}

// Asks for a redraw even when the text is the same, because the caret or selection may have moved:
// setText with an equal text still puts the caret at the end. Only a real change sends onChange.
void TextInput::edited(bool changed)
{
    invalidate(Invalidation::Data | Invalidation::Selected);
    if (changed) {
        onChange.dispatch();
    }
}

// Uses the scroll left by the last draw, so after an edit the value is up to date only once the
// field has been drawn again.
double TextInput::caretX() const
{
    const auto& font = activeFont();
    if (!font) {
        return _paddingLeft;
    }
    const auto positions = TextLayout::caretPositions(*font, displayedText(), _format);
    const auto index = std::min(_buffer.caretIndex(), positions.size() - 1);
    return _paddingLeft + positions[index] - _scrollX;
}

void TextInput::showSkin()
{
    // A disabled field without a disabled skin keeps the normal one.
    const auto wanted = !isEnabled() && _disabledSkin ? _disabledSkin : _skin;
    for (const auto& skin : {_skin, _disabledSkin}) {
        if (skin && skin != wanted && skin->parent().get() == this) {
            removeChild(skin);
        }
    }
    if (wanted && wanted->parent().get() != this) {
        addChildAt(wanted, 0);
    }
    const auto& font = activeFont();
    // The line height follows the requested size: a font of size 12 with line height 15, shown at
    // 24, gives 15 * 24 / 12 = 30. A size of 0 on either side leaves it unscaled and avoids
    // dividing by zero.
    const bool scaled = font && _format.size > 0 && font->size() > 0;
    const double lineHeight = font ? font->lineHeight() * (scaled ? _format.size / font->size() : 1) : 0;
    const double skinWidth = wanted ? wanted->width() : 0;
    const double skinHeight = wanted ? wanted->height() : 0;
    setMeasuredSize(std::max(skinWidth, _paddingLeft + _paddingRight),
        std::max(skinHeight, _paddingTop + lineHeight + _paddingBottom));
    if (wanted) {
        wanted->setPosition(0, 0);
        wanted->setWidth(actualWidth());
        wanted->setHeight(actualHeight());
    }
}

void TextInput::draw()
{
    showSkin();
    const auto shown = displayedText();
    _textDisplay->setFont(_font);
    _textDisplay->setFormat(_format);
    _textDisplay->setText(shown);
    const double innerWidth = std::max(0.0, actualWidth() - _paddingLeft - _paddingRight);
    const double innerHeight = std::max(0.0, actualHeight() - _paddingTop - _paddingBottom);
    // Starts with one zero so that size() - 1 below stays valid when there is no font.
    std::vector<float> positions{0};
    if (const auto& font = activeFont()) {
        positions = TextLayout::caretPositions(*font, shown, _format);
    }
    // Turns a byte offset into an x position. In "éa" the offset after é is 2 bytes but character
    // 1, so positions[1] is taken. The mask has one character for each in the text, so the same
    // index fits a password field.
    const auto at = [&](std::size_t offset) {
        const auto index = std::min(utf8::indexOf(_buffer.text(), offset), positions.size() - 1);
        return static_cast<double>(positions[index]);
    };
    // The text slides sideways so that the caret always stays inside the field.
    const double caret = at(_buffer.caret());
    // With an inner width of 100 and no scroll, a caret at 130 moves the scroll to 30 and is drawn
    // at 100, the right edge.
    if (caret - _scrollX > innerWidth) {
        _scrollX = caret - innerWidth;
    } else if (caret < _scrollX) {
        _scrollX = caret;
    }
    // Takes back scroll that is no longer needed: when the text shrinks to 50 in a field 100 wide,
    // the upper bound becomes 0 and the text returns to the left edge.
    _scrollX
        = std::clamp(_scrollX, 0.0, std::max(0.0, static_cast<double>(positions.back()) - innerWidth + CaretWidth));
    const double lineHeight = _textDisplay->textHeight() > 0 ? _textDisplay->textHeight() : innerHeight;
    const double top = (innerHeight - lineHeight) / 2;
    _textLayer->setPosition(_paddingLeft, _paddingTop);
    // One caret width wider than the inner area, so that a caret standing at the right edge is not
    // clipped away.
    _textLayer->setClipRect(display::Rectangle{0, 0, innerWidth + CaretWidth, innerHeight});
    _textDisplay->setPosition(-_scrollX, top);
    _caret->setColour(_format.color);
    _caret->setPosition(caret - _scrollX, top);
    _caret->setHeight(std::max(1.0, lineHeight));
    _caret->setVisible(_focused && !_buffer.hasSelection());
    const double from = at(_buffer.selectionBegin());
    const double to = at(_buffer.selectionEnd());
    _selection->setVisible(_focused && _buffer.hasSelection());
    _selection->setPosition(from - _scrollX, top);
    _selection->setWidth(std::max(1.0, to - from));
    _selection->setHeight(std::max(1.0, lineHeight));
}

} // namespace quor
