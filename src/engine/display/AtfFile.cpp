/*
 * Turns a texture file's bytes into a validated description of its mip levels, and turns a bitmap
 * into such bytes. Reading goes from the fixed header to the data block, then through the levels
 * one after another; each length is compared with the size computed from format and sides before
 * its bytes are sliced out. The slices borrow the caller's buffer, so nothing is copied until a
 * level is decoded. Writing pads the picture, halves it level by level and appends each result
 * behind its length. Both directions rely on the same size and chain-length arithmetic, so a
 * change to it alters what is written and what is accepted.
 */
#include "engine/display/AtfFile.h"

#include "engine/display/AtfBlocks.h"
#include "engine/display/Bitmap.h"

#include <algorithm>
#include <array>
#include <string>

namespace quor::display {

namespace {

constexpr std::array<std::uint8_t, 3> Magic{'A', 'T', 'F'};
// Counted from the start of the file, unlike the four offsets below, which count from the start of
// the data block.
constexpr std::size_t LengthOffset = 8;
constexpr std::size_t FormatOffset = 0;
constexpr std::size_t Log2WidthOffset = 1;
constexpr std::size_t Log2HeightOffset = 2;
constexpr std::size_t LevelCountOffset = 3;
/// Format, two sides and the level count open the data block.
constexpr std::size_t BlockHeaderSize = 4;
constexpr std::size_t LevelLengthSize = 4;
constexpr int ByteBits = 8;
constexpr std::uint32_t ByteMask = 0xff;
constexpr int Channels = 4;

// Does no bounds check of its own: callers first make sure that offset + count lies inside bytes.
// A count above 4 would push the leading bytes out of the 32-bit value. The bytes 00 00 01 2C read
// as 300.
std::uint32_t readBig(std::span<const std::uint8_t> bytes, std::size_t offset, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << ByteBits) | bytes[offset + static_cast<std::size_t>(i)];
    }
    return value;
}

// Appends the lowest count bytes of value, highest first, and drops the bits above them: 300 with
// a count of 2 gives 01 2C.
void writeBig(std::vector<std::uint8_t>& out, std::uint32_t value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>((value >> (ByteBits * i)) & ByteMask));
    }
}

AtfFormat formatOf(std::uint8_t code)
{
    switch (code) {
    case 0:
    case 1:
        return AtfFormat::Rgba;
    case 2:
    case 3:
        return AtfFormat::Bc1;
    case 4:
    case 5:
        return AtfFormat::Bc3;
    default:
        break;
    }
    throw AtfError("compressed texture has the unknown format " + std::to_string(code));
}

// Must stay in step with formatOf, which has to map each code returned here back to the same
// format.
std::uint8_t codeOf(AtfFormat format)
{
    constexpr std::uint8_t RgbaCode = 0;
    constexpr std::uint8_t Bc1Code = 2;
    constexpr std::uint8_t Bc3Code = 4;
    switch (format) {
    case AtfFormat::Bc1:
        return Bc1Code;
    case AtfFormat::Bc3:
        return Bc3Code;
    case AtfFormat::Rgba:
        break;
    }
    return RgbaCode;
}

// The shorter side of an oblong texture reaches 1 first and stays there while the longer one still
// shrinks: 8 by 2 goes 4 by 1, 2 by 1, 1 by 1.
int levelSide(int side, int level)
{
    return std::max(1, side >> level);
}

// Counts the levels down to 1 by 1, the full-size one included. The longer side decides: 8 by 2
// gives 4 levels, 1 by 1 gives 1.
int chainLength(int width, int height)
{
    int levels = 1;
    for (int side = std::max(width, height); side > 1; side /= 2) {
        ++levels;
    }
    return levels;
}

// The exponent of the smallest power of two not below side: 100 gives 7 (128), 64 gives 6, 1 gives
// 0.
int log2Above(int side)
{
    int log2 = 0;
    while ((1 << log2) < side) {
        ++log2;
    }
    return log2;
}

/// Averages each 2 by 2 of premultiplied pixels; a side of 1 stays 1.
std::shared_ptr<Bitmap> halve(const Bitmap& from)
{
    auto to = std::make_shared<Bitmap>(std::max(1, from.width() / 2), std::max(1, from.height() / 2));
    for (int y = 0; y < to->height(); ++y) {
        for (int x = 0; x < to->width(); ++x) {
            std::array<int, Channels> sum{};
            int count = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    // On a side of 1 the second sample is clamped back onto the first, so that
                    // pixel is counted twice and the average is unchanged.
                    const int sx = std::min(2 * x + dx, from.width() - 1);
                    const int sy = std::min(2 * y + dy, from.height() - 1);
                    const auto* p = from.data() + (static_cast<std::size_t>(sy) * from.width() + sx) * Channels;
                    for (int c = 0; c < Channels; ++c) {
                        sum[c] += p[c];
                    }
                    ++count;
                }
            }
            auto* q = to->data() + (static_cast<std::size_t>(y) * to->width() + x) * Channels;
            for (int c = 0; c < Channels; ++c) {
                // Adding half the count rounds to nearest instead of down: a sum of 10 over 4
                // samples gives (10 + 2) / 4 = 3.
                q[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
            }
        }
    }
    return to;
}

