#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextLayout.h"

#include <memory>
#include <string>

namespace quor::display {
class Painter;
}

namespace quor {

/// A text drawn through a bitmap font, as one batch of textured quads tinted by the format's colour.
/// The text is set in a box: a side of 0 takes the text's own extent. Layout runs when the text,
/// font, format or box changed, at the latest when the text is drawn or measured.
class BitmapText : public display::DisplayObject {
public:
    BitmapText() = default;
    BitmapText(std::shared_ptr<BitmapFont> font, std::string text, TextFormat format = {});

    const std::string& text() const { return _text; }
    void setText(std::string text);
    const std::shared_ptr<BitmapFont>& font() const { return _font; }
    /// The format's font when it has one, else the text's own.
    const std::shared_ptr<BitmapFont>& activeFont() const { return _format.font ? _format.font : _font; }
    void setFont(std::shared_ptr<BitmapFont> font);
    const TextFormat& format() const { return _format; }
    void setFormat(const TextFormat& format);
    void setBox(double width, double height);
    double boxWidth() const { return _boxWidth; }
    double boxHeight() const { return _boxHeight; }

    /// The laid-out text, laid out now when it is stale.
    const LaidOutText& laidOut() const;
    /// The extent of the text itself, in the object's own space.
    double textWidth() const { return laidOut().width; }
    double textHeight() const { return laidOut().height; }

    display::Rectangle getBounds(const display::DisplayObject* targetSpace) const override;
    void render(display::Painter& painter) override;

private:
    void changed();

    std::shared_ptr<BitmapFont> _font;
    std::string _text;
    TextFormat _format;
    double _boxWidth = 0;
    double _boxHeight = 0;
    mutable LaidOutText _laidOut;
    mutable bool _stale = true;
};

} // namespace quor
