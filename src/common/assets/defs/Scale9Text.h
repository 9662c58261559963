#pragma once

#include "engine/display/Geometry.h"

#include <string>

namespace quor::common {

/// The nine-slice grid of a picture record, written "x,y,width,height".
class Scale9Text {
public:
    /// Empty and "0,0,0,0" mean no grid.
    static bool given(const std::string& text);
    /// Throws std::invalid_argument unless the text has exactly four comma-separated parts.
    static display::Rectangle rectangle(const std::string& text);
};

} // namespace quor::common
