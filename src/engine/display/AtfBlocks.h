#pragma once

#include "engine/display/AtfFile.h"

#include <cstdint>
#include <span>
#include <vector>

namespace quor::display {

class Bitmap;

/// S3TC blocks of 4 by 4 pixels: BC1 (two 5-6-5 colours and 2-bit indices, opaque) and BC3 (an
/// alpha block of two values and 3-bit indices, then a BC1 colour block read always with four
/// colours). Pixels are premultiplied RGBA. A level smaller than a block repeats its edge pixels
/// into the block.
class AtfBlocks {
public:
    static constexpr int Side = 4;
    static constexpr std::size_t Bc1Bytes = 8;
    static constexpr std::size_t Bc3Bytes = 16;

    /// The blocks of the whole bitmap, in rows of blocks from the top.
    static std::vector<std::uint8_t> encode(const Bitmap& pixels, AtfFormat format);
    /// Writes the pixels that the blocks stand for into a bitmap of the level's size. The blocks
    /// must be exactly AtfFile::levelSize of that size.
    static void decode(std::span<const std::uint8_t> blocks, AtfFormat format, Bitmap& into);
};

} // namespace quor::display
