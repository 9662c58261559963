#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace quor::display {
class DisplayObject;
}

namespace quor::common {

/// The skin and icon pictures of button and toggle styles: a region of the style's atlas, sized
/// by the style when it gives a size above 0.
class AtlasSkin {
public:
    /// Null when the atlas or the region is unset, or no views are installed.
    static std::shared_ptr<display::DisplayObject> make(
        const std::string& atlas, const std::string& region, std::int32_t width, std::int32_t height);
};

} // namespace quor::common
