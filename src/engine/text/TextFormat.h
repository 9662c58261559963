#pragma once

#include <cstdint>
#include <memory>

namespace quor {

class BitmapFont;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

/// How a text is set with a bitmap font. Sizes are in the units of the box it is laid out in.
struct TextFormat {
    /// The glyph size; 0 uses the font's own size.
    float size = 0;
    HAlign align = HAlign::Left;
    VAlign verticalAlign = VAlign::Top;
    /// Added after every character but the last of a line.
    float letterSpacing = 0;
    /// Added between lines.
    float leading = 0;
    /// Breaks lines at spaces to fit the box's width; a word wider than the box breaks by characters.
    bool wordWrap = false;
    /// Shrinks the text until it fits the box.
    bool autoScale = false;
    /// 0xRRGGBB; the glyph pictures are white and tinted by it.
    std::uint32_t color = 0xFFFFFF;
    /// When set, the font to draw with in place of the text's own, so that a format can stand for a
    /// whole look (a button's label per state).
    std::shared_ptr<BitmapFont> font;

    bool operator==(const TextFormat&) const = default;
};

} // namespace quor
