#pragma once

#include "engine/display/Quad.h"
#include "engine/display/Texture.h"

#include <memory>

namespace quor::display {

/// A quad showing a texture, tinted by its colour (white shows the texture as it is). It takes
/// the texture's frame size; a texture with a frame is drawn at its offset inside the frame.
/// Texture coordinates can be set per corner, relative to the texture (0..1); beyond 1 with repeat
/// on tiles a root texture (a part of an atlas cannot tile).
class Image : public Quad {
public:
    explicit Image(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    /// Keeps the present size in points; call readjustSize() to take the new texture's.
    void setTexture(std::shared_ptr<Texture> texture);
    /// Takes the texture's size (its frame's, when it has one) as the image's own; scale stays.
    void readjustSize();

    bool smoothing() const { return _sampling.smoothing; }
    void setSmoothing(bool smoothing);
    bool repeat() const { return _sampling.repeat; }
    void setRepeat(bool repeat);
    Point texCoords(int corner) const { return _texCoords[static_cast<std::size_t>(corner & 3)]; }
    void setTexCoords(int corner, Point uv);

    /// The frame's rectangle when the texture has a frame, else the drawn rectangle.
    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter) override;

private:
    void updateMapping();

    std::shared_ptr<Texture> _texture;
    gpu::Sampler::Mode _sampling;
    std::array<Point, 4> _texCoords{Point{0, 0}, Point{1, 0}, Point{0, 1}, Point{1, 1}};
};

} // namespace quor::display
