/*
 * Turns a string into a coverage texture in two cached steps: layout() places glyphs in points,
 * and rasterise() draws them at the present scale. Setters that affect glyphs or their places go
 * through relayout(), which drops both results, and the next draw or size query rebuilds what it
 * needs. Colour and opacity are applied only as a tint while drawing, so changing them costs no
 * new raster.
 */
#include "engine/overlay/OverlayText.h"

#include <algorithm>
#include <cmath>

namespace quor {

namespace {
constexpr int MaxTextureSide = 4096;

int pixels(double points, double scale)
{
    // Rounded up so that a partly covered pixel is kept: 10.2 points at scale 1.5 are 15.3 pixels,
    // giving 16.
    return std::clamp(static_cast<int>(std::ceil(points * scale)), 0, MaxTextureSide);
}

// In a box of 100, a line of 60 starts at 20 when centred and at 40 when right. A line wider than
// its box gives a negative start, and blit() cuts what falls outside.
double alignOffset(TextAlign align, double box, double line)
{
    switch (align) {
    case TextAlign::Center:
        return (box - line) / 2;
    case TextAlign::Right:
        return box - line;
    case TextAlign::Left:
        break;
    }
    return 0;
}

void blit(std::vector<std::uint8_t>& target, int width, int height, const GlyphBitmap& glyph, int left, int top)
{
    for (int row = 0; row < glyph.height; ++row) {
        const int y = top + row;
        if (y < 0 || y >= height) {
            continue;
        }
        for (int column = 0; column < glyph.width; ++column) {
            const int x = left + column;
            if (x < 0 || x >= width) {
                continue;
            }
            auto& into = target[static_cast<std::size_t>(y) * width + x];
            // The larger value wins, so the empty margin of one glyph cannot erase a neighbour it
            // overlaps, and the byte cannot overflow.
            into = std::max(into, glyph.coverage[static_cast<std::size_t>(row) * glyph.width + column]);
        }
    }
}
} // namespace

OverlayText::OverlayText(std::string text, double fontSize, std::uint32_t rgb) : _text(std::move(text)), _rgb(rgb)
{
    _fontSize = std::clamp(fontSize, MinFontSize, MaxFontSize);
}

void OverlayText::setText(std::string text)
{
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    relayout();
}

void OverlayText::setFont(std::string path)
{
    _fontPath = std::move(path);
    // layout() loads a face only when none is held, so the old one must go for the new path to
    // count.
    _font.reset();
    _error.reset();
    relayout();
}

void OverlayText::setFontSize(double points)
{
    // NaN would pass through clamp unchanged, so sizes that are not finite become the minimum.
    _fontSize = std::clamp(std::isfinite(points) ? points : MinFontSize, MinFontSize, MaxFontSize);
    relayout();
}

void OverlayText::setColour(std::uint32_t rgb)
{
    _rgb = rgb;
    changed();
}

void OverlayText::setAlign(TextAlign align)
{
    _align = align;
    relayout();
}

void OverlayText::setWrap(bool wrap)
{
    _wrap = wrap;
    relayout();
}

void OverlayText::relayout()
{
    _layout.reset();
    // draw() never rasterises at scale 0, so this value matches no real scale and forces a new
    // raster.
    _rasterScale = 0;
    changed();
}

const OverlayTextLayout& OverlayText::layout() const
{
    // Asks the base class, because the overridden width() may call textWidth() and so come back
    // here without end. setSize() does not drop the layout, hence the comparison of widths.
    const double wrapWidth = _wrap ? OverlayItem::width() : 0;
    if (_layout && wrapWidth == _laidOutWidth) {
        return *_layout;
    }
    if (!_font) {
        std::string failure;
        _font = Font::load(_fontPath, failure);
        if (!_font) {
            // Keeps the reason the chosen font failed, even when the default face then loads.
            _error = failure;
            _font = Font::load(Font::defaultPath(), failure);
        }
    }
    _laidOutWidth = wrapWidth;
    // With no face at all, an empty layout is cached and draw() stops at the missing font.
    _layout = _font ? OverlayTextLayout::make(*_font, _text, _fontSize, wrapWidth) : OverlayTextLayout{};
    return *_layout;
}

double OverlayText::textWidth() const
{
    return layout().width;
}

double OverlayText::textHeight() const
{
    return layout().height;
}

double OverlayText::width() const
{
    const double set = OverlayItem::width();
    return set > 0 ? set : textWidth();
}

double OverlayText::height() const
{
    const double set = OverlayItem::height();
    return set > 0 ? set : textHeight();
}

void OverlayText::draw(OverlayRenderer& renderer, const OverlayPlacement& at)
{
    // Called for its side effect: it loads the font that the next line tests.
    layout();
    if (!_font || at.scale <= 0) {
        return;
    }
    // Moving or fading the item reuses the texture; the width counts because lines are aligned
    // within it.
    if (_rasterScale != at.scale || _rasterWidth != width()) {
        rasterise(*_font, at.scale);
    }
    // Whole pixels keep the glyphs as sharp as FreeType drew them.
    const PixelRect rect{std::round(at.x), std::round(at.y), static_cast<double>(_texture.width()),
        static_cast<double>(_texture.height())};
    renderer.texture(rect, _texture, OverlayColour::rgb(_rgb, at.alpha));
}

void OverlayText::rasterise(const Font& font, double scale)
{
    const auto& laidOut = layout();
    const double box = width();
    const int pixelWidth = pixels(box, scale);
    const int pixelHeight = pixels(laidOut.height, scale);
    // Noted before the early return, so that an empty text is not rasterised again on each frame.
    _rasterScale = scale;
    _rasterWidth = box;
    if (pixelWidth == 0 || pixelHeight == 0) {
        _texture.setPixels(0, 0, OverlayTexture::Format::Coverage, {});
        return;
    }
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(pixelWidth) * pixelHeight);
    const double pixelSize = _fontSize * scale;
    for (std::size_t index = 0; index < laidOut.lines.size(); ++index) {
        const auto& line = laidOut.lines[index];
        const double start = alignOffset(_align, box, line.width);
        const double baseline = laidOut.ascent + laidOut.lineHeight * static_cast<double>(index);
        // A glyph is taken to reach about one font size above its baseline. With a size of 40
        // pixels and a texture cut to 4096, a baseline at 4200 gives 4160, so this line and all
        // below it are out of sight.
        if (baseline * scale - pixelSize > pixelHeight) {
            break;
        }
        for (const auto& placed : line.glyphs) {
            auto glyph = font.render(placed.glyph, pixelSize);
            if (!glyph) {
                continue;
            }
            const int left = static_cast<int>(std::lround((start + placed.x) * scale)) + glyph->left;
            // Rows count down, but a glyph's top is measured up from the baseline: baseline 30 and
            // top 22 start at row 8.
            const int top = static_cast<int>(std::lround(baseline * scale)) - glyph->top;
            blit(coverage, pixelWidth, pixelHeight, *glyph, left, top);
        }
    }
    _texture.setPixels(pixelWidth, pixelHeight, OverlayTexture::Format::Coverage, std::move(coverage));
}

} // namespace quor
