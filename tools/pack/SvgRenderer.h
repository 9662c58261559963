#pragma once

#include "Picture.h"

#include <filesystem>
#include <string>

namespace quor::pack {

/// The size an SVG asks for, in points.
struct SvgSize {
    double width = 0;
    double height = 0;
};

/// Draws prepared SVG text into premultiplied pixels. Separate calls may run on separate threads.
/// The text can reach no other file: it is drawn from memory, with no base address.
class SvgRenderer {
public:
    /// Throws PackError naming the file when the text does not draw or gives no size.
    static SvgSize size(const std::string& svg, const std::filesystem::path& file);
    /// The picture at scale times its size in points, each side rounded to whole pixels.
    static Picture render(const std::string& svg, double scale, const std::filesystem::path& file);

    static int pixels(double points, double scale);
};

} // namespace quor::pack
