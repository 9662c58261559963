/*
 * Keeps text, font and format as plain values and passes them to an inner BitmapText in draw().
 * Setters skip values that are equal to the present ones, so setting the same text again costs no
 * redraw. The text sizes and the measured size therefore lag behind a setter until the next draw.
 */
#include "engine/controls/Label.h"

namespace quor {

void Label::onCreate()
{
    Control::onCreate();
    _display = create<BitmapText>();
    _display->setTouchable(false);
    addChild(_display);
}

void Label::setText(std::string text)
{
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    invalidate(Invalidation::Data);
}

void Label::setFont(std::shared_ptr<BitmapFont> font)
{
    if (font == _font) {
        return;
    }
    _font = std::move(font);
    invalidate(Invalidation::Styles);
}

void Label::setFormat(const TextFormat& format)
{
    if (format == _format) {
        return;
    }
    _format = format;
    invalidate(Invalidation::Styles);
}

void Label::setWordWrap(bool wrap)
{
    auto format = _format;
    format.wordWrap = wrap;
    // Going through setFormat() leaves an unchanged wrap setting without a redraw.
    setFormat(format);
}

void Label::setClipContent(bool clip)
{
    if (clip == _clip) {
        return;
    }
    _clip = clip;
    invalidate(Invalidation::Size);
}

void Label::draw()
{
    _display->setFont(_font);
    _display->setFormat(_format);
    _display->setText(_text);
    // A box side of 0 is passed where no explicit size is set.
    const double boxWidth = explicitWidth().value_or(0);
    const double boxHeight = explicitHeight().value_or(0);
    _display->setBox(boxWidth, boxHeight);
    _textWidth = _display->textWidth();
    _textHeight = _display->textHeight();
    setMeasuredSize(_textWidth, _textHeight);
    if (_clip) {
        // Comes after setMeasuredSize(), since the clip must use the size that this draw has just
        // settled.
        setClipRect(display::Rectangle{0, 0, actualWidth(), actualHeight()});
    } else if (clipRect()) {
        setClipRect(std::nullopt);
    }
}

} // namespace quor
