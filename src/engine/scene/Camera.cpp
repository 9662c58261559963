#include "engine/scene/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace quor::scene {

namespace {

/// The far plane lies this many camera distances away: effects stand near z = 0.
constexpr double FarDistances = 10;
constexpr double Half = 0.5;

} // namespace

void Camera::setViewport(const gpu::PixelRect& viewport)
{
    _viewport = viewport;
    recompute();
}

void Camera::setPixelsPerPoint(double pixelsPerPoint)
{
    if (!std::isfinite(pixelsPerPoint) || pixelsPerPoint <= 0) {
        return;
    }
    _pixelsPerPoint = pixelsPerPoint;
    recompute();
}

void Camera::setRowsFromTop(bool rowsFromTop)
{
    if (_rowsFromTop == rowsFromTop) {
        return;
    }
    _rowsFromTop = rowsFromTop;
    recompute();
}

void Camera::recompute()
{
    if (!_viewport || _viewport->width <= 0 || _viewport->height <= 0) {
        return;
    }
    const double heightPoints = _viewport->height / _pixelsPerPoint;
    _distance = heightPoints * Half / std::tan(FieldOfView * Half);
    const double aspect = static_cast<double>(_viewport->width) / _viewport->height;
    // Left-handed: the camera looks along +Z, so +X is to the right on the screen.
    _projection = glm::perspectiveLH_NO(FieldOfView, aspect, Near, FarDistances * _distance);
    if (_rowsFromTop) {
        _projection = glm::scale(Mat4{1.0}, Vec3{1, -1, 1}) * _projection;
    }
    _view = glm::translate(Mat4{1.0}, Vec3{0, 0, _distance});
}

} // namespace quor::scene
