#pragma once

#include "engine/gpu/Scissor.h"
#include "engine/scene/Math3D.h"

#include <optional>

namespace quor::scene {

/// The one camera of the scene: a perspective camera on the -Z side of the origin looking toward
/// +Z, Y up, placed so that at z = 0 one unit is one point of the 2D stage. Its projection depends
/// only on the viewport's size (in pixels) and the pixels per point, never on where the viewport
/// lies, so a viewport moved across the surface keeps the projection and moves the picture:
/// what stands at the origin is drawn at the viewport's centre.
class Camera {
public:
    /// Vertical field of view in radians.
    static constexpr double FieldOfView = 0.7853981633974483;
    static constexpr double Near = 1.0;

    /// The viewport: a rectangle of the surface in pixels, y from the top (it may lie partly or
    /// wholly off the surface). Recomputes the projection.
    void setViewport(const gpu::PixelRect& viewport);
    /// Drops the viewport; drawing then uses the whole surface (see Scene::surfaceViewport).
    void clearViewport() { _viewport.reset(); }
    const std::optional<gpu::PixelRect>& viewport() const { return _viewport; }
    /// Pixels per stage point; set by the scene from the 2D engine. Recomputes the projection.
    void setPixelsPerPoint(double pixelsPerPoint);
    double pixelsPerPoint() const { return _pixelsPerPoint; }
    /// Whether the surface drawn into keeps the picture's top row first (a texture drawn into)
    /// rather than its bottom row (the window): the projection then turns Y over so that up stays
    /// up in the picture. Recomputes the projection.
    void setRowsFromTop(bool rowsFromTop);
    bool rowsFromTop() const { return _rowsFromTop; }

    /// The projection, as last computed or given. setProjection replaces it without computing
    /// (a cached one handed back).
    const Mat4& projection() const { return _projection; }
    void setProjection(const Mat4& projection) { _projection = projection; }
    /// The view: from scene space to the camera's (a translation along +Z by the camera distance).
    const Mat4& view() const { return _view; }
    /// projection * view.
    Mat4 viewProjection() const { return _projection * _view; }
    /// The distance from the camera to the z = 0 plane for the present viewport.
    double distance() const { return _distance; }

private:
    void recompute();

    std::optional<gpu::PixelRect> _viewport;
    double _pixelsPerPoint = 1;
    bool _rowsFromTop = false;
    double _distance = 1;
    Mat4 _projection{1.0};
    Mat4 _view{1.0};
};

} // namespace quor::scene
