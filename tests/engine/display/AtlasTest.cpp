/*
 * Feeds a texture atlas with XML region data and a root texture, then checks the regions, names
 * and sub-textures it gives out. An atlas needs both parts before it has textures, and takes each
 * part once. The two setters report in opposite senses: setTexture is true on success, while
 * setRegionData gives an error that is false on success.
 */
#include "engine/display/RootTexture.h"
#include "engine/display/TextureAtlas.h"

#include "EngineFixture.h"

namespace quor::display::testing {
namespace {

// Holds one plain region, one with a frame larger than itself and one stored turned. Together they
// span 40 by 20 pixels, the size of the bitmap used below.
constexpr const char* Regions = R"(<TextureAtlas imagePath="cards.png">
  <SubTexture name="card_01" x="0" y="0" width="10" height="20"/>
  <SubTexture name="card_02" x="10" y="0" width="10" height="20" frameX="-2" frameY="-3" frameWidth="14" frameHeight="26"/>
  <SubTexture name="back" x="20" y="0" width="20" height="10" rotated="true"/>
</TextureAtlas>)";

TEST(TextureAtlas, RegionDataAndTextureMayArriveInEitherOrderOnce)
{
    TextureAtlas atlas;
    EXPECT_FALSE(atlas.texture("card_01"));
    ASSERT_FALSE(atlas.setRegionData(Regions));
    // The second set of data is refused and the first one stays in use, as the next checks show.
    EXPECT_TRUE(atlas.setRegionData("<TextureAtlas/>"));
    EXPECT_EQ(atlas.region("card_01")->region, (Rectangle{0, 0, 10, 20}));
    EXPECT_EQ(atlas.names("card_"), (std::vector<std::string>{"card_01", "card_02"}));
    // The region is known by now, but there is no root texture to cut it from.
    EXPECT_FALSE(atlas.texture("card_01"));
    EXPECT_FALSE(atlas.region("missing"));
}

TEST(TextureAtlas, BadRegionDataIsRefusedWithAReason)
{
    const char* cases[] = {
        "not xml <",
        "<Other/>",
        R"(<TextureAtlas><SubTexture x="0" y="0" width="1" height="1"/></TextureAtlas>)",
        R"(<TextureAtlas><SubTexture name="a" x="-1" y="0" width="1" height="1"/></TextureAtlas>)",
        R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="nan" height="1"/></TextureAtlas>)",
        R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="4"/></TextureAtlas>)",
    };
    for (const char* xml : cases) {
        // An atlas takes data once, so a new one for each case makes sure the refusal comes from
        // the XML itself.
        TextureAtlas atlas;
        EXPECT_TRUE(atlas.setRegionData(xml)) << xml;
        EXPECT_FALSE(atlas.hasRegionData());
    }
}

using AtlasTextures = EngineFixture;

TEST_F(AtlasTextures, SubTexturesTakeTheirRegionFrameAndTurn)
{
    TextureAtlas atlas;
    ASSERT_TRUE(atlas.setTexture(RootTexture::fromBitmap(std::make_shared<Bitmap>(40, 20))));
    EXPECT_FALSE(atlas.setTexture(RootTexture::fromBitmap(std::make_shared<Bitmap>(4, 4))));
    ASSERT_FALSE(atlas.setRegionData(Regions));
    auto plain = atlas.texture("card_01");
    ASSERT_TRUE(plain);
    // Asking twice gives the same object.
    EXPECT_EQ(plain, atlas.texture("card_01"));
    EXPECT_EQ(plain->width(), 10);
    // Corner 3 is the bottom right: 10 / 40 = 0.25 across and 20 / 20 = 1 down.
    EXPECT_EQ(plain->mapping().uv[3], (Point{0.25, 1}));

    auto framed = atlas.texture("card_02");
    EXPECT_EQ(framed->frameWidth(), 14);
    EXPECT_EQ(framed->frameHeight(), 26);

    auto turned = atlas.texture("back");
    // Stored as 20 by 10, the turned picture reports its upright size.
    EXPECT_EQ(turned->width(), 10);
    EXPECT_EQ(turned->height(), 20);
    // Stored a quarter turn clockwise: the picture's top-left corner is the region's top-right.
    EXPECT_EQ(turned->mapping().uv[0], (Point{1, 0}));
    // The picture's bottom right is the region's bottom left: 20 / 40 and 10 / 20.
    EXPECT_EQ(turned->mapping().uv[3], (Point{0.5, 0.5}));
    EXPECT_EQ(atlas.textures("card").size(), 2u);
}

} // namespace
} // namespace quor::display::testing
