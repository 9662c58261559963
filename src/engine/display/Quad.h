#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/display/Painter.h"

#include <array>
#include <cstdint>

namespace quor::display {

/// A rectangle of one colour, or of a colour per corner (top-left, top-right, bottom-left,
/// bottom-right), from (0, 0) to its size. Colours are 0xRRGGBB; alpha is per corner too.
class Quad : public DisplayObject {
public:
    Quad(double width, double height, std::uint32_t colour = 0xFFFFFF);

    std::uint32_t colour() const { return _geometry.colours[0]; }
    void setColour(std::uint32_t colour);
    std::uint32_t vertexColour(int corner) const;
    void setVertexColour(int corner, std::uint32_t colour);
    double vertexAlpha(int corner) const;
    void setVertexAlpha(int corner, double alpha);

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter) override;

protected:
    /// The rectangle of the quad in its own space.
    void setLocalRect(const Rectangle& rect);
    const Rectangle& localRect() const { return _rect; }
    QuadGeometry& geometry() { return _geometry; }
    const QuadGeometry& geometry() const { return _geometry; }

private:
    Rectangle _rect;
    QuadGeometry _geometry;
};

} // namespace quor::display
