#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/display/Geometry.h"
#include "engine/gpu/Scissor.h"

#include <functional>

namespace quor::display {

class Painter;

/// What a foreign drawing is told when its turn comes inside the 2D frame.
struct ForeignDraw {
    /// From the hook's space to global points; tx and ty are the translation of the transform.
    Matrix matrix;
    /// The viewport of the frame in pixels (y from the top of the surface) and its pixels per point.
    gpu::PixelRect viewport;
    double pixelsPerPointX = 1;
    double pixelsPerPointY = 1;
    double alpha = 1;
    Painter* painter = nullptr;
};

/// The custom render hook: a display object whose drawing is a callback that issues its own GL
/// calls (the 3D scene and its effects). Before the callback the pending quad batch is flushed, so
/// everything drawn earlier is on the surface; after it the painter forgets its GL state and binds
/// everything again, whatever the callback changed. Its bounds are empty unless set, so it takes
/// no room in layouts and no touches. It draws only on frames that are drawn: call
/// Redraw::request() on each frame the foreign content moves.
class RenderHook : public DisplayObject {
public:
    using Renderer = std::function<void(const ForeignDraw&)>;

    explicit RenderHook(Renderer renderer = {}) : _renderer(std::move(renderer)) { }
    void setRenderer(Renderer renderer);
    void setBounds(const Rectangle& local) { _bounds = local; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    std::shared_ptr<DisplayObject> hitTest(const Point& local) override;
    void render(Painter& painter) override;

protected:
    void onDispose() override;

private:
    Renderer _renderer;
    Rectangle _bounds;
};

} // namespace quor::display
