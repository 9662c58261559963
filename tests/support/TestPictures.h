#pragma once

#include "engine/display/Bitmap.h"

#include <cstdint>
#include <memory>

/// Colours (0xRRGGBBAA) and pictures that drawing tests compare pixels against.
namespace quor::testing::pictures {

constexpr std::uint32_t Red = 0xff0000ff;
constexpr std::uint32_t Green = 0x00ff00ff;
constexpr std::uint32_t Blue = 0x0000ffff;
constexpr std::uint32_t White = 0xffffffff;
constexpr std::uint32_t Black = 0x000000ff;

/// Four solid quadrants, red, green, blue and white from the top left, in colours that 5-6-5
/// block formats hold exactly, so every texture format keeps them.
inline std::shared_ptr<display::Bitmap> quadrants(int width, int height)
{
    auto bitmap = std::make_shared<display::Bitmap>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            bitmap->setPixel(x, y, bottom ? (right ? White : Blue) : (right ? Green : Red));
        }
    }
    return bitmap;
}

} // namespace quor::testing::pictures
