#pragma once

#include "engine/text/BitmapFont.h"
#include "engine/text/TextFormat.h"

#include <string_view>
#include <vector>

namespace quor {

/// One glyph picture of a laid-out text, in the units of the box.
struct PlacedGlyph {
    Glyph glyph;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    /// The byte offset in the text of the character it belongs to.
    std::size_t offset = 0;
};

struct TextLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    float x = 0;
    float y = 0;
    float width = 0;
};

struct LaidOutText {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    /// The widest line and the height of all lines, after scaling.
    float width = 0;
    float height = 0;
    /// The factor from the font's pixels to the box's units.
    float scale = 1;
};

/// Sets a text in lines with a bitmap font: breaking at spaces to fit a width, aligning lines in a box,
/// and shrinking the text to the box when asked. A box side of 0 is unbounded. Characters the font
/// lacks take the fallback glyph or nothing; "\n" starts a new line.
class TextLayout {
public:
    static LaidOutText layout(const BitmapFont& font, std::string_view text, const TextFormat& format,
        float boxWidth = 0, float boxHeight = 0);
    /// The x of the caret before each character of a single line, and after the last one.
    static std::vector<float> caretPositions(const BitmapFont& font, std::string_view text, const TextFormat& format);
    /// The width of the text set on one line.
    static float measure(const BitmapFont& font, std::string_view text, const TextFormat& format);
};

} // namespace quor
