#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quor::server {

/// Everyone's profile picture, made from the account number alone: a mirrored five-by-five
/// pattern in a colour of its own on a pale ground, as a PNG. The same account always gets the
/// same bytes, so the game may cache them.
class Pictures {
public:
    enum class Size { Square, Small, Normal, Large };

    static constexpr const char* ContentType = "image/png";

    /// The network's picture types; the empty type is the square one. None for another.
    static std::optional<Size> sizeNamed(std::string_view type);
    static int pixelsOf(Size size);
    static std::string png(std::int64_t account, Size size);
};

} // namespace quor::server
