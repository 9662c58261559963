/*
 * Keeps a rectangle and its corner colours and alphas ready as one QuadGeometry, so that drawing
 * is a single untextured drawQuad call. The setters write straight into that geometry and request
 * a redraw. Bounds come from the rectangle kept beside it, which setLocalRect() updates together
 * with the corner positions.
 */
#include "engine/display/Quad.h"

#include <algorithm>

namespace quor::display {

Quad::Quad(double width, double height, std::uint32_t colour)
{
    _geometry.colours.fill(colour & 0xffffff);
    setLocalRect({0, 0, std::max(0.0, width), std::max(0.0, height)});
}

void Quad::setLocalRect(const Rectangle& rect)
{
    _rect = rect;
    _geometry.positions = {Point{rect.x, rect.y}, Point{rect.right(), rect.y}, Point{rect.x, rect.bottom()},
        Point{rect.right(), rect.bottom()}};
    Redraw::request();
}

void Quad::setColour(std::uint32_t colour)
{
    _geometry.colours.fill(colour & 0xffffff);
    Redraw::request();
}

std::uint32_t Quad::vertexColour(int corner) const
{
    // The mask wraps the number into 0 to 3, so 5 reads corner 1 and -1 reads corner 3.
    return _geometry.colours[static_cast<std::size_t>(corner & 3)];
}

void Quad::setVertexColour(int corner, std::uint32_t colour)
{
    _geometry.colours[static_cast<std::size_t>(corner & 3)] = colour & 0xffffff;
    Redraw::request();
}

double Quad::vertexAlpha(int corner) const
{
    return _geometry.alphas[static_cast<std::size_t>(corner & 3)];
}

void Quad::setVertexAlpha(int corner, double alpha)
{
    _geometry.alphas[static_cast<std::size_t>(corner & 3)] = static_cast<float>(std::clamp(alpha, 0.0, 1.0));
    Redraw::request();
}

Rectangle Quad::getBounds(const DisplayObject* targetSpace) const
{
    return getTransformationMatrix(targetSpace).applyBounds(_rect);
}

void Quad::render(Painter& painter)
{
    painter.drawQuad(_geometry, nullptr);
}

} // namespace quor::display
