#pragma once

#include <optional>

namespace quor::gpu {

/// A rectangle of the drawing surface in pixels, with y counted from the top.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

/// Limits drawing to the rectangle (y from the top of a surface surfaceHeight pixels high), or
/// lifts the limit with nullopt.
void applyScissor(const std::optional<PixelRect>& rect, int surfaceHeight);

} // namespace quor::gpu
