#pragma once

#include "engine/display/Bitmap.h"

#include <memory>
#include <string>

namespace quor {

class Movie;

/// A picture cut out by one named shape of a movie: the picture is stretched, smoothed, over the
/// movie's area of width by height points, and keeps only what the shape covers (each pixel's
/// alpha is the picture's times the shape's coverage, anti-aliased edges included).
/// It holds the picture and the movie until release().
class ShapeClip {
public:
    ShapeClip(std::shared_ptr<const display::Bitmap> picture, std::shared_ptr<const Movie> movie, std::string shape,
        double width, double height, int frame = 0);

    /// Draws the cut picture over what target holds, from its top-left corner, the area scaled by
    /// (scaleX, scaleY) pixels per point. False, drawing nothing, when the shape is not in the
    /// movie, the clip was released or the scaled area is not a usable size.
    bool drawInto(display::Bitmap& target, double scaleX, double scaleY) const;

    /// Lets go of the picture and the movie; drawing afterwards does nothing.
    void release();
    bool released() const { return !_picture || !_movie; }

private:
    std::shared_ptr<const display::Bitmap> _picture;
    std::shared_ptr<const Movie> _movie;
    std::string _shape;
    double _width;
    double _height;
    int _frame;
};

} // namespace quor
