/*
 * Checks and uploads a pixel buffer, then draws it as one textured quad whose size falls back to
 * the picture's own.
 */
#include "engine/overlay/OverlayImage.h"

namespace quor {

namespace {
constexpr std::size_t RgbaBytes = 4;
}

bool OverlayImage::setPixels(int width, int height, std::vector<std::uint8_t> rgba)
{
    const bool fits = width > 0 && height > 0 && width <= MaxSide && height <= MaxSide
        && rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * RgbaBytes;
    // A 2 by 3 picture needs exactly 24 bytes. On a mismatch the earlier picture is dropped too,
    // not kept.
    if (!fits) {
        _texture.setPixels(0, 0, OverlayTexture::Format::Rgba, {});
        changed();
        return false;
    }
    _texture.setPixels(width, height, OverlayTexture::Format::Rgba, std::move(rgba));
    changed();
    return true;
}

double OverlayImage::width() const
{
    const double set = OverlayItem::width();
    // Each axis falls back alone: a 200 by 50 picture with only its width set to 100 is drawn 100
    // by 50.
    return set > 0 ? set : _texture.width();
}

double OverlayImage::height() const
{
    const double set = OverlayItem::height();
    return set > 0 ? set : _texture.height();
}

void OverlayImage::draw(OverlayRenderer& renderer, const OverlayPlacement& at)
{
    renderer.texture({at.x, at.y, width() * at.scale, height() * at.scale}, _texture,
        OverlayColour{1, 1, 1, static_cast<float>(at.alpha)});
}

} // namespace quor
