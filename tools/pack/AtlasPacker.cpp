/*
 * Arranges pictures in one texture and gives the result as region XML and PNG. pack() sorts the
 * entries, offers them to tryPack() at growing sizes until all fit, then copies each picture in
 * and records its place. Regions hold the position and size of the picture itself, without its
 * gutter. texturePng() works on a copy of the pixels, which bleed() colours around the pictures
 * before encoding. stb_rect_pack is compiled into this file with static linkage.
 */
#include "AtlasPacker.h"

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include "XmlText.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

namespace quor::pack {

namespace {

constexpr int SmallestSide = 32;
constexpr std::array<std::pair<int, int>, 4> Neighbours = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

// Gives one rectangle per entry, or nothing when they do not all fit at this size. The rectangles
// include the gutter, and `id` carries the entry's index back to pack().
std::optional<std::vector<stbrp_rect>> tryPack(const std::vector<AtlasEntry>& entries, int width, int height)
{
    std::vector<stbrp_rect> rects(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = entries[i].picture.width + AtlasPacker::Gutter;
        rects[i].h = entries[i].picture.height + AtlasPacker::Gutter;
    }
    // The gutter lies right and below each picture; the texture's own top and left edges get one too.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
    // The context keeps pointers into `nodes`, which must therefore live until packing is done.
    // One node per pixel of width is enough for stb_rect_pack to place rectangles without rounding
    // their widths up.
    stbrp_context context;
    // The target is one gutter smaller than the texture, since pack() shifts every picture by that
    // much. In a 32 pixel texture the target is 30, so the widest picture is 28: with its gutter
    // it fills 30, and it lands on columns 2 to 29 with two clear on both sides.
    stbrp_init_target(&context, width - AtlasPacker::Gutter, height - AtlasPacker::Gutter, nodes.data(),
        static_cast<int>(nodes.size()));
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) {
        return std::nullopt;
    }
    return rects;
}

/// One pass spreads colour one pixel further into the transparent pixels.
void bleed(std::vector<std::uint8_t>& rgba, std::vector<bool>& coloured, int width, int height)
{
    // This pass reads `coloured` and marks `next`. With a single mask, a pixel filled a moment ago
    // would serve as a source for the one after it, and colour would run right and down across the
    // texture in one pass.
    auto next = coloured;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto at = static_cast<std::size_t>(y) * width + x;
            if (coloured[at]) {
                continue;
            }
            int sum[3] = {0, 0, 0};
            int count = 0;
            for (const auto& [dx, dy] : Neighbours) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
                    continue;
                }
                const auto near = static_cast<std::size_t>(ny) * width + nx;
                if (!coloured[near]) {
                    continue;
                }
                for (int c = 0; c < 3; ++c) {
                    sum[c] += rgba[near * 4 + c];
                }
                ++count;
            }
            // The colour is the average of the coloured neighbours, rounded down: reds of 10 and
            // 13 give 11. Alpha is left alone, so the pixel stays transparent.
            if (count > 0) {
                for (int c = 0; c < 3; ++c) {
                    rgba[at * 4 + c] = static_cast<std::uint8_t>(sum[c] / count);
                }
                next[at] = true;
            }
        }
    }
    coloured = std::move(next);
}

} // namespace

PackedAtlas AtlasPacker::pack(std::vector<AtlasEntry> entries)
{
    // Entries with equal names keep the order they came in.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (int side = SmallestSide; side <= MaxSide; side *= 2) {
        // The half-height texture is tried before the square one: 64x32, then 64x64, then 128x64.
        // At the smallest side both attempts come to 32x32.
        for (const int height : {side / 2, side}) {
            const auto rects = tryPack(entries, side, std::max(height, SmallestSide));
            if (!rects) {
                continue;
            }
            PackedAtlas atlas{Picture(side, std::max(height, SmallestSide)), {}};
            for (const auto& rect : *rects) {
                const auto& entry = entries[static_cast<std::size_t>(rect.id)];
                // The packer places rectangles from 0, so this shift makes the clear border at the
                // top and left: a rectangle at 0 puts its picture at 2.
                const int x = rect.x + Gutter;
                const int y = rect.y + Gutter;
                atlas.texture.blit(entry.picture, x, y);
                atlas.regions.push_back({entry.name, x, y, entry.picture.width, entry.picture.height});
            }
            return atlas;
        }
    }
    throw std::runtime_error(fmt::format("the pictures do not fit in {0}x{0}", MaxSide));
}

std::string PackedAtlas::regionXml(const std::string& imagePath) const
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    xml += fmt::format("<TextureAtlas imagePath=\"{}\">\n", xmlEscaped(imagePath));
    for (const auto& region : regions) {
        xml += fmt::format("  <SubTexture name=\"{}\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\"/>\n",
            xmlEscaped(region.name), region.x, region.y, region.width, region.height);
    }
    xml += "</TextureAtlas>\n";
    return xml;
}

std::string PackedAtlas::texturePng() const
{
    // Straight alpha lets a fully transparent pixel carry a colour, which premultiplied data could
    // not hold.
    auto straight = texture.straightRgba();
    const auto width = texture.width;
    const auto height = texture.height;
    std::vector<bool> coloured(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < coloured.size(); ++i) {
        // Any alpha above zero counts as coloured, so faint edge pixels are sources and keep their
        // own colour.
        coloured[i] = straight[i * 4 + 3] != 0;
    }
    // Each pass reaches one pixel further, so the number of passes equals the gutter and colour
    // covers the clear border of every picture. Transparent pixels beyond that reach stay as they
    // were.
    for (int pass = 0; pass < AtlasPacker::Gutter; ++pass) {
        bleed(straight, coloured, width, height);
    }
    return Picture::encodePng(straight, width, height);
}

} // namespace quor::pack
