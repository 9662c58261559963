#pragma once

#include "common/assets/defs/KeyedDef.h"
#include "engine/text/TextFormat.h"

#include <cstdint>
#include <string>

namespace quor::common {

/// A text style: a bitmap font at a size in design points, a colour and letter spacing. An id that
/// is not configured reads as white at size 12.
class LabelDef : public KeyedDef {
public:
    static constexpr std::int32_t DEFAULT_SIZE = 12;
    static constexpr std::uint32_t WHITE = 0xFFFFFF;

    std::string font;
    std::int32_t size = DEFAULT_SIZE;
    /// 0xRRGGBB.
    std::uint32_t color = WHITE;
    /// The font needs only the glyphs of numbers.
    bool numbersOnly = false;
    double letterSpacing = 0;

    LabelDef() = default;
    explicit LabelDef(const serial::XmlElement& element) { parse(element); }

    /// A new format with the font service's font, the size in pixels of the interface scale
    /// (rounded), the colour and the spacing. Without installed views it has no font.
    TextFormat getBitmapFontTextFormat() const;
    /// The size times the interface scale, to the nearest integer.
    int scaledSize() const;

    QUOR_FIELDS(LabelDef, (KeyedDef), (font, size, color, numbersOnly, letterSpacing))
};

} // namespace quor::common
