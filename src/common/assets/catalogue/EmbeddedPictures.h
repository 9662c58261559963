#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace quor::common {

/// One PNG file that the build placed in the program, under its embed name (an asset id
/// upper-cased with "." and "/" turned into "_") and the display scale it was drawn at.
struct EmbeddedPicture {
    std::string_view name;
    double scale;
    std::span<const std::uint8_t> png;
};

/// Every embedded picture at every scale; made by the build from the content's pictures marked
/// "embed", so the list always matches the content.
std::span<const EmbeddedPicture> embeddedPictures();

} // namespace quor::common
