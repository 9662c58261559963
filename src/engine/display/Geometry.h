#pragma once

#include <algorithm>
#include <cmath>

namespace quor::display {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

/// An axis-aligned rectangle; x and y are its top-left corner, y growing downwards.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool empty() const { return !(width > 0 && height > 0); }
    /// Edges included, so that a point on the right or bottom edge is inside.
    bool contains(double px, double py) const { return px >= x && py >= y && px <= right() && py <= bottom(); }
    Rectangle intersection(const Rectangle& other) const
    {
        const double left = std::max(x, other.x);
        const double top = std::max(y, other.y);
        const double r = std::min(right(), other.right());
        const double b = std::min(bottom(), other.bottom());
        if (r <= left || b <= top) {
            return {left, top, 0, 0};
        }
        return {left, top, r - left, b - top};
    }
    /// The smallest rectangle holding both; an empty one adds nothing.
    Rectangle united(const Rectangle& other) const
    {
        if (empty() && width == 0 && height == 0) {
            return other;
        }
        const double left = std::min(x, other.x);
        const double top = std::min(y, other.y);
        return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
    }
    bool operator==(const Rectangle&) const = default;
};

/// A 2D affine transform: a point (x, y) goes to (a x + c y + tx, b x + d y + ty).
struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    Point apply(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Point apply(const Point& p) const { return apply(p.x, p.y); }

    /// The transform that applies this one first and then next.
    Matrix then(const Matrix& next) const
    {
        return {a * next.a + b * next.c, a * next.b + b * next.d, c * next.a + d * next.c, c * next.b + d * next.d,
            tx * next.a + ty * next.c + next.tx, tx * next.b + ty * next.d + next.ty};
    }

    /// The undoing transform; a transform that squashes space to a line gives the identity.
    Matrix inverted() const
    {
        const double det = a * d - b * c;
        if (det == 0 || !std::isfinite(det)) {
            return {};
        }
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }

    /// The bounds of a rectangle after this transform.
    Rectangle applyBounds(const Rectangle& r) const
    {
        const Point corners[]
            = {apply(r.x, r.y), apply(r.right(), r.y), apply(r.x, r.bottom()), apply(r.right(), r.bottom())};
        double left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
        for (const auto& p : corners) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        return {left, top, right - left, bottom - top};
    }

    bool isAxisAligned() const { return b == 0 && c == 0; }
    bool operator==(const Matrix&) const = default;
};

} // namespace quor::display
