#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/display/Painter.h"
#include "engine/display/Texture.h"

#include <array>
#include <memory>

namespace quor::display {

/// A nine-slice image: the texture is cut by its centre rectangle (grid, in the texture's points)
/// into corners that keep their size, edges that stretch one way and a centre that stretches both.
/// Its width and height are its own size, not a scale; when the size is smaller than the corners
/// together, the corners shrink in proportion.
class Scale9Image : public DisplayObject {
public:
    Scale9Image(std::shared_ptr<Texture> texture, const Rectangle& grid);

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    void setTexture(std::shared_ptr<Texture> texture);
    const Rectangle& grid() const { return _grid; }
    void setGrid(const Rectangle& grid);

    double width() const override { return _width * scaleX(); }
    double height() const override { return _height * scaleY(); }
    void setWidth(double width) override;
    void setHeight(double height) override;
    void setSize(double width, double height);

    std::uint32_t colour() const { return _colour; }
    void setColour(std::uint32_t colour);
    bool smoothing() const { return _sampling.smoothing; }
    void setSmoothing(bool smoothing);

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter) override;

private:
    void rebuild();

    std::shared_ptr<Texture> _texture;
    Rectangle _grid;
    double _width = 0;
    double _height = 0;
    std::uint32_t _colour = 0xFFFFFF;
    gpu::Sampler::Mode _sampling;
    std::array<QuadGeometry, 9> _slices;
    int _sliceCount = 0;
    bool _dirty = true;
};

} // namespace quor::display
