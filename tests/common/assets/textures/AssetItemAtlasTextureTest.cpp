/*
 * Follows an atlas picture from its image id to a region and a texture, with the region data and
 * the picture file arriving in either order, being in memory already, or being unusable. Each test
 * configures its atlases, marks their files as present or late, asks through Answers, then
 * delivers the late files and checks how often each callback ran. The order matters: file names
 * are resolved through the configuration, so it has to be installed before a file is marked or
 * delivered. The atlas itself is shared by id and outlives the pictures that use it.
 */
#include "common/assets/AssetItemAtlasTexture.h"
#include "common/assets/defs/AtlasDef.h"
#include "common/assets/defs/AtlasImageDef.h"
#include "engine/display/AtfFile.h"
#include "engine/display/Bitmap.h"
#include "engine/display/RootTexture.h"
#include "engine/display/TextureAtlas.h"
#include "engine/serial/Amf3.h"

#include "AssetFixture.h"

namespace quor::common::test {
namespace {

// "Gold-Star" is stored under its normal form gold_star, while moon is already in that form. The
// two regions differ in x and width, so a mix-up shows in the checks.
constexpr const char* Regions = R"(<TextureAtlas imagePath="atlas.png">
  <SubTexture name="Gold-Star" x="0" y="0" width="8" height="4"/>
  <SubTexture name="moon" x="8" y="0" width="4" height="4"/>
</TextureAtlas>)";

enum class PictureKind { Bitmap, Atf };

std::string dataFile(const std::string& atlas)
{
    return "atlases/" + atlas + ".xml";
}

std::string pictureFile(const std::string& atlas)
{
    return "atlases/" + atlas + ".png";
}

/// Atlases whose files go by host names; the picture's is a compressed texture's for Atf.
std::string atlasLists(const std::vector<std::string>& atlases, PictureKind kind = PictureKind::Bitmap)
{
    std::string assets;
    std::string records;
    for (const auto& atlas : atlases) {
        // The id ends in .png for both kinds; only the host name in md5 tells them apart. For the
        // atlas early_atf the picture is early_atfp.atf and the data early_atfd.xml.
        const std::string pictureHost = atlas + (kind == PictureKind::Atf ? "p.atf" : "p.png");
        assets += "<def id=\"" + pictureFile(atlas) + "\" md5=\"" + pictureHost + "\"/><def id=\"" + dataFile(atlas)
            + "\" md5=\"" + atlas + "d.xml\"/>";
        records += "<def id=\"" + atlas + "\" imageUrl=\"" + pictureFile(atlas) + "\" dataUrl=\"" + dataFile(atlas)
            + "\"/>";
    }
    return "<assets>" + assets + "</assets><atlases>" + records + "</atlases>";
}

core::CacheContent picture(PictureKind kind)
{
    // The picture is 16 by 8, larger than either region, so a texture's own width of 8 can be told
    // from its root's 16.
    auto bitmap = std::make_shared<display::Bitmap>(16, 8, 0xff0000ffU);
    if (kind == PictureKind::Bitmap) {
        return core::CacheContent::picture(bitmap);
    }
    // A compressed texture reaches the cache as plain bytes, not as a decoded picture, so this
    // kind takes the other path to a texture.
    return core::CacheContent::bytes(display::AtfFile::encode(*bitmap, display::AtfFormat::Bc3));
}

/// What the callbacks of one atlas picture have been given.
struct Answers {
    // The counts separate "not answered yet" from "answered with none", which the empty region and
    // null texture alone cannot do, and they also reveal a callback that runs twice.
    int regions = 0;
    int textures = 0;
    std::optional<display::Rectangle> region;
    std::shared_ptr<display::Texture> texture;

