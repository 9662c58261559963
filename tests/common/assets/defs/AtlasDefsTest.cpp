/*
 * Checks how picture ids split into an atlas and a region, how nine-slice grids are read from
 * text, and how region names are collected from an atlas file. The last test sends a region
 * through AMF bytes and the class registry to see that it comes back as the right record type.
 * Splitting depends on the debugger flag of the simulated device, which the shared fixture resets
 * after each test.
 */
#include "common/assets/defs/AtlasDef.h"
#include "common/assets/defs/AtlasImageDef.h"
#include "common/assets/defs/DeviceFixture.h"
#include "common/assets/defs/ImageDef.h"
#include "engine/serial/Amf3.h"
#include "engine/serial/ClassRegistry.h"
#include "engine/serial/Xml.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quor::common {
namespace {

using AtlasDefsTest = fixtures::DeviceFixture;

TEST_F(AtlasDefsTest, SplitsAPictureIdIntoAtlasAndRegion)
{
    struct Case {
        const char* id;
        bool debugger;
        const char* atlas;
        const char* texture;
    };
    // The first hyphen splits the id and later ones stay in the region, so ingame-ui_popup-top
    // gives ui_popup-top. An id without a hyphen goes to the ingame atlas and its own text is
    // dropped. The region is then "default" under a debugger and empty otherwise, so coins gets
    // the key "ingame-" on a normal device.
    const Case cases[] = {
        {"store-coins_small", false, "store", "coins_small"},
        {"ingame-ui_popup-top", false, "ingame", "ui_popup-top"},
        {"coins", true, "ingame", "default"},
        {"coins", false, "ingame", ""},
        {"default", false, "ingame", ""},
        {"ingame-default", true, "ingame", "default"},
        {"ingame-default", false, "ingame", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        device("AND", 1, c.debugger);
        const AtlasImageDef record(c.id);
        EXPECT_EQ(record.getAtlasId(), c.atlas);
        EXPECT_EQ(record.getTextureId(), c.texture);
        EXPECT_EQ(record.getKey(), std::string(c.atlas) + "-" + c.texture);
    }
}

TEST_F(AtlasDefsTest, ReadsANineSliceGridOnlyWhenOneIsGiven)
{
    AtlasImageDef picture("ingame-frame");
    picture.scale9 = "4,4,8,8";
    ASSERT_TRUE(picture.hasScale9());
    EXPECT_EQ(picture.getScale9().x, 4);
    EXPECT_EQ(picture.getScale9().width, 8);

    ImageDef image("background", "images/background.jpg");
    for (const char* none : {"", "0,0,0,0"}) {
        image.scale9 = none;
        picture.scale9 = none;
        EXPECT_FALSE(image.hasScale9()) << none;
        EXPECT_FALSE(AtlasImageDef("a-b").hasScale9()) << none;
    }
    image.scale9 = "1,2,3,4";
    // The four numbers are x, y, width and height, so the bottom edge is 2 + 4 = 6.
    EXPECT_EQ(image.getScale9().bottom(), 6);
    image.scale9 = "1,2,3";
    EXPECT_THROW(image.getScale9(), std::invalid_argument);
    AtlasImageDef broken("a-b");
    broken.scale9 = "1,2";
    // hasScale9 does not vouch for the text: two numbers count as a grid, and the error comes when
    // getScale9 reads it.
    EXPECT_TRUE(broken.hasScale9());
    EXPECT_THROW(broken.getScale9(), std::invalid_argument);
}

TEST_F(AtlasDefsTest, NormalisesAndSortsRegionNames)
{
    const auto data = serial::XmlDocument::parse(R"(<TextureAtlas imagePath="ingame.png">
        <SubTexture name="Ui-Popup-Top" x="0"/><SubTexture name="coin_ui"/><Other name="X"/>
        <SubTexture name="BUTTON_up"/></TextureAtlas>)")
                          .root();
    AtlasDef atlas;
    atlas.parseNames(data);
    // Names are put in lower case with hyphens as underscores, then sorted, so Ui-Popup-Top ends
    // up last as ui_popup_top. Elements other than SubTexture are passed over.
    EXPECT_EQ(atlas.names, (std::vector<std::string>{"button_up", "coin_ui", "ui_popup_top"}));
}

TEST_F(AtlasDefsTest, ReadsAtlasRegionFilesUnderTheirOwnAliases)
{
    // Registers the aliases that makeRecord looks up below, so it has to run before any object is
    // turned into a record.
    AtlasImageDef::initializeAMF();
    auto region = serial::Value::object("quor.AtlasImageDef");
    region.asObject().set("id", "ingame-frame");
    region.asObject().set("scale9", "1,1,2,2");

    const auto read = serial::ClassRegistry::makeRecord(serial::Amf3::decode(serial::Amf3::encode(region)));
    const auto picture = std::dynamic_pointer_cast<AtlasImageDef>(read);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getAtlasId(), "ingame");
    EXPECT_TRUE(picture->hasScale9());
    EXPECT_TRUE(
        std::dynamic_pointer_cast<AtlasDef>(serial::ClassRegistry::makeRecord(serial::Value::object("quor.AtlasDef"))));
}

} // namespace
} // namespace quor::common
