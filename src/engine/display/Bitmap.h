#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quor::display {

class Bitmap;

/// A decoded picture, or the reason there is none.
struct DecodedBitmap {
    std::shared_ptr<Bitmap> bitmap;
    std::string error;
    explicit operator bool() const { return bitmap != nullptr; }
};

/// Pixels in the memory of the CPU: RGBA8 premultiplied by alpha, rows from the top, no padding.
/// Shared by pointer between its maker and the textures that keep it for re-upload.
class Bitmap {
public:
    /// The largest side a bitmap may have, and so the largest picture that decodes.
    static constexpr int MaxSide = 4096;
    /// Bits of alpha at or above which a pixel counts as opaque in a transparency mask.
    static constexpr std::uint8_t DefaultMaskThreshold = 128;

    /// A bitmap filled with one premultiplied colour, transparent black by default.
    /// Throws std::invalid_argument when a side is not in 1..MaxSide.
    Bitmap(int width, int height, std::uint32_t rgba = 0);

    /// Decodes PNG or JPEG bytes. Other formats, broken data and pictures with a side above
    /// MaxSide give an error; the size is read before any pixel memory is taken.
    static DecodedBitmap decode(std::span<const std::uint8_t> bytes);
    /// How many pictures decode() has turned into bitmaps in this process, for tests and diagnostics.
    static std::uint64_t decodeCount();
    /// Writes a PNG file (straight alpha, as the format wants); the error, or nothing.
    std::optional<std::string> savePng(const std::string& path) const;

    int width() const { return _width; }
    int height() const { return _height; }
    std::uint8_t* data() { return _pixels.data(); }
    const std::uint8_t* data() const { return _pixels.data(); }
    std::size_t byteSize() const { return _pixels.size(); }

    /// 0xRRGGBBAA, premultiplied. Outside the bitmap: 0.
    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t rgba);
    void fill(std::uint32_t rgba);
    void clear() { fill(0); }

    /// The one-bit transparency mask: width * height bits, pixel (x, y) being bit number
    /// width * y + x of the stream, 8 to a byte, the first of each 8 in the least significant bit
    /// (so for a width that is a multiple of 8, bit x & 7 of byte (width * y + x) >> 3). A set bit
    /// means transparent: alpha below the threshold.
    std::vector<std::uint8_t> transparencyMask(std::uint8_t threshold = DefaultMaskThreshold) const;
    /// The same into a caller's buffer of at least maskBytes() bytes; false, writing nothing, when
    /// it is too small.
    bool transparencyMask(std::span<std::uint8_t> into, std::uint8_t threshold = DefaultMaskThreshold) const;
    std::size_t maskBytes() const;

    /// Premultiplies straight-alpha RGBA8 pixels in place.
    static void premultiply(std::span<std::uint8_t> rgba);

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
};

} // namespace quor::display
