/*
 * Holds a colour and a corner radius in points and turns them into one fill call, scaled to
 * pixels; the constructor uses the base setters so that their clamping applies.
 */
#include "engine/overlay/OverlayRect.h"

#include "engine/overlay/OverlayRenderer.h"

#include <algorithm>

namespace quor {

OverlayRect::OverlayRect(double width, double height, std::uint32_t rgb, double alpha) : _rgb(rgb)
{
    setSize(width, height);
    setAlpha(alpha);
}

void OverlayRect::setColour(std::uint32_t rgb)
{
    _rgb = rgb;
    changed();
}

void OverlayRect::setCornerRadius(double radius)
{
    _radius = std::max(0.0, radius);
    changed();
}

void OverlayRect::draw(OverlayRenderer& renderer, const OverlayPlacement& at)
{
    renderer.fill(
        {at.x, at.y, width() * at.scale, height() * at.scale}, OverlayColour::rgb(_rgb, at.alpha), _radius * at.scale);
}

} // namespace quor
