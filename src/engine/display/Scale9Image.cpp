/*
 * Draws a texture as up to nine quads, so that the corners keep their size while the edges and the
 * middle stretch. Changes of size, grid, texture or colour mark the slices dirty, and render()
 * rebuilds them once before drawing, however many setters ran. Smoothing is handed over with each
 * draw instead, so it needs no rebuild.
 */
#include "engine/display/Scale9Image.h"

#include "engine/display/RootTexture.h"

#include <algorithm>
#include <cmath>

namespace quor::display {

namespace {

Point lerp(const Point& from, const Point& to, double t)
{
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

/// The three spans of one axis: the first and last keep their size (shrunk in proportion when
/// the whole is shorter than both), the middle takes the rest.
std::array<double, 4> spans(double total, double first, double middle, double size)
{
    const double last = std::max(0.0, total - first - middle);
    double start = first;
    double end = last;
    // Ends of 10 and 30 in a size of 20 are halved to 5 and 15, which leaves the middle empty.
    if (start + end > size && start + end > 0) {
        const double shrink = size / (start + end);
        start *= shrink;
        end *= shrink;
    }
    // Ends of 10 in a size of 100 give cuts at 0, 10, 90 and 100. The maximum keeps rounding from
    // putting the third cut before the second.
    return {0, start, std::max(start, size - end), size};
}

} // namespace

Scale9Image::Scale9Image(std::shared_ptr<Texture> texture, const Rectangle& grid)
    : _texture(std::move(texture)), _grid(grid)
{
    if (_texture) {
        _width = _texture->width();
        _height = _texture->height();
    }
}

void Scale9Image::setTexture(std::shared_ptr<Texture> texture)
{
    // The image keeps its present size; only the constructor takes the size from the texture.
    _texture = std::move(texture);
    _dirty = true;
    Redraw::request();
}

void Scale9Image::setGrid(const Rectangle& grid)
{
    _grid = grid;
    _dirty = true;
    Redraw::request();
}

void Scale9Image::setWidth(double width)
{
    setSize(width, _height);
}

void Scale9Image::setHeight(double height)
{
    setSize(_width, height);
}

void Scale9Image::setSize(double width, double height)
{
    // NaN and infinity become 0, so the comparison below and the cuts work with finite numbers.
    const double w = std::isfinite(width) ? std::max(0.0, width) : 0;
    const double h = std::isfinite(height) ? std::max(0.0, height) : 0;
    if (w == _width && h == _height) {
        return;
    }
    _width = w;
    _height = h;
    _dirty = true;
    Redraw::request();
}

void Scale9Image::setColour(std::uint32_t colour)
{
    _colour = colour & 0xffffff;
    _dirty = true;
    Redraw::request();
}

void Scale9Image::setSmoothing(bool smoothing)
{
    _sampling.smoothing = smoothing;
    Redraw::request();
}

Rectangle Scale9Image::getBounds(const DisplayObject* targetSpace) const
{
    return getTransformationMatrix(targetSpace).applyBounds({0, 0, _width, _height});
}

void Scale9Image::rebuild()
{
    _dirty = false;
    // Without a texture the count stays 0 and render() draws nothing.
    _sliceCount = 0;
    if (!_texture) {
        return;
    }
    const double textureWidth = _texture->width();
    const double textureHeight = _texture->height();
    // Trimmed to the texture, so that the cuts stay within 0 to 1.
    const Rectangle grid = _grid.intersection({0, 0, textureWidth, textureHeight});
    // Where each cut falls in the texture (0..1) and in the image (points).
    const std::array<double, 4> cutsU = {0, grid.x / textureWidth, grid.right() / textureWidth, 1};
    const std::array<double, 4> cutsV = {0, grid.y / textureHeight, grid.bottom() / textureHeight, 1};
    const auto xs = spans(textureWidth, grid.x, grid.width, _width);
    const auto ys = spans(textureHeight, grid.y, grid.height, _height);
    const auto& uv = _texture->mapping().uv;
    // Blends the four corner coordinates, so a texture that is a region of an atlas, or is turned
    // within it, maps correctly: u and v of 0.5 give the average of the four corners.
    const auto mapped = [&uv](double u, double v) { return lerp(lerp(uv[0], uv[1], u), lerp(uv[2], uv[3], u), v); };
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            // Empty spans make no quad: a grid starting at x 0 has no left column, which leaves at
            // most six slices. The slices are packed from the front, so _sliceCount marks the end
            // of the valid ones.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) {
                continue;
            }
            QuadGeometry& slice = _slices[static_cast<std::size_t>(_sliceCount++)];
            slice.positions = {Point{xs[column], ys[row]}, Point{xs[column + 1], ys[row]},
                Point{xs[column], ys[row + 1]}, Point{xs[column + 1], ys[row + 1]}};
            slice.mapping.uv = {mapped(cutsU[column], cutsV[row]), mapped(cutsU[column + 1], cutsV[row]),
                mapped(cutsU[column], cutsV[row + 1]), mapped(cutsU[column + 1], cutsV[row + 1])};
            // The clamp is that of the whole texture, not of the slice, so smoothing at a cut can
            // still blend with the texels next to it.
            slice.mapping.clamp = _texture->mapping().clamp;
            slice.colours.fill(_colour);
        }
    }
}

void Scale9Image::render(Painter& painter)
{
    if (_dirty) {
        rebuild();
    }
    for (int i = 0; i < _sliceCount; ++i) {
        painter.drawQuad(_slices[static_cast<std::size_t>(i)], _texture.get(), _sampling);
    }
}

} // namespace quor::display
