/*
 * Draws a text as textured quads, one for each glyph whose page has a texture. A setter given the
 * value already held does nothing; otherwise it stores the value, marks the layout stale and asks
 * for a redraw. The layout runs later, inside laidOut(), which measuring and drawing both go
 * through, so several changes in a row cost one layout. Drawing turns each glyph's pixel rectangle
 * into texture coordinates through the page's own mapping and hands the quad to the painter.
 */
#include "engine/text/BitmapText.h"

#include "engine/display/Painter.h"
#include "engine/display/Redraw.h"
#include "engine/display/RootTexture.h"

namespace quor {

namespace {

constexpr double HalfTexel = 0.5;

display::Point lerp(const display::Point& a, const display::Point& b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

/// The texture coordinates of a point of the page given as a fraction of its width and height,
/// through the page's own mapping, so that a page that is itself a region of an atlas works too.
display::Point pageUv(const display::TextureMapping& page, double fx, double fy)
{
    // The corners run top left, top right, bottom left, bottom right. On a page covering u 0.5 to
    // 1.0 of its root, fx 0.25 gives 0.625.
    const auto top = lerp(page.uv[0], page.uv[1], fx);
    const auto bottom = lerp(page.uv[2], page.uv[3], fx);
    return lerp(top, bottom, fy);
}

display::TextureMapping glyphMapping(const Glyph& glyph, display::Texture& page)
{
    const auto& root = page.root();
    // Glyph positions count texture pixels, so the page's size is scaled up to match: a page 128
    // wide at scale 2 has 256 pixels, and a glyph at x 64 starts at fraction 0.25.
    const double pixelWidth = page.width() * root.scale();
    const double pixelHeight = page.height() * root.scale();
    display::TextureMapping mapping;
    // Guards the divisions below; a page without area yields a default mapping.
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        return mapping;
    }
    const double left = glyph.x / pixelWidth;
    const double top = glyph.y / pixelHeight;
    const double right = (glyph.x + glyph.width) / pixelWidth;
    const double bottom = (glyph.y + glyph.height) / pixelHeight;
    const auto& pageMapping = page.mapping();
    mapping.uv = {pageUv(pageMapping, left, top), pageUv(pageMapping, right, top), pageUv(pageMapping, left, bottom),
        pageUv(pageMapping, right, bottom)};
    // Sampling stays half a texel inside the glyph, so smoothing never reads its neighbours.
    const double texelU = HalfTexel / root.pixelWidth();
    const double texelV = HalfTexel / root.pixelHeight();
    // Corners 0 and 3 are opposite, so min and max give an ordered range even when the page's
    // mapping is mirrored or turned. The texel is the root's, because the coordinates are the
    // root's too.
    mapping.clamp = {static_cast<float>(std::min(mapping.uv[0].x, mapping.uv[3].x) + texelU),
        static_cast<float>(std::min(mapping.uv[0].y, mapping.uv[3].y) + texelV),
        static_cast<float>(std::max(mapping.uv[0].x, mapping.uv[3].x) - texelU),
        static_cast<float>(std::max(mapping.uv[0].y, mapping.uv[3].y) - texelV)};
    return mapping;
}

} // namespace

BitmapText::BitmapText(std::shared_ptr<BitmapFont> font, std::string text, TextFormat format)
    : _font(std::move(font)), _text(std::move(text)), _format(format)
{
}

void BitmapText::setText(std::string text)
{
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    changed();
}

void BitmapText::setFont(std::shared_ptr<BitmapFont> font)
{
    if (font == _font) {
        return;
    }
    _font = std::move(font);
    changed();
}

void BitmapText::setFormat(const TextFormat& format)
{
    if (format == _format) {
        return;
    }
    _format = format;
    changed();
}

void BitmapText::setBox(double width, double height)
{
    if (width == _boxWidth && height == _boxHeight) {
        return;
    }
    _boxWidth = std::max(0.0, width);
    _boxHeight = std::max(0.0, height);
    changed();
}

void BitmapText::changed()
{
    _stale = true;
    display::Redraw::request();
}

const LaidOutText& BitmapText::laidOut() const
{
    if (_stale) {
        const auto& font = activeFont();
        // Without a font the result is empty and no longer stale; setting a font or a format marks
        // it stale again.
        _laidOut = font
            ? TextLayout::layout(*font, _text, _format, static_cast<float>(_boxWidth), static_cast<float>(_boxHeight))
            : LaidOutText{};
        _stale = false;
    }
    return _laidOut;
}

display::Rectangle BitmapText::getBounds(const display::DisplayObject* targetSpace) const
{
    const auto& text = laidOut();
    // Each side is chosen on its own: a box of 200 by 0 around a text of 150 by 20 measures 200 by
    // 20.
    const double width = _boxWidth > 0 ? _boxWidth : text.width;
    const double height = _boxHeight > 0 ? _boxHeight : text.height;
    return getTransformationMatrix(targetSpace).applyBounds({0, 0, width, height});
}

void BitmapText::render(display::Painter& painter)
{
    const auto& font = activeFont();
    if (!font || !showing()) {
        return;
    }
    const auto& text = laidOut();
    for (const auto& placed : text.glyphs) {
        auto page = font->texture(placed.glyph.page);
        // A page may get its texture later. Its glyphs are skipped here but keep their place in
        // the layout.
        if (!page) {
            continue;
        }
        display::QuadGeometry quad;
        quad.positions = {display::Point{placed.x, placed.y}, display::Point{placed.x + placed.width, placed.y},
            display::Point{placed.x, placed.y + placed.height},
            display::Point{placed.x + placed.width, placed.y + placed.height}};
        quad.colours.fill(_format.color);
        quad.mapping = glyphMapping(placed.glyph, *page);
        painter.drawQuad(quad, page.get());
    }
}

} // namespace quor
