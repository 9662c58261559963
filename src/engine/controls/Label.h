#pragma once

#include "engine/controls/Control.h"
#include "engine/text/BitmapText.h"

#include <memory>
#include <string>

namespace quor {

/// A control showing a text in a bitmap font. Without an explicit width it is as wide as its text;
/// with one, and word wrap on, the text breaks into lines to fit it. With clipping on, text past
/// the label's size is cut off.
class Label : public Control {
public:
    const std::string& text() const { return _text; }
    void setText(std::string text);
    const std::shared_ptr<BitmapFont>& font() const { return _font; }
    void setFont(std::shared_ptr<BitmapFont> font);
    const TextFormat& format() const { return _format; }
    void setFormat(const TextFormat& format);
    bool wordWrap() const { return _format.wordWrap; }
    void setWordWrap(bool wrap);
    bool clipContent() const { return _clip; }
    void setClipContent(bool clip);

    /// The width of the drawn text, 0 until it has been drawn.
    double textWidth() const { return _textWidth; }
    double textHeight() const { return _textHeight; }
    const std::shared_ptr<BitmapText>& textDisplay() const { return _display; }

protected:
    void onCreate() override;
    void draw() override;

private:
    std::shared_ptr<BitmapText> _display;
    std::shared_ptr<BitmapFont> _font;
    std::string _text;
    TextFormat _format;
    bool _clip = false;
    double _textWidth = 0;
    double _textHeight = 0;
};

} // namespace quor
