#include "ContactSheet.h"
#include "AtlasPacker.h"

#include <gtest/gtest.h>

namespace quor::pack {
namespace {

PackedAtlas atlasOf(int count)
{
    std::vector<AtlasEntry> entries;
    for (int i = 0; i < count; ++i) {
        Picture picture(12, 8);
        std::fill(picture.rgba.begin(), picture.rgba.end(), static_cast<std::uint8_t>(0xC0));
        entries.push_back({"p" + std::to_string(i), std::move(picture)});
    }
    return AtlasPacker::pack(std::move(entries));
}

TEST(ContactSheet, ShowsEveryRegionOfAnAtlasOfAnySizeOnOneSheet)
{
    const auto small = atlasOf(7);
    const auto few = ContactSheet::make(small.regionXml("a.png"), small.texturePng());

    // An interface atlas holds a couple of hundred pictures; its sheet grows wider instead of too tall.
    const auto large = atlasOf(260);
    const auto many = ContactSheet::make(large.regionXml("a.png"), large.texturePng());
    EXPECT_LE(many.height, Picture::MaxSide);
    EXPECT_LE(many.width, Picture::MaxSide);
    EXPECT_GT(many.width, few.width);
    EXPECT_GT(many.height, few.height);
}

} // namespace
} // namespace quor::pack
