#pragma once

#include "engine/text/BitmapFont.h"

#include <memory>

namespace quor::fixtures {

/// A monospaced font of 16-pixel glyphs: every printable ASCII character advances 10 pixels and
/// draws a picture 8 by 12. Lines are 20 high with the baseline at 15. "?" serves missing glyphs
/// when asked; "é" is in the font, "✓" is not.
inline std::shared_ptr<BitmapFont> monospacedFont()
{
    constexpr int Advance = 10;
    auto font = std::make_shared<BitmapFont>();
    font->setName("Mono");
    font->setSize(16);
    font->setLineHeight(20);
    font->setBaseline(15);
    const auto add = [&](char32_t id, int index) {
        Glyph glyph;
        glyph.id = id;
        glyph.x = (index % 16) * Advance;
        glyph.y = (index / 16) * 16;
        glyph.width = id == U' ' ? 0 : 8;
        glyph.height = id == U' ' ? 0 : 12;
        glyph.xOffset = 1;
        glyph.yOffset = 3;
        glyph.xAdvance = Advance;
        font->addGlyph(glyph);
    };
    int index = 0;
    for (char32_t c = 0x20; c <= 0x7E; ++c) {
        add(c, index++);
    }
    add(U'\u00E9', index);
    return font;
}

} // namespace quor::fixtures
