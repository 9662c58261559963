#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

class Font;

struct OverlayPlacedGlyph {
    std::uint32_t glyph = 0;
    /// The pen's position on the line, in points from the line's start.
    double x = 0;
};

struct OverlayTextLine {
    std::vector<OverlayPlacedGlyph> glyphs;
    /// Without the blanks at its end.
    double width = 0;
};

/// Text broken into lines at a font size, in points. Lines break at line feeds and, when a wrap
/// width is given, at the last blank that fits, or inside a word longer than the width.
struct OverlayTextLayout {
    std::vector<OverlayTextLine> lines;
    double width = 0;
    double height = 0;
    double lineHeight = 0;
    double ascent = 0;

    /// wrapWidth 0 or less: no wrapping. Text beyond MaxCharacters is cut off.
    static OverlayTextLayout make(const Font& font, std::string_view utf8, double size, double wrapWidth);

    static constexpr std::size_t MaxCharacters = 16384;
};

/// Characters of UTF-8 text; a malformed sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text, std::size_t maxCharacters);

} // namespace quor
