/*
 * Packs bitmaps into Bc1 or Bc3 blocks and unpacks them again. A block stores two end values and a
 * small index per pixel into a palette interpolated between them; Bc3 puts an alpha block before
 * the colour block. encode gathers the pixels of a block, picks the ends and chooses the nearest
 * palette entry for each pixel, while decode rebuilds the same palette and looks the indices up.
 * Both walk the blocks row by row from the top left and share the palette functions, so a change
 * there affects both directions.
 */
#include "engine/display/AtfBlocks.h"

#include "engine/display/Bitmap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quor::display {

namespace {

constexpr int PixelsPerBlock = AtfBlocks::Side * AtfBlocks::Side;
constexpr int Channels = 4;
constexpr int AlphaChannel = 3;
constexpr int AlphaPalette = 8;
// A block has 16 pixels, so 3-bit alpha indices fill 48 bits, or 6 bytes, and 2-bit colour indices
// fill 32 bits, or 4 bytes.
constexpr int AlphaIndexBits = 3;
constexpr int ColourIndexBits = 2;
constexpr int PowerIterations = 8;
constexpr int ByteBits = 8;
constexpr std::uint32_t ByteMask = 0xff;

using Rgba = std::array<int, Channels>;
using BlockPixels = std::array<Rgba, PixelsPerBlock>;

BlockPixels gather(const Bitmap& pixels, int blockX, int blockY)
{
    BlockPixels block{};
    for (int i = 0; i < PixelsPerBlock; ++i) {
        // Blocks reaching past the edge repeat the last column and row. In a bitmap 5 wide, the
        // second block covers x 4 to 7 and reads column 4 each time, so the padding brings in no
        // foreign colour.
        const int x = std::min(blockX * AtfBlocks::Side + i % AtfBlocks::Side, pixels.width() - 1);
        const int y = std::min(blockY * AtfBlocks::Side + i / AtfBlocks::Side, pixels.height() - 1);
        const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * pixels.width() + x) * Channels;
        block[i] = {p[0], p[1], p[2], p[3]};
    }
    return block;
}

// The reverse of gather: pixels that were only padding fall outside the bitmap and are skipped.
void scatter(const BlockPixels& block, int blockX, int blockY, Bitmap& into)
{
    for (int i = 0; i < PixelsPerBlock; ++i) {
        const int x = blockX * AtfBlocks::Side + i % AtfBlocks::Side;
        const int y = blockY * AtfBlocks::Side + i / AtfBlocks::Side;
        if (x >= into.width() || y >= into.height()) {
            continue;
        }
        std::uint8_t* p = into.data() + (static_cast<std::size_t>(y) * into.width() + x) * Channels;
        for (int c = 0; c < Channels; ++c) {
            p[c] = static_cast<std::uint8_t>(block[i][c]);
        }
    }
}

// Adding 127 before dividing by 255 rounds to the nearest step instead of down: a green of 250
// gives (250 * 63 + 127) / 255 = 62, where plain division gives 61.
std::uint16_t to565(const Rgba& colour)
{
    const auto r = static_cast<unsigned>((colour[0] * 31 + 127) / 255);
    const auto g = static_cast<unsigned>((colour[1] * 63 + 127) / 255);
    const auto b = static_cast<unsigned>((colour[2] * 31 + 127) / 255);
    return static_cast<std::uint16_t>((r << 11) | (g << 5) | b);
}

Rgba from565(std::uint16_t packed)
{
    const int r = (packed >> 11) & 31;
    const int g = (packed >> 5) & 63;
    const int b = packed & 31;
    // The top bits are repeated in the low ones so that the full range is reached: 31 becomes 248
    // | 7 = 255, while a shift alone would stop at 248.
    return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2), 255};
}

// With four colours, the last two entries lie at one and two thirds: ends 255 and 0 give 170 and
// 85. Otherwise the third is the midpoint and the fourth stays black. Alpha is 255 throughout, so
// Bc1 always decodes as opaque.
std::array<Rgba, 4> colourPalette(std::uint16_t c0, std::uint16_t c1, bool fourColours)
{
    const Rgba a = from565(c0);
    const Rgba b = from565(c1);
    std::array<Rgba, 4> palette{a, b, a, Rgba{0, 0, 0, 255}};
    for (int c = 0; c < AlphaChannel; ++c) {
        if (fourColours) {
            palette[2][c] = (2 * a[c] + b[c]) / 3;
            palette[3][c] = (a[c] + 2 * b[c]) / 3;
        } else {
            palette[2][c] = (a[c] + b[c]) / 2;
        }
    }
    return palette;
}

