/*
 * Checks an image widget that shows one region of a texture atlas: its size, its nine-slice grid,
 * the placeholder for a missing region and the sharing of textures. A test first calls atlas() to
 * load the config and put the atlas in memory, then picture() to look up a record and create the
 * widget from it. That order matters, since picture() reads whatever config is current. Atlases
 * and shared items last beyond a single test, so each test uses its own atlas id.
 */
#include "common/ui/QuorAtlasImage.h"
#include "common/assets/loader/AssetLoader.h"
#include "engine/display/Image.h"
#include "engine/display/RootTexture.h"
#include "engine/display/Scale9Image.h"

#include "WidgetScene.h"

namespace quor::common {
namespace {

using testing::filled;

// The atlas is green and the placeholder magenta, so one drawn pixel tells which of them a widget
// shows.
constexpr std::uint32_t Green = 0x00FF00FF;
constexpr std::uint32_t Magenta = 0xFF00FFFF;

/// One atlas per test (atlases are shared for the whole run), put in memory: a green picture.
struct AtlasScene : testing::WidgetScene {
    void SetUp() override
    {
        WidgetScene::SetUp();
        // A static setting of the loader, cleared again in TearDown(). Its 4 by 4 size also tells
        // the placeholder from the 8 by 8 region of the missing-picture test.
        AssetLoader::setFileNotFoundBitmap(core::CacheContent::picture(filled(4, 4, Magenta)));
    }

    void TearDown() override
    {
        AssetLoader::setFileNotFoundBitmap({});
        WidgetScene::TearDown();
    }

    void atlas(const std::string& id, const std::string& regions, bool hd = false, const std::string& pictures = {})
    {
        useConfig(atlasLists(id, hd, pictures));
        putAtlas(id, regions, filled(64, 64, Green), hd);
    }

    static std::shared_ptr<QuorAtlasImage> picture(const std::string& id)
    {
        return create<QuorAtlasImage>(AssetManager::config()->atlasimages->getAs<AtlasImageDef>(id));
    }
};

TEST_F(AtlasScene, AnAtlasImageTakesItsRegionsSizeAndShowsItsTexture)
{
    atlas("widgets1", R"(<SubTexture name="Coin-Small" x="8" y="0" width="16" height="8"/>)");
    // The id is the atlas id, a dash and the region name in lower case with its own dash turned
    // into an underscore: "Coin-Small" becomes "coin_small".
    const auto coin = picture("widgets1-coin_small");
    EXPECT_EQ(coin->id(), "widgets1-coin_small");
    EXPECT_EQ(coin->width(), 16);
    EXPECT_EQ(coin->height(), 8);
    ASSERT_TRUE(coin->getTexture());
    EXPECT_EQ(coin->getChildAt(0), coin->getImage());
    const auto drawn = engine->toBitmap(*coin);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->pixel(8, 4), Green);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(AtlasScene, ANineSliceGridOfTheDoubleSetIsCutInPixelsOfTheLoadedTexture)
{
    atlas("widgets2", R"(<SubTexture name="panel" x="0" y="0" width="64" height="64"/>)", true,
        R"(<def id="widgets2-panel" scale9="10,10,20,20"/>)");
    const auto panel = picture("widgets2-panel");
    // A double set has two pixels to the point, so the region of 64 pixels is 32 points wide.
    EXPECT_DOUBLE_EQ(panel->assetScale(), 0.5);
    EXPECT_EQ(panel->width(), 32);
    const auto nine = std::dynamic_pointer_cast<display::Scale9Image>(panel->getImage());
    ASSERT_TRUE(nine);
    // The record gives the grid in points; divided by the scale of 0.5, 10,10,20,20 becomes
    // 20,20,40,40 in texture pixels.
    EXPECT_DOUBLE_EQ(nine->grid().x, 20);
    EXPECT_DOUBLE_EQ(nine->grid().y, 20);
    EXPECT_DOUBLE_EQ(nine->grid().width, 40);
    EXPECT_DOUBLE_EQ(nine->grid().height, 40);
    EXPECT_EQ(panel->getTexture(), nullptr) << "a nine-slice image is no engine image";
    panel->setSize(100, 40);
    EXPECT_DOUBLE_EQ(nine->width(), 100);
    EXPECT_DOUBLE_EQ(nine->height(), 40);
}

TEST_F(AtlasScene, AMissingRegionShowsThePlaceholderAndWarnsUnlessItIsTheDefaultPicture)
{
    atlas("widgets3", R"(<SubTexture name="star" x="0" y="0" width="8" height="8"/>)");
    const auto missing = picture("widgets3-moon");
    ASSERT_TRUE(missing->getImage()) << "the placeholder";
    EXPECT_EQ(missing->width(), 4);
    const auto drawn = engine->toBitmap(*missing);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->pixel(1, 1), Magenta);
    EXPECT_EQ(logged("AtlasImage [widgets3-moon] not found"), 1);

    // The atlas has no region for these two ids either; they get a picture all the same, but
    // without the warning.
    for (const char* quiet : {"default", "ingame-default"}) {
        const auto image = picture(quiet);
        EXPECT_TRUE(image->getImage()) << quiet;
        EXPECT_EQ(logged(std::string("AtlasImage [") + quiet + "]"), 0) << quiet;
    }
}

TEST_F(AtlasScene, PicturesOfOneRegionShareOneItemAndALaterOneShowsAtOnceWithoutANewTexture)
{
    atlas("widgets4", R"(<SubTexture name="star" x="0" y="0" width="8" height="8"/>)");
    // Read as a starting value, because items shared by earlier tests may still be counted.
    const auto items = QuorAtlasImage::sharedItemCount();
    const auto first = picture("widgets4-star");
    // Read after the first widget has its texture, so an upload for the second one would raise it.
    const auto textures = display::RootTexture::liveCount();
    const auto second = picture("widgets4-star");
    EXPECT_EQ(QuorAtlasImage::sharedItemCount(), items + 1);
    EXPECT_EQ(display::RootTexture::liveCount(), textures);
    EXPECT_EQ(second->getTexture(), first->getTexture());

    first->dispose();
    const auto third = picture("widgets4-star");
    EXPECT_TRUE(third->getTexture()) << "the shared item outlives its widgets";
    EXPECT_THROW(first->id(), std::logic_error);
}

TEST_F(AtlasScene, AnAtlasImageNeedsARecord)
{
    EXPECT_THROW(create<QuorAtlasImage>(nullptr), std::invalid_argument);
    EXPECT_EQ(logged("atlas data shouldn't be null"), 1);
}

} // namespace
} // namespace quor::common