// Puts the picture in the top left corner, which lets su() and sv() describe it by a scale alone.
// The target must be at least as large as the bitmap on both sides.
std::shared_ptr<Bitmap> padded(const Bitmap& bitmap, int width, int height)
{
    auto out = std::make_shared<Bitmap>(width, height);
    const auto rowBytes = static_cast<std::size_t>(bitmap.width()) * Channels;
    for (int y = 0; y < bitmap.height(); ++y) {
        // Copied row by row because the rows of the two bitmaps differ in length once the width is
        // padded.
        std::copy_n(
            bitmap.data() + y * rowBytes, rowBytes, out->data() + static_cast<std::size_t>(y) * width * Channels);
    }
    return out;
}

std::vector<std::uint8_t> levelBytes(const Bitmap& level, AtfFormat format)
{
    if (format == AtfFormat::Rgba) {
        return {level.data(), level.data() + level.byteSize()};
    }
    return AtfBlocks::encode(level, format);
}

/// Reads the levels of the data block, each checked against the size its place gives.
std::vector<AtfLevel> readLevels(std::span<const std::uint8_t> block, AtfFormat format, int width, int height)
{
    // The caller has already checked that the block holds its four header bytes.
    const int count = block[LevelCountOffset];
    if (count < 1 || count > chainLength(width, height)) {
        throw AtfError("compressed texture has " + std::to_string(count) + " mip levels");
    }
    std::vector<AtfLevel> levels;
    std::size_t at = BlockHeaderSize;
    for (int i = 0; i < count; ++i) {
        // at never passes block.size(), so this unsigned subtraction can't wrap. Comparing the
        // remainder, rather than at + length, also keeps a huge claimed length from overflowing
        // the sum.
        if (block.size() - at < LevelLengthSize) {
            throw AtfError("compressed texture ends inside mip level " + std::to_string(i));
        }
        const std::size_t length = readBig(block, at, static_cast<int>(LevelLengthSize));
        at += LevelLengthSize;
        AtfLevel level{levelSide(width, i), levelSide(height, i), {}};
        const std::size_t expected = AtfFile::levelSize(format, level.width, level.height);
        if (length != expected) {
            throw AtfError("mip level " + std::to_string(i) + " of a compressed texture claims "
                + std::to_string(length) + " bytes where it takes " + std::to_string(expected));
        }
        if (block.size() - at < length) {
            throw AtfError("compressed texture ends inside mip level " + std::to_string(i));
        }
        // A view into the caller's bytes, not a copy.
        level.bytes = block.subspan(at, length);
        at += length;
        levels.push_back(level);
    }
    if (at != block.size()) {
        throw AtfError("compressed texture has bytes left over in its data block");
    }
    return levels;
}

} // namespace

std::size_t AtfFile::levelSize(AtfFormat format, int width, int height)
{
    if (format == AtfFormat::Rgba) {
        return static_cast<std::size_t>(width) * height * Channels;
    }
    // Rounds up to whole blocks, so a side of 5 takes 2 and a side of 1 still takes 1. A 16 by 2
    // level in BC3 is 4 * 1 * 16 = 64 bytes.
    const auto blocks
        = [](int side) { return static_cast<std::size_t>((side + AtfBlocks::Side - 1) / AtfBlocks::Side); };
    return blocks(width) * blocks(height) * (format == AtfFormat::Bc1 ? AtfBlocks::Bc1Bytes : AtfBlocks::Bc3Bytes);
}