// The order of the ends selects the mode. With a0 above a1 there are six steps between them: 70
// and 0 give 60, 50, 40, 30, 20 and 10. Otherwise there are four steps, and the last two entries
// are fixed at 0 and 255.
std::array<int, AlphaPalette> alphaPalette(int a0, int a1)
{
    std::array<int, AlphaPalette> palette{a0, a1, 0, 0, 0, 0, 0, 0};
    if (a0 > a1) {
        for (int i = 1; i < 7; ++i) {
            palette[static_cast<std::size_t>(i + 1)] = ((7 - i) * a0 + i * a1) / 7;
        }
        return palette;
    }
    for (int i = 1; i < 5; ++i) {
        palette[static_cast<std::size_t>(i + 1)] = ((5 - i) * a0 + i * a1) / 5;
    }
    palette[6] = 0;
    palette[7] = 255;
    return palette;
}

// Squared and without alpha; it is only compared with other distances, so no root is needed.
int distance(const Rgba& a, const Rgba& b)
{
    int sum = 0;
    for (int c = 0; c < AlphaChannel; ++c) {
        sum += (a[c] - b[c]) * (a[c] - b[c]);
    }
    return sum;
}

/// The pixels furthest apart along the block's main direction of colour change.
std::pair<Rgba, Rgba> endpoints(const BlockPixels& block)
{
    std::array<double, 3> mean{};
    for (const auto& p : block) {
        for (int c = 0; c < 3; ++c) {
            mean[c] += p[c] / static_cast<double>(PixelsPerBlock);
        }
    }
    std::array<std::array<double, 3>, 3> covariance{};
    for (const auto& p : block) {
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                covariance[i][j] += (p[i] - mean[i]) * (p[j] - mean[j]);
            }
        }
    }
    std::array<double, 3> axis{1, 1, 1};
    // Multiplying a vector by the covariance matrix again and again turns it towards the direction
    // in which the colours spread most. Scaling it to length 1 in each round keeps the numbers
    // from growing.
    for (int step = 0; step < PowerIterations; ++step) {
        std::array<double, 3> next{};
        for (int i = 0; i < 3; ++i) {
            next[i] = covariance[i][0] * axis[0] + covariance[i][1] * axis[1] + covariance[i][2] * axis[2];
        }
        const double length = std::sqrt(next[0] * next[0] + next[1] * next[1] + next[2] * next[2]);
        // A block of a single colour has a covariance of zero; stopping here avoids dividing by
        // zero and keeps the last axis.
        if (!(length > 0)) {
            break;
        }
        axis = {next[0] / length, next[1] / length, next[2] / length};
    }
    // The mean need not be subtracted, as it would shift all projections by the same amount and
    // leave their order alone.
    const auto project = [&](const Rgba& p) { return p[0] * axis[0] + p[1] * axis[1] + p[2] * axis[2]; };
    const auto [low, high] = std::minmax_element(
        block.begin(), block.end(), [&](const Rgba& a, const Rgba& b) { return project(a) < project(b); });
    return {*high, *low};
}

// Writes the lowest byte first whatever the machine's own byte order, matching getLittle.
void putLittle(std::uint8_t* out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out[i] = static_cast<std::uint8_t>((value >> (ByteBits * i)) & ByteMask);
    }
}

std::uint64_t getLittle(const std::uint8_t* in, int bytes)
{
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value |= static_cast<std::uint64_t>(in[i]) << (ByteBits * i);
    }
    return value;
}

void encodeColour(const BlockPixels& block, std::uint8_t* out)
{
    auto [high, low] = endpoints(block);
    std::uint16_t c0 = to565(high);
    std::uint16_t c1 = to565(low);
    // A Bc1 decoder reads the order of the ends as the mode, so the larger goes first to get four
    // colours. Pure blue packs to 31 and pure red to 63488, so red is stored first.
    if (c0 < c1) {
        std::swap(c0, c1);
    }
    std::uint32_t indices = 0;
    // With equal ends the indices stay 0, and entry 0 is that colour in either mode.
    if (c0 != c1) {
        const auto palette = colourPalette(c0, c1, true);
        for (int i = 0; i < PixelsPerBlock; ++i) {
            int best = 0;
            for (int k = 1; k < 4; ++k) {
                // Strictly less, so a tie keeps the lower index.
                if (distance(block[i], palette[k]) < distance(block[i], palette[best])) {
                    best = k;
                }
            }
            indices |= static_cast<std::uint32_t>(best) << (ColourIndexBits * i);
        }
    }
    putLittle(out, c0, 2);
    putLittle(out + 2, c1, 2);
    putLittle(out + 4, indices, 4);
}

