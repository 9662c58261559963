#include "native/widgets/OverlayTextField.h"

#include "engine/runtime/Runtime.h"
#include "native/clipboard/Clipboard.h"
#include "native/widgets/PanelLook.h"

namespace quor::native {

namespace {
constexpr double TextInset = 8;
constexpr std::string_view Dot = "\u2022";
constexpr std::string_view Caret = "|";
constexpr unsigned char ContinuationMask = 0xC0;
constexpr unsigned char ContinuationByte = 0x80;
constexpr unsigned char FirstPrintable = 0x20;

std::weak_ptr<OverlayTextField>& keyboardOwner()
{
    static std::weak_ptr<OverlayTextField> owner;
    return owner;
}

std::size_t characters(const std::string& text)
{
    std::size_t count = 0;
    for (const auto byte : text)
        if ((static_cast<unsigned char>(byte) & ContinuationMask) != ContinuationByte)
            ++count;
    return count;
}

bool printable(const std::string& text)
{
    for (const auto byte : text)
        if (static_cast<unsigned char>(byte) < FirstPrintable)
            return false;
    return !text.empty();
}
} // namespace

OverlayTextField::OverlayTextField(double width, std::string placeholder, bool secret)
    : OverlayRect(width, look::FieldHeight, look::Field), _placeholder(std::move(placeholder)), _secret(secret)
{
    setCornerRadius(look::FieldRadius);
    setTappable(true);
}

void OverlayTextField::onCreate()
{
    _label = create<OverlayText>("", look::TextSize, look::Ink);
    _label->setPosition(TextInset, 0);
    addChild(_label);
    onTap.add(*this, bind([this] { focus(); }));
    _keys = Runtime::instance().onInputOverlay.add(*this, bind([this](const InputEvent& event) { onKey(event); }));
    refresh();
}

void OverlayTextField::onDispose()
{
    _keys.disconnect();
    OverlayRect::onDispose();
}

void OverlayTextField::setText(std::string text)
{
    _text.clear();
    type(text);
    refresh();
}

const std::string& OverlayTextField::shown() const
{
    return _label->text();
}

void OverlayTextField::focus()
{
    auto previous = keyboardOwner().lock();
    keyboardOwner() = self<OverlayTextField>();
    if (previous && previous.get() != this)
        previous->refresh();
    refresh();
}

bool OverlayTextField::focused() const
{
    return keyboardOwner().lock().get() == this;
}

void OverlayTextField::onKey(const InputEvent& event)
{
    if (!focused() || !visible())
        return;
    if (event.kind == InputEvent::Kind::Text) {
        type(event.text);
        event.stopped = true;
    } else if (event.kind == InputEvent::Kind::KeyDown && event.key == Key::Backspace) {
        erase();
        event.stopped = true;
    } else if (event.kind == InputEvent::Kind::KeyDown && event.control && (event.key == 'c' || event.key == 'C')) {
        // A page may show a code to be copied elsewhere; a secret is never copied.
        if (!_secret)
            Clipboard::setText(_text);
        event.stopped = true;
        return;
    } else if (event.kind == InputEvent::Kind::KeyDown && event.key == Key::Enter) {
        event.stopped = true;
        onSubmit.dispatch();
        return;
    } else {
        return;
    }
    refresh();
}

void OverlayTextField::type(const std::string& text)
{
    if (!printable(text) || characters(_text) + characters(text) > MaxCharacters)
        return;
    _text += text;
}

void OverlayTextField::erase()
{
    while (!_text.empty()) {
        const auto last = static_cast<unsigned char>(_text.back());
        _text.pop_back();
        if ((last & ContinuationMask) != ContinuationByte)
            return;
    }
}

void OverlayTextField::refresh()
{
    if (!_label)
        return;
    const bool hasKeys = focused();
    setColour(look::Field);
    std::string shown;
    if (_secret) {
        for (std::size_t i = 0; i < characters(_text); ++i)
            shown += Dot;
    } else {
        shown = _text;
    }
    if (hasKeys)
        shown += Caret;
    const bool empty = _text.empty() && !hasKeys;
    _label->setText(empty ? _placeholder : shown);
    _label->setColour(empty ? look::Muted : look::Ink);
    _label->setPosition(TextInset, (height() - _label->height()) / 2);
}

} // namespace quor::native
