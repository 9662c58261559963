/*
 * Packs forty generated pictures and checks the result as geometry and as pixels. Each picture
 * carries its index in its name and in its fill, so a region can be traced to the bytes it must
 * hold wherever the packer puts it. The same pictures packed in reverse must give identical XML
 * and PNG bytes, and a set too big for a texture must throw.
 */
#include "AtlasPacker.h"

#include <gtest/gtest.h>

namespace quor::pack {
namespace {

std::vector<AtlasEntry> entries()
{
    std::vector<AtlasEntry> out;
    for (int i = 0; i < 40; ++i) {
        // Widths run from 5 to 35 and heights from 3 to 25. Picture 5 is 9 by 12, since 35 % 31 is
        // 4 and 55 % 23 is 9, and it is filled with 6; fills start at 1, so none looks like a
        // clear pixel.
        Picture picture(5 + (i * 7) % 31, 3 + (i * 11) % 23);
        std::fill(picture.rgba.begin(), picture.rgba.end(), static_cast<std::uint8_t>(i + 1));
        out.push_back({"p" + std::to_string(i), std::move(picture)});
    }
    return out;
}

bool apart(const PackedRegion& a, const PackedRegion& b)
{
    // A full gutter along one axis is enough, so two regions may share rows or columns.
    const auto gap = AtlasPacker::Gutter;
    return a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x || a.y + a.height + gap <= b.y
        || b.y + b.height + gap <= a.y;
}

TEST(AtlasPacker, PlacesPicturesApartInAPowerOfTwoTextureWhateverTheirOrder)
{
    const auto packed = AtlasPacker::pack(entries());
    ASSERT_EQ(packed.regions.size(), 40u);
    // Zero would pass this mask too, but the region bounds checked below rule it out.
    EXPECT_EQ(packed.texture.width & (packed.texture.width - 1), 0);
    EXPECT_EQ(packed.texture.height & (packed.texture.height - 1), 0);
    for (std::size_t i = 0; i < packed.regions.size(); ++i) {
        const auto& region = packed.regions[i];
        EXPECT_GE(region.x, AtlasPacker::Gutter);
        EXPECT_GE(region.y, AtlasPacker::Gutter);
        EXPECT_LE(region.x + region.width, packed.texture.width);
        EXPECT_LE(region.y + region.height, packed.texture.height);
        for (std::size_t j = i + 1; j < packed.regions.size(); ++j) {
            EXPECT_TRUE(apart(region, packed.regions[j])) << region.name << " and " << packed.regions[j].name;
        }
        const auto value = static_cast<std::uint8_t>(std::stoi(region.name.substr(1)) + 1);
        EXPECT_EQ(packed.texture.pixel(region.x, region.y)[0], value);
        EXPECT_EQ(packed.texture.pixel(region.x + region.width - 1, region.y + region.height - 1)[3], value);
    }

    auto reversed = entries();
    std::reverse(reversed.begin(), reversed.end());
    const auto again = AtlasPacker::pack(std::move(reversed));
    EXPECT_EQ(again.regionXml("a.png"), packed.regionXml("a.png"));
    EXPECT_EQ(again.texturePng(), packed.texturePng());
}

TEST(AtlasPacker, RefusesPicturesThatCannotFit)
{
    std::vector<AtlasEntry> huge;
    for (int i = 0; i < 5; ++i) {
        // One such picture stays within MaxSide both ways, but two don't fit side by side and five
        // stacked need about five quarters of the height.
        huge.push_back({"big" + std::to_string(i), Picture(Picture::MaxSide - 8, Picture::MaxSide / 4)});
    }
    EXPECT_THROW(AtlasPacker::pack(std::move(huge)), std::runtime_error);
}

} // namespace
} // namespace quor::pack
