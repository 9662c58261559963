#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quor::pack {

/// RGBA8 pixels premultiplied by alpha, rows from the top: what cairo draws and what the game's
/// textures hold. Only PNG files are in straight alpha, and the conversion happens at the file.
struct Picture {
    static constexpr int MaxSide = 4096;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Picture() = default;
    Picture(int width, int height);

    std::uint8_t* pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    /// Copies source into this picture with its top left at x, y; it must fit.
    void blit(const Picture& source, int x, int y);

    /// A PNG in straight alpha, the same bytes for the same pixels.
    std::string toPng() const;
    /// The pixels in straight alpha, as a PNG holds them.
    std::vector<std::uint8_t> straightRgba() const;
    static std::string encodePng(const std::vector<std::uint8_t>& straight, int width, int height);
    /// Throws std::runtime_error for bytes that are not a PNG or too large a picture.
    static Picture fromPng(std::string_view bytes);

    /// A compact form for the build cache: a small header and the raw pixels.
    std::string toRaw() const;
    static Picture fromRaw(std::string_view bytes);
};

} // namespace quor::pack