void encodeAlpha(const BlockPixels& block, std::uint8_t* out)
{
    // Starting from the opposite extremes lets the first pixel set both ends.
    int a0 = 0;
    int a1 = 255;
    for (const auto& p : block) {
        a0 = std::max(a0, p[AlphaChannel]);
        a1 = std::min(a1, p[AlphaChannel]);
    }
    std::uint64_t indices = 0;
    // The largest alpha comes first, which selects the palette with six steps. With ends 255 and
    // 0, an alpha of 200 is 18 away from both 218 and 182 and takes the first, index 2. If all
    // alphas are equal, index 0 already gives that value.
    if (a0 > a1) {
        const auto palette = alphaPalette(a0, a1);
        for (int i = 0; i < PixelsPerBlock; ++i) {
            int best = 0;
            for (int k = 1; k < AlphaPalette; ++k) {
                if (std::abs(block[i][AlphaChannel] - palette[k]) < std::abs(block[i][AlphaChannel] - palette[best])) {
                    best = k;
                }
            }
            indices |= static_cast<std::uint64_t>(best) << (AlphaIndexBits * i);
        }
    }
    out[0] = static_cast<std::uint8_t>(a0);
    out[1] = static_cast<std::uint8_t>(a1);
    putLittle(out + 2, indices, 6);
}

void decodeColour(const std::uint8_t* in, bool alwaysFour, BlockPixels& block)
{
    const auto c0 = static_cast<std::uint16_t>(getLittle(in, 2));
    const auto c1 = static_cast<std::uint16_t>(getLittle(in + 2, 2));
    const auto indices = getLittle(in + 4, 4);
    // Bc3 colour blocks have four colours whatever the order of the ends; in Bc1 the order
    // decides.
    const auto palette = colourPalette(c0, c1, alwaysFour || c0 > c1);
    for (int i = 0; i < PixelsPerBlock; ++i) {
        block[i] = palette[(indices >> (ColourIndexBits * i)) & 3];
    }
}

void decodeAlpha(const std::uint8_t* in, BlockPixels& block)
{
    const auto palette = alphaPalette(in[0], in[1]);
    const auto indices = getLittle(in + 2, 6);
    for (int i = 0; i < PixelsPerBlock; ++i) {
        block[i][AlphaChannel] = palette[(indices >> (AlphaIndexBits * i)) & (AlphaPalette - 1)];
    }
}

// Rounds up, so 5 pixels need 2 blocks and 8 also need 2; a side of 0 gives none.
int blocksAcross(int side)
{
    return (side + AtfBlocks::Side - 1) / AtfBlocks::Side;
}

} // namespace

std::vector<std::uint8_t> AtfBlocks::encode(const Bitmap& pixels, AtfFormat format)
{
    const std::size_t blockBytes = format == AtfFormat::Bc1 ? Bc1Bytes : Bc3Bytes;
    const int across = blocksAcross(pixels.width());
    const int down = blocksAcross(pixels.height());
    std::vector<std::uint8_t> out(static_cast<std::size_t>(across) * down * blockBytes);
    std::uint8_t* at = out.data();
    for (int by = 0; by < down; ++by) {
        for (int bx = 0; bx < across; ++bx) {
            const auto block = gather(pixels, bx, by);
            if (format == AtfFormat::Bc3) {
                encodeAlpha(block, at);
                encodeColour(block, at + Bc1Bytes);
            } else {
                encodeColour(block, at);
            }
            at += blockBytes;
        }
    }
    return out;
}

// The bitmap must already have the size of the level, since the expected block count comes from
// it.
void AtfBlocks::decode(std::span<const std::uint8_t> blocks, AtfFormat format, Bitmap& into)
{
    const std::size_t blockBytes = format == AtfFormat::Bc1 ? Bc1Bytes : Bc3Bytes;
    const int across = blocksAcross(into.width());
    const int down = blocksAcross(into.height());
    // Checked before anything is read or written, so the loop cannot run past the input and a
    // failed call leaves the bitmap as it was. A 10 by 6 bitmap has 3 * 2 blocks: 48 bytes in Bc1,
    // 96 in Bc3.
    if (blocks.size() != static_cast<std::size_t>(across) * down * blockBytes) {
        throw AtfError("compressed texture level holds the wrong number of blocks");
    }
    const std::uint8_t* at = blocks.data();
    for (int by = 0; by < down; ++by) {
        for (int bx = 0; bx < across; ++bx) {
            BlockPixels block{};
            if (format == AtfFormat::Bc3) {
                // Colour has to come first: it writes whole pixels with alpha 255, and decodeAlpha
                // then replaces only the alpha.
                decodeColour(at + Bc1Bytes, true, block);
                decodeAlpha(at, block);
            } else {
                decodeColour(at, false, block);
            }
            scatter(block, bx, by, into);
            at += blockBytes;
        }
    }
}

} // namespace quor::display