    void ask(AssetItemAtlasTexture& item)
    {
        // Both callbacks hold a pointer to this object, so it must stay in place and alive for as
        // long as the item may still answer.
        item.getRegion([this](const std::optional<display::Rectangle>& given) {
            ++regions;
            region = given;
        });
        item.getTexture([this](const std::shared_ptr<display::Texture>& given) {
            ++textures;
            texture = given;
        });
    }
};

std::shared_ptr<AssetItemAtlasTexture> atlasPicture(const std::string& imageId)
{
    return create<AssetItemAtlasTexture>(std::make_shared<AtlasImageDef>(imageId));
}

using AtlasTextures = AssetFixture;

TEST_F(AtlasTextures, RegionsComeWithTheDataAndTexturesOnceThePictureIsThereToo)
{
    for (const auto kind : {PictureKind::Bitmap, PictureKind::Atf}) {
        // The kinds use different atlas names because a shared atlas is found by id: under one
        // name, the second round would meet the atlas the first had completed. The other tests
        // pick names of their own for the same reason.
        const std::string atlas = kind == PictureKind::Atf ? "early_atf" : "early_png";
        configure(atlasLists({atlas}, kind));
        later(dataFile(atlas));
        later(pictureFile(atlas));
        // Capitals and "-" in the data are found by the normal form of the name.
        const auto item = atlasPicture(atlas + "-gold_star");
        // The atlas id is put in front of the full image id, so the atlas name appears twice:
        // early_png-early_png-gold_star.
        EXPECT_EQ(item->id(), atlas + "-" + atlas + "-gold_star");
        Answers answers;
        answers.ask(*item);
        EXPECT_EQ(answers.regions, 0);

        arrive(dataFile(atlas), xml(Regions));
        EXPECT_EQ(answers.regions, 1) << atlas;
        EXPECT_EQ(answers.region, (display::Rectangle{0, 0, 8, 4}));
        // The region needs only the data, but a texture also needs the picture, which has not
        // arrived.
        EXPECT_EQ(answers.textures, 0);
        EXPECT_EQ(item->atlasDef()->names, (std::vector<std::string>{"gold_star", "moon"}));

        arrive(pictureFile(atlas), picture(kind));
        ASSERT_EQ(answers.textures, 1) << atlas;
        ASSERT_TRUE(answers.texture);
        EXPECT_EQ(answers.texture->width(), 8);
        EXPECT_EQ(answers.texture->root().pixelWidth(), 16);
        // The picture's arrival answers the texture callback and must not answer the region
        // callback a second time.
        EXPECT_EQ(answers.regions, 1);
        item->dispose();
    }
}

TEST_F(AtlasTextures, APictureBeforeItsDataWaitsForItThenBothAnswer)
{
    configure(atlasLists({"late"}));
    later(dataFile("late"));
    later(pictureFile("late"));
    const auto item = atlasPicture("late-moon");
    Answers answers;
    answers.ask(*item);

    arrive(pictureFile("late"), picture(PictureKind::Bitmap));
    // With the picture alone there is nowhere to cut from, so both callbacks stay waiting even
    // though the shared atlas already holds its texture.
    EXPECT_EQ(answers.regions + answers.textures, 0);
    EXPECT_TRUE(AssetItemAtlasTexture::sharedAtlas("late")->hasTexture());

    arrive(dataFile("late"), xml(Regions));
    EXPECT_EQ(answers.regions, 1);
    EXPECT_EQ(answers.textures, 1);
    EXPECT_EQ(answers.region, (display::Rectangle{8, 0, 4, 4}));
    ASSERT_TRUE(answers.texture);
    EXPECT_EQ(answers.texture->height(), 4);
}

TEST_F(AtlasTextures, PicturesOfACompleteAtlasAnswerAtOnceAndShareItsTexture)
{
    configure(atlasLists({"shared"}));
    inMemory(dataFile("shared"), xml(Regions));
    inMemory(pictureFile("shared"), picture(PictureKind::Bitmap));
    const auto first = atlasPicture("shared-moon");
    const auto second = atlasPicture("shared-gold_star");
    Answers answers;
    answers.ask(*second);
    EXPECT_EQ(answers.regions, 1) << "before getRegion returned";
    EXPECT_EQ(answers.textures, 1) << "before getTexture returned";
    ASSERT_TRUE(answers.texture);
    // Compares addresses: the picture's texture is a part of the very root texture that the shared
    // atlas owns, not a copy of it.
    EXPECT_EQ(&answers.texture->root(), &AssetItemAtlasTexture::sharedAtlas("shared")->texture()->root());
    EXPECT_TRUE(cache->reads.empty()) << "nothing fetched again";

    // Disposing a picture keeps the shared atlas for the next one.
    first->dispose();
    second->dispose();
    Answers third;
    // No variable keeps this picture, and the check follows at once, so the texture has to be
    // delivered inside the call.
    third.ask(*atlasPicture("shared-moon"));
    EXPECT_EQ(third.textures, 1);
    EXPECT_TRUE(third.texture);
}

TEST_F(AtlasTextures, AListenerRemovedOrDisposedBeforeTheDataIsNeverCalled)
{
    configure(atlasLists({"removed"}));
    later(dataFile("removed"));
    later(pictureFile("removed"));
    const auto kept = atlasPicture("removed-moon");
    const auto gone = atlasPicture("removed-moon");
    int calls = 0;
    // getRegion returns a handle to the listener, and that handle is what removeRegionListener
    // needs to withdraw it.
    auto listener = kept->getRegion([&calls](const auto&) { ++calls; });
    kept->removeRegionListener(listener);
    gone->getTexture([&calls](const auto&) { ++calls; });
    // Disposing a picture withdraws its waiting listeners, here the one for the texture, without a
    // separate removal.
    gone->dispose();
    arrive(dataFile("removed"), xml(Regions));
    arrive(pictureFile("removed"), picture(PictureKind::Bitmap));
    EXPECT_EQ(calls, 0);
    // Shows that both files did arrive and were used, so the zero calls come from the withdrawn
    // listeners and not from an atlas that failed to load.
    EXPECT_TRUE(AssetItemAtlasTexture::sharedAtlas("removed")->complete());
}

TEST_F(AtlasTextures, WhatCannotBeShownIsAnsweredWithNone)
{
    configure(atlasLists({"broken", "ingame"}));
    later(dataFile("broken"));
    inMemory(pictureFile("broken"), picture(PictureKind::Bitmap));
    // This atlas is complete and has a region named default, yet the image id "default" is still
    // answered with none below.
    inMemory(dataFile("ingame"), xml(R"(<TextureAtlas><SubTexture name="default" x="0" y="0" width="2" height="2"/>
        </TextureAtlas>)"));
    inMemory(pictureFile("ingame"), picture(PictureKind::Bitmap));
    const struct {
        const char* why;
        std::string imageId;
    } cases[] = {
        {"an atlas the configuration does not list", "nowhere-thing"},
        {"the default picture outside a debugger", "default"},
        {"a picture id without an atlas", "moon"},
    };
    for (const auto& each : cases) {
        Answers answers;
        // Nothing needs to arrive for these ids, so both callbacks must be answered with none
        // before the call returns, rather than be left waiting.
        answers.ask(*atlasPicture(each.imageId));
        EXPECT_EQ(answers.regions, 1) << each.why;
        EXPECT_EQ(answers.textures, 1) << each.why;
        EXPECT_FALSE(answers.region) << each.why;
        EXPECT_FALSE(answers.texture) << each.why;
    }

    Answers unreadable;
    const auto item = atlasPicture("broken-moon");
    unreadable.ask(*item);
    // The picture was in memory all along, so only the data held the answers back. Data that does
    // not read still has to release both waiting callbacks, with none, and is logged.
    arrive(dataFile("broken"), xml("<TextureAtlas><SubTexture name=\"moon\" x=\"-1\"/></TextureAtlas>"));
    EXPECT_EQ(unreadable.regions, 1);
    EXPECT_EQ(unreadable.textures, 1);
    EXPECT_FALSE(unreadable.texture);
    EXPECT_TRUE(logged("The region data of the atlas broken does not read"));
}

TEST_F(AtlasTextures, ARegionTheAtlasLacksGivesNoRegionAndNoTexture)
{
    configure(atlasLists({"lacking"}));
    inMemory(dataFile("lacking"), xml(Regions));
    inMemory(pictureFile("lacking"), picture(PictureKind::Bitmap));
    Answers answers;
    // Only names from the data are brought to their normal form, not the name asked for, so "Moon"
    // does not find the region moon.
    answers.ask(*atlasPicture("lacking-Moon"));
    EXPECT_EQ(answers.regions, 1);
    EXPECT_FALSE(answers.region) << "names are looked up in their normal form only";
    EXPECT_EQ(answers.textures, 1);
    EXPECT_FALSE(answers.texture);
}

TEST_F(AtlasTextures, RegionDataInAmf3BringsItsOwnRecords)
{
    configure("<assets><def id=\"atlases/amf.png\" md5=\"amfp.png\"/><def id=\"atlases/amf.amf\" md5=\"amfd.amf\"/>"
              "</assets><atlases><def id=\"amf\" imageUrl=\"atlases/amf.png\" dataUrl=\"atlases/amf.amf\"/></atlases>");
    // A data file in this format carries typed records instead of a list of regions. The record's
    // id differs from the one the picture was made with, so the check below can tell that it was
    // replaced.
    auto imageRecord = serial::Value::object("quor.AtlasImageDef");
    imageRecord.asObject().set("id", "amf-from_file");
    imageRecord.asObject().set("scale9", "1,2,3,4");
    auto file = serial::Value::object();
    file.asObject().set("atlasImageDef", imageRecord);
    later("atlases/amf.amf");
    inMemory("atlases/amf.png", picture(PictureKind::Bitmap));
    const auto item = atlasPicture("amf-moon");
    Answers answers;
    answers.ask(*item);
    arrive("atlases/amf.amf", core::CacheContent::bytes(serial::Amf3::encode(file)));
    EXPECT_EQ(item->atlasImageDef()->id, "amf-from_file");
    EXPECT_TRUE(item->atlasImageDef()->hasScale9());
    EXPECT_EQ(answers.regions, 1);
    EXPECT_FALSE(answers.region) << "such a file gives the atlas no regions";
    // Only the count is checked: the texture callback is answered even though the atlas has no
    // regions.
    EXPECT_EQ(answers.textures, 1);
}

} // namespace
} // namespace quor::common::test
