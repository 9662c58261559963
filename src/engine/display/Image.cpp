/*
 * Turns a texture and four relative corner coordinates into the quad geometry that the painter
 * draws. The geometry holds a computed copy of the texture's mapping, so changes to texture,
 * repeat or coordinates pass through updateMapping() before the next drawing.
 */
#include "engine/display/Image.h"

#include "engine/display/RootTexture.h"

namespace quor::display {

namespace {

// Far enough that a repeating texture is never held back by the clamp.
constexpr float Unclamped = 1e6f;

// t is not limited to 0..1; values beyond run past the end point, which tiling relies on.
Point lerp(const Point& from, const Point& to, double t)
{
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

} // namespace

Image::Image(std::shared_ptr<Texture> texture)
    : Quad(texture ? texture->frameWidth() : 0, texture ? texture->frameHeight() : 0), _texture(std::move(texture))
{
    // The base class got the whole frame's size; this puts the trimmed picture in its place within
    // it.
    readjustSize();
}

void Image::setTexture(std::shared_ptr<Texture> texture)
{
    if (texture == _texture) {
        return;
    }
    _texture = std::move(texture);
    updateMapping();
    Redraw::request();
}

void Image::readjustSize()
{
    if (!_texture) {
        setLocalRect({});
        return;
    }
    // A trimmed picture lies inside its frame at minus the frame's offset.
    const auto frame = _texture->frame();
    // A frame x of -3 puts the picture's left edge at 3.
    const double left = frame ? -frame->x : 0;
    const double top = frame ? -frame->y : 0;
    setLocalRect({left, top, _texture->width(), _texture->height()});
    updateMapping();
}

void Image::setSmoothing(bool smoothing)
{
    _sampling.smoothing = smoothing;
    Redraw::request();
}

void Image::setRepeat(bool repeat)
{
    _sampling.repeat = repeat;
    updateMapping();
    Redraw::request();
}

void Image::setTexCoords(int corner, Point uv)
{
    // The mask wraps the index into 0..3, so corner 5 sets corner 1.
    _texCoords[static_cast<std::size_t>(corner & 3)] = uv;
    updateMapping();
    Redraw::request();
}

void Image::updateMapping()
{
    if (!_texture) {
        return;
    }
    const auto& from = _texture->mapping();
    auto& mapping = geometry().mapping;
    for (std::size_t corner = 0; corner < 4; ++corner) {
        const Point& t = _texCoords[corner];
        // Blends along the top edge and the bottom edge by x, then between the two by y. If the
        // texture covers u from 0.5 to 0.75, a relative x of 0.5 gives 0.625.
        mapping.uv[corner] = lerp(lerp(from.uv[0], from.uv[1], t.x), lerp(from.uv[2], from.uv[3], t.x), t.y);
    }
    mapping.clamp = _sampling.repeat ? std::array<float, 4>{-Unclamped, -Unclamped, Unclamped, Unclamped} : from.clamp;
}

Rectangle Image::getBounds(const DisplayObject* targetSpace) const
{
    const auto frame = _texture ? _texture->frame() : std::nullopt;
    if (!frame) {
        return Quad::getBounds(targetSpace);
    }
    // Starts at the frame's corner, so the trimmed-off margin counts in the bounds although
    // nothing is drawn there.
    return getTransformationMatrix(targetSpace).applyBounds({0, 0, frame->width, frame->height});
}

void Image::render(Painter& painter)
{
    // Without this, the painter would take the null texture as a plain coloured quad.
    if (!_texture) {
        return;
    }
    painter.drawQuad(geometry(), _texture.get(), _sampling);
}

} // namespace quor::display
