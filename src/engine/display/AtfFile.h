#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

namespace quor::display {

class Bitmap;

/// A compressed texture file that does not read. Parsing never reads past the bytes it is given.
class AtfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// How the pixels of a compressed texture file are stored. The file's format byte has two values
/// for each (0/1, 2/3, 4/5); we write the first.
enum class AtfFormat { Rgba, Bc1, Bc3 };

/// One mip level: its size in pixels and its bytes, inside the file's bytes.
struct AtfLevel {
    int width = 0;
    int height = 0;
    std::span<const std::uint8_t> bytes;
};

/// The compressed texture file: a GPU texture of power-of-two sides, stored as RGBA pixels or as
/// S3TC blocks, with the size of the picture it was padded from.
///
/// Layout (numbers big-endian):
///   0-2   "ATF"
///   3-7   0 (not read)
///   8-11  length of the data block, counted from byte 12
///   data block:
///     12      format: 0/1 RGBA pixels, 2/3 BC1 blocks (opaque), 4/5 BC3 blocks (with alpha)
///     13, 14  log2 of the stored width and height
///     15      level count, 1 up to a full mip chain
///     then per level, largest first: a 32-bit byte count and the level's bytes, exactly
///     width * height * 4 bytes of premultiplied RGBA rows from the top, or one 8- or 16-byte
///     block per 4 by 4 pixels (rounded up) in rows of blocks from the top
///   trailer: the unpadded width and height as two 16-bit numbers. A file that ends with its data
///   block is read as unpadded.
/// Parsing is strict: every count must be the one its sizes give, and nothing may follow the
/// trailer.
class AtfFile {
public:
    static constexpr std::size_t HeaderSize = 12;
    static constexpr std::size_t TrailerSize = 4;
    /// 4096 pixels, the largest bitmap side.
    static constexpr int MaxLog2Side = 12;

    /// Reads the layout; the levels point into bytes, which must outlive the result.
    /// Throws AtfError saying what is wrong.
    static AtfFile parse(std::span<const std::uint8_t> bytes);

    /// Writes a file of the bitmap padded (with transparent pixels) to power-of-two sides, the
    /// bitmap's own size in the trailer, and levels mip levels (0 for a full chain) made by
    /// averaging. Block formats are encoded with a simple endpoint fit, fair for interface art.
    static std::vector<std::uint8_t> encode(const Bitmap& bitmap, AtfFormat format, int levels = 1);

    AtfFormat format() const { return _format; }
    int storedWidth() const { return _storedWidth; }
    int storedHeight() const { return _storedHeight; }
    /// The picture's own size, from the trailer.
    int width() const { return _width; }
    int height() const { return _height; }
    /// Texture-coordinate scale of the picture inside the stored texture.
    double su() const { return static_cast<double>(_width) / _storedWidth; }
    double sv() const { return static_cast<double>(_height) / _storedHeight; }
    const std::vector<AtfLevel>& levels() const { return _levels; }
    /// Whether the levels go down to 1 by 1.
    bool fullMipChain() const;

    /// The pixels of a level, decoding blocks on the CPU.
    std::shared_ptr<Bitmap> decode(int level = 0) const;

    /// The bytes one level of that format and size takes.
    static std::size_t levelSize(AtfFormat format, int width, int height);

private:
    AtfFormat _format = AtfFormat::Rgba;
    int _storedWidth = 0;
    int _storedHeight = 0;
    int _width = 0;
    int _height = 0;
    std::vector<AtfLevel> _levels;
};

} // namespace quor::display
