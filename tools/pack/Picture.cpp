/*
 * Keeps pixels premultiplied in memory and converts them where they enter or leave: writing a PNG
 * divides the colours by alpha and reading one multiplies them again, while the raw form copies
 * the premultiplied bytes as they are. Both decoders create their result through the sizing
 * constructor, so the buffer already has its final length when pixels are copied in. A blit copies
 * whole rows and does no blending.
 */
#include "Picture.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

namespace quor::pack {

namespace {

constexpr int ChannelMax = 255;
constexpr std::size_t RawHeaderBytes = 8;

// Adds half the divisor so that the division rounds to nearest: colour 200 at alpha 128 gives
// (25600 + 127) / 255 = 100. At alpha 0 the colour becomes 0, so whatever a PNG held under fully
// transparent pixels is lost.
void premultiply(std::vector<std::uint8_t>& rgba)
{
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const int alpha = rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * alpha + ChannelMax / 2) / ChannelMax);
        }
    }
}

} // namespace

std::vector<std::uint8_t> Picture::straightRgba() const
{
    auto straight = rgba;
    for (std::size_t i = 0; i < straight.size(); i += 4) {
        const int alpha = straight[i + 3];
        // Alpha 0 would divide by zero, and at full alpha both forms are equal.
        if (alpha == 0 || alpha == ChannelMax) {
            continue;
        }
        for (std::size_t c = 0; c < 3; ++c) {
            // Colour 100 at alpha 128 gives 25564 / 128 = 199, so rounding can cost a little on
            // the way back. The clamp matters where a colour exceeds its alpha: 130 at alpha 128
            // gives 259, which would wrap to 3 in a byte.
            const int value = (straight[i + c] * ChannelMax + alpha / 2) / alpha;
            straight[i + c] = static_cast<std::uint8_t>(value > ChannelMax ? ChannelMax : value);
        }
    }
    return straight;
}

namespace {

// Lowest byte first, by shifts, so the form is the same on any machine: 300 is written as 44, 1,
// 0, 0.
void writeSide(std::string& out, int side)
{
    const auto value = static_cast<std::uint32_t>(side);
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

int readSide(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        // Goes through unsigned char because a signed char of 128 or more would extend its sign
        // and set the higher bytes too.
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (i * 8);
    }
    return static_cast<int>(value);
}

} // namespace

Picture::Picture(int width_, int height_) : width(width_), height(height_)
{
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide) {
        throw std::runtime_error("picture size out of range: " + std::to_string(width) + "x" + std::to_string(height));
    }
    // All zero means fully transparent. The product starts in size_t, and the side limit caps it
    // at 64 MiB.
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

// Replaces the target's pixels, alpha included. The source must be another picture, because memcpy
// does not allow overlap.
void Picture::blit(const Picture& source, int x, int y)
{
    if (x < 0 || y < 0 || x + source.width > width || y + source.height > height) {
        throw std::runtime_error("picture does not fit");
    }
    const auto rowBytes = static_cast<std::size_t>(source.width) * 4;
    for (int row = 0; row < source.height; ++row) {
        std::memcpy(pixel(x, y + row), source.pixel(0, row), rowBytes);
    }
}

std::string Picture::toPng() const
{
    return encodePng(straightRgba(), width, height);
}

std::string Picture::encodePng(const std::vector<std::uint8_t>& straight, int width, int height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer, this call only measures the size. A row stride of 0 means rows without
    // padding, so straight must hold width * height * 4 bytes.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, straight.data(), 0, nullptr)) {
        throw std::runtime_error(std::string("PNG encoding failed: ") + image.message);
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, straight.data(), 0, nullptr)) {
        throw std::runtime_error(std::string("PNG encoding failed: ") + image.message);
    }
    bytes.resize(size);
    return bytes;
}

Picture Picture::fromPng(std::string_view bytes)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        throw std::runtime_error(std::string("not a PNG: ") + image.message);
    }
    // Only the header has been read here, so an oversized picture is refused before its pixels are
    // allocated. The read state must be freed by hand on this path; png_image_finish_read frees it
    // on the other.
    if (image.width < 1 || image.height < 1 || image.width > MaxSide || image.height > MaxSide) {
        png_image_free(&image);
        throw std::runtime_error("PNG too large");
    }
    // Makes libpng convert whatever colour type the file has to four bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    Picture picture(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        throw std::runtime_error(std::string("broken PNG: ") + image.message);
    }
    premultiply(picture.rgba);
    return picture;
}

std::string Picture::toRaw() const
{
    std::string out;
    out.reserve(RawHeaderBytes + rgba.size());
    writeSide(out, width);
    writeSide(out, height);
    out.append(reinterpret_cast<const char*>(rgba.data()), rgba.size());
    return out;
}

Picture Picture::fromRaw(std::string_view bytes)
{
    if (bytes.size() < RawHeaderBytes) {
        throw std::runtime_error("cached picture is cut short");
    }
    Picture picture(readSide(bytes, 0), readSide(bytes, 4));
    // The sides fix the exact length: 2 by 3 pixels need 8 + 24 = 32 bytes. A side with its top
    // bit set reads as negative and is already refused by the constructor.
    if (bytes.size() != RawHeaderBytes + picture.rgba.size()) {
        throw std::runtime_error("cached picture has the wrong size");
    }
    std::memcpy(picture.rgba.data(), bytes.data() + RawHeaderBytes, picture.rgba.size());
    return picture;
}

} // namespace quor::pack
