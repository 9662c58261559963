/*
 * Gives a callback its turn in the middle of the 2D walk, handing it the painter's present
 * transform, alpha and viewport in a ForeignDraw.
 */
#include "engine/display/RenderHook.h"

#include "engine/display/Painter.h"

namespace quor::display {

void RenderHook::setRenderer(Renderer renderer)
{
    _renderer = std::move(renderer);
    Redraw::request();
}

Rectangle RenderHook::getBounds(const DisplayObject* targetSpace) const
{
    return getTransformationMatrix(targetSpace).applyBounds(_bounds);
}

std::shared_ptr<DisplayObject> RenderHook::hitTest(const Point& local)
{
    if (_bounds.empty()) {
        return nullptr;
    }
    return DisplayObject::hitTest(local);
}

void RenderHook::render(Painter& painter)
{
    // Returns before the flush, so a hook without a callback does not split the quad batch.
    if (!_renderer) {
        return;
    }
    painter.flush();
    ForeignDraw draw;
    draw.matrix = painter.state().matrix;
    draw.viewport = painter.target().viewport;
    draw.pixelsPerPointX = painter.pixelsPerPointX();
    draw.pixelsPerPointY = painter.pixelsPerPointY();
    draw.alpha = painter.state().alpha;
    draw.painter = &painter;
    // Held: the callback may dispose this hook.
    auto renderer = _renderer;
    renderer(draw);
    painter.resetState();
}

void RenderHook::onDispose()
{
    // Also frees whatever the callback captured; a later render() then does nothing.
    _renderer = nullptr;
    DisplayObject::onDispose();
}

} // namespace quor::display
