/*
 * Works out which part of a root texture a sub-texture draws. The SubTexture constructor turns its
 * region into fractions of the parent, passes these through the parent's own mapping and so gets
 * coordinates in the root texture, however deeply sub-textures are nested. From those corners
 * clampOf derives the limits for sampling.
 */
#include "engine/display/Texture.h"

#include "engine/display/RootTexture.h"

#include <algorithm>

namespace quor::display {

namespace {

Point lerp(const Point& from, const Point& to, double t)
{
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

/// The texture coordinate at a fraction (fx, fy) of a mapped rectangle.
Point bilinear(const std::array<Point, 4>& uv, double fx, double fy)
{
    // uv[0] and uv[1] are the top corners, uv[2] and uv[3] the bottom ones, so fx runs along both
    // edges first and fy then runs between them.
    return lerp(lerp(uv[0], uv[1], fx), lerp(uv[2], uv[3], fx), fy);
}

/// Keeps smoothing inside the region: the outermost texel centres are as far as sampling goes.
std::array<float, 4> clampOf(const std::array<Point, 4>& uv, const RootTexture& root)
{
    // The smallest and largest values are searched for because a rotated mapping lists its corners
    // in another order.
    double left = uv[0].x, right = uv[0].x, top = uv[0].y, bottom = uv[0].y;
    for (const auto& p : uv) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const double halfU = 0.5 / root.pixelWidth();
    const double halfV = 0.5 / root.pixelHeight();
    const auto inset = [](double& low, double& high, double half) {
        // A region narrower than one texel would end with low above high, so both limits meet in
        // its middle. Otherwise, on a root 100 pixels wide, 0.2 to 0.5 becomes 0.205 to 0.495.
        if (high - low < 2 * half) {
            low = high = (low + high) / 2;
            return;
        }
        low += half;
        high -= half;
    };
    inset(left, right, halfU);
    inset(top, bottom, halfV);
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right), static_cast<float>(bottom)};
}

} // namespace

double Texture::frameWidth() const
{
    const auto f = frame();
    return f ? f->width : width();
}

double Texture::frameHeight() const
{
    const auto f = frame();
    return f ? f->height : height();
}

SubTexture::SubTexture(
    std::shared_ptr<Texture> parent, const Rectangle& region, std::optional<Rectangle> frame, bool rotated)
    : _parent(std::move(parent)), _region(region), _frame(frame), _rotated(rotated)
{
    // The tiny minimum keeps a parent of zero size from causing a division by zero.
    const double parentWidth = std::max(_parent->width(), 1e-9);
    const double parentHeight = std::max(_parent->height(), 1e-9);
    const auto& from = _parent->mapping().uv;
    const double left = region.x / parentWidth;
    const double right = region.right() / parentWidth;
    const double top = region.y / parentHeight;
    const double bottom = region.bottom() / parentHeight;
    // If the parent covers 0.5 to 1 of the root across, a left fraction of 0.25 lands at 0.625.
    const Point topLeft = bilinear(from, left, top);
    const Point topRight = bilinear(from, right, top);
    const Point bottomLeft = bilinear(from, left, bottom);
    const Point bottomRight = bilinear(from, right, bottom);
    if (rotated) {
        // Stored a quarter turn clockwise: the picture's top-left lies at the region's top-right.
        _mapping.uv = {topRight, bottomRight, topLeft, bottomLeft};
    } else {
        _mapping.uv = {topLeft, topRight, bottomLeft, bottomRight};
    }
    _mapping.clamp = clampOf(_mapping.uv, root());
}

} // namespace quor::display
