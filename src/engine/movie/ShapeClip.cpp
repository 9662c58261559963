/*
 * Cuts a picture to the outline of a movie's shape and blends it onto a bitmap. drawInto() asks
 * the movie for the shape's coverage at the scaled size, then for each covered pixel samples the
 * picture, weakens the colour by the coverage and lays it over the target. Colours stay
 * premultiplied from sampling to blending.
 */
#include "engine/movie/ShapeClip.h"

#include "engine/movie/Movie.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quor {

namespace {
constexpr int kBytesPerPixel = 4;
constexpr double kFull = 255.0;

using Rgba = std::array<double, 4>;

// Coordinates outside the picture repeat its border pixels, so sample() may ask one pixel beyond
// each edge. The picture must have at least one pixel.
Rgba texel(const display::Bitmap& picture, int x, int y)
{
    x = std::clamp(x, 0, picture.width() - 1);
    y = std::clamp(y, 0, picture.height() - 1);
    const std::uint8_t* p = picture.data() + (static_cast<std::size_t>(y) * picture.width() + x) * kBytesPerPixel;
    return {double(p[0]), double(p[1]), double(p[2]), double(p[3])};
}

/// Bilinear sample at a pixel-centre coordinate; premultiplied channels blend without fringes.
Rgba sample(const display::Bitmap& picture, double u, double v)
{
    // floor, not a plain cast, keeps the fraction between 0 and 1 left of the picture: -0.25 gives
    // x0 = -1 and fx = 0.75, where a cast would give 0 and -0.25.
    const int x0 = static_cast<int>(std::floor(u));
    const int y0 = static_cast<int>(std::floor(v));
    const double fx = u - x0;
    const double fy = v - y0;
    const Rgba a = texel(picture, x0, y0);
    const Rgba b = texel(picture, x0 + 1, y0);
    const Rgba c = texel(picture, x0, y0 + 1);
    const Rgba d = texel(picture, x0 + 1, y0 + 1);
    Rgba out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double top = a[i] + (b[i] - a[i]) * fx;
        const double bottom = c[i] + (d[i] - c[i]) * fx;
        out[i] = top + (bottom - top) * fy;
    }
    return out;
}

/// Source over destination, both premultiplied.
void blendOver(std::uint8_t* dst, const Rgba& src)
{
    // At half opacity (127.5) keep is 0.5, so a source of 60 over 200 gives 60 + 100 = 160. Alpha
    // goes through the same sum.
    const double keep = 1.0 - src[3] / kFull;
    for (std::size_t i = 0; i < src.size(); ++i) {
        dst[i] = static_cast<std::uint8_t>(std::clamp(std::lround(src[i] + dst[i] * keep), 0L, 255L));
    }
}
} // namespace

ShapeClip::ShapeClip(std::shared_ptr<const display::Bitmap> picture, std::shared_ptr<const Movie> movie,
    std::string shape, double width, double height, int frame)
    : _picture(std::move(picture)),
      _movie(std::move(movie)),
      _shape(std::move(shape)),
      _width(width),
      _height(height),
      _frame(frame)
{
}

bool ShapeClip::drawInto(display::Bitmap& target, double scaleX, double scaleY) const
{
    if (released()) {
        return false;
    }
    const double areaWidth = _width * scaleX;
    const double areaHeight = _height * scaleY;
    if (!std::isfinite(areaWidth) || !std::isfinite(areaHeight) || areaWidth < 1 || areaHeight < 1
        || areaWidth > display::Bitmap::MaxSide || areaHeight > display::Bitmap::MaxSide) {
        return false;
    }
    const int coverWidth = static_cast<int>(std::lround(areaWidth));
    const int coverHeight = static_cast<int>(std::lround(areaHeight));
    // Coverage ignores the movie's visibility flags, so a hidden shape still cuts. The whole area
    // is drawn even when the target is smaller; the loops below stop at the target's edge.
    const auto cover = _movie->coverage(_shape, _frame, coverWidth, coverHeight);
    if (cover.empty()) {
        return false;
    }
    const double toPictureX = double(_picture->width()) / coverWidth;
    const double toPictureY = double(_picture->height()) / coverHeight;
    const int rows = std::min(coverHeight, target.height());
    const int columns = std::min(coverWidth, target.width());
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const std::uint8_t covered = cover[static_cast<std::size_t>(y) * coverWidth + x];
            if (covered == 0) {
                continue;
            }
            // Maps pixel centres to pixel centres. With a picture 100 wide over an area 50 wide, x
            // = 0 gives 0.5 * 2 - 0.5 = 0.5, midway between the first two pixels.
            Rgba colour = sample(*_picture, (x + 0.5) * toPictureX - 0.5, (y + 0.5) * toPictureY - 0.5);
            for (auto& channel : colour) {
                // Colour shrinks along with alpha, as premultiplied channels must; scaling alpha
                // alone would leave the edges too bright.
                channel *= covered / kFull;
            }
            blendOver(target.data() + (static_cast<std::size_t>(y) * target.width() + x) * kBytesPerPixel, colour);
        }
    }
    return true;
}

void ShapeClip::release()
{
    _picture.reset();
    _movie.reset();
}

} // namespace quor