AtfFile AtfFile::parse(std::span<const std::uint8_t> bytes)
{
    // Covers the reads of the magic, the length and the block header below, and keeps bytes.size()
    // - HeaderSize from wrapping.
    if (bytes.size() < HeaderSize + BlockHeaderSize) {
        throw AtfError("compressed texture of " + std::to_string(bytes.size()) + " bytes is too short for its header");
    }
    if (!std::equal(Magic.begin(), Magic.end(), bytes.begin())) {
        throw AtfError("not a compressed texture: it does not begin with \"ATF\"");
    }
    const std::size_t length = readBig(bytes, LengthOffset, 4);
    if (length < BlockHeaderSize || length > bytes.size() - HeaderSize) {
        throw AtfError("compressed texture claims a data block of " + std::to_string(length) + " bytes in a file of "
            + std::to_string(bytes.size()));
    }
    const auto block = bytes.subspan(HeaderSize, length);
    AtfFile file;
    file._format = formatOf(block[FormatOffset]);
    const int log2Width = block[Log2WidthOffset];
    const int log2Height = block[Log2HeightOffset];
    // Checked before the shifts: each exponent is a raw byte of up to 255, and shifting an int
    // that far is undefined.
    if (log2Width > MaxLog2Side || log2Height > MaxLog2Side) {
        throw AtfError("compressed texture is larger than " + std::to_string(1 << MaxLog2Side) + " pixels a side");
    }
    file._storedWidth = 1 << log2Width;
    file._storedHeight = 1 << log2Height;
    file._levels = readLevels(block, file._format, file._storedWidth, file._storedHeight);

    const auto trailer = bytes.subspan(HeaderSize + length);
    if (trailer.empty()) {
        file._width = file._storedWidth;
        file._height = file._storedHeight;
        return file;
    }
    if (trailer.size() != TrailerSize) {
        throw AtfError("compressed texture has " + std::to_string(trailer.size()) + " bytes after its data block");
    }
    file._width = static_cast<int>(readBig(trailer, 0, 2));
    file._height = static_cast<int>(readBig(trailer, 2, 2));
    // A picture smaller than its stored size is accepted whatever the gap. Zero or larger sides
    // are refused, which keeps su() and sv() above 0 and at most 1.
    if (file._width < 1 || file._height < 1 || file._width > file._storedWidth || file._height > file._storedHeight) {
        throw AtfError("compressed texture's picture size " + std::to_string(file._width) + "x"
            + std::to_string(file._height) + " does not fit its stored size");
    }
    return file;
}

// A 5 by 3 bitmap as RGBA with one level is stored as 8 by 4, which is 128 bytes. The data block
// is then 4 + 4 + 128 = 136 bytes and the file 12 + 136 + 4 = 152.
std::vector<std::uint8_t> AtfFile::encode(const Bitmap& bitmap, AtfFormat format, int levels)
{
    const int log2Width = log2Above(bitmap.width());
    const int log2Height = log2Above(bitmap.height());
    const int chain = chainLength(1 << log2Width, 1 << log2Height);
    // Asking for more levels than the chain has is cut down rather than refused, as readLevels
    // would reject the surplus.
    const int count = levels <= 0 ? chain : std::min(levels, chain);

    std::vector<std::uint8_t> block{codeOf(format), static_cast<std::uint8_t>(log2Width),
        static_cast<std::uint8_t>(log2Height), static_cast<std::uint8_t>(count)};
    auto level = padded(bitmap, 1 << log2Width, 1 << log2Height);
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // Each level is made from the one before it, so the loop has to run in order. The
            // sides are powers of two, so halving leaves no odd row or column out.
            level = halve(*level);
        }
        const auto bytes = levelBytes(*level, format);
        writeBig(block, static_cast<std::uint32_t>(bytes.size()), static_cast<int>(LevelLengthSize));
        block.insert(block.end(), bytes.begin(), bytes.end());
    }

    std::vector<std::uint8_t> out(Magic.begin(), Magic.end());
    // Zero-fills the gap between the magic and the length field.
    out.resize(LengthOffset, 0);
    // The block is built apart from the header because its length has to be written ahead of it.
    writeBig(out, static_cast<std::uint32_t>(block.size()), 4);
    out.insert(out.end(), block.begin(), block.end());
    writeBig(out, static_cast<std::uint32_t>(bitmap.width()), 2);
    writeBig(out, static_cast<std::uint32_t>(bitmap.height()), 2);
    return out;
}

bool AtfFile::fullMipChain() const
{
    return static_cast<int>(_levels.size()) == chainLength(_storedWidth, _storedHeight);
}

std::shared_ptr<Bitmap> AtfFile::decode(int level) const
{
    // at() throws std::out_of_range for a level the file lacks; a negative number becomes a huge
    // index and throws as well.
    const auto& stored = _levels.at(static_cast<std::size_t>(level));
    auto bitmap = std::make_shared<Bitmap>(stored.width, stored.height);
    if (_format == AtfFormat::Rgba) {
        // Fits exactly, because parsing accepted only levels of width * height * 4 bytes.
        std::copy(stored.bytes.begin(), stored.bytes.end(), bitmap->data());
        return bitmap;
    }
    AtfBlocks::decode(stored.bytes, _format, *bitmap);
    return bitmap;
}

} // namespace quor::display
