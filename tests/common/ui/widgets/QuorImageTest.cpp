/*
 * Checks how an image widget takes a picture from its asset item, sizes it, fades it in, and
 * shares and frees the texture behind it. Most tests use a HeldItem to choose the moment of
 * arrival: deliver() before the widget is created means a picture at hand, deliver() afterwards
 * takes the late path through onImageLoaded and the fade. Live textures, decodes and the log are
 * counted beyond a single widget, so tests compare with a count read beforehand or clear the log
 * first. The last fixture replaces the held item with the real loader and a file on disk.
 */
#include "common/ui/QuorImage.h"
#include "common/assets/defs/ImageDef.h"
#include "common/assets/loader/AssetItems.h"
#include "common/assets/loader/AssetLoader.h"
#include "common/ui/PictureTextures.h"
#include "engine/controls/Control.h"
#include "engine/display/AtfFile.h"
#include "engine/display/Image.h"
#include "engine/display/RootTexture.h"
#include "engine/display/Scale9Image.h"
#include "engine/io/Paths.h"

#include "HeldItem.h"
#include "WidgetScene.h"

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

namespace quor::common {
namespace {

using testing::filled;
using testing::heldItem;

constexpr std::uint32_t Red = 0xFF0000FF;
constexpr std::uint32_t Blue = 0x0000FFFF;

std::shared_ptr<ImageDef> imageRecord(const std::string& id, const std::string& url, const std::string& scale9 = {})
{
    auto record = std::make_shared<ImageDef>(id, url);
    record->scale9 = scale9;
    return record;
}

struct QuorImageScene : testing::WidgetScene {
    // Gives -1 when there is no image, which keeps a missing picture apart from one that is there
    // at alpha 0.
    double alphaOf(const QuorImage& image) const { return image.getImage() ? image.getImage()->alpha() : -1; }
};

TEST_F(QuorImageScene, APictureInMemoryShowsAtOnceAndOneThatArrivesLaterFadesInWhenTheFrameIsIdle)
{
    auto atHand = heldItem("pics/here.png");
    // Delivered before the widget exists, so the widget finds the content on creation and shows it
    // opaque, without a fade.
    atHand->deliver(core::CacheContent::picture(filled(20, 10, Red)));
    const auto shown = create<QuorImage>(imageRecord("here", "pics/here.png"), atHand);
    EXPECT_TRUE(shown->loaded());
    EXPECT_DOUBLE_EQ(alphaOf(*shown), 1);
    EXPECT_EQ(shown->width(), 20);
    EXPECT_EQ(shown->height(), 10);

    auto later = heldItem("pics/later.png");
    const auto fading = create<QuorImage>(imageRecord("later", "pics/later.png"), later);
    std::vector<std::shared_ptr<QuorImage>> announced;
    fading->onImageLoaded.add([&](const std::shared_ptr<QuorImage>& image) { announced.push_back(image); });
    EXPECT_FALSE(fading->loaded());
    EXPECT_EQ(fading->getImage(), nullptr);

    later->deliver(core::CacheContent::picture(filled(20, 10, Blue)));
    ASSERT_TRUE(fading->loaded());
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced.front(), fading);
    // The signal fires once and then drops its listeners, so one added after the arrival is not
    // served by it.
    EXPECT_EQ(fading->onImageLoaded.numListeners(), 0u);
    // The picture is in place but still transparent; loaded() is already true before anything can
    // be seen.
    EXPECT_DOUBLE_EQ(alphaOf(*fading), 0);

    // The first idle frame starts the fade; it then takes 0.3 s.
    frame();
    // These frames end part of the way through the fade, so a range is checked and not an exact
    // alpha; the ten frames after it complete the fade.
    frames(9);
    EXPECT_GT(alphaOf(*fading), 0.3);
    EXPECT_LT(alphaOf(*fading), 0.8);
    frames(10);
    EXPECT_DOUBLE_EQ(alphaOf(*fading), 1);
}

TEST_F(QuorImageScene, TheSizeComesFromTheFilesSetOrTheRecordAndIsKeptInWholePoints)
{
    // A file of the double set: 200 by 100 pixels make 100 by 50 points.
    auto doubleSized = heldItem("pics/big.png", true);
    const auto big = create<QuorImage>(imageRecord("big", "pics/big.png"), doubleSized);
    doubleSized->deliver(core::CacheContent::picture(filled(200, 100, Red)));
    EXPECT_EQ(big->width(), 100);
    EXPECT_EQ(big->height(), 50);
    EXPECT_DOUBLE_EQ(big->getImage()->width(), 100);

    // The record declares 120 by 60 while the file has 30 by 20 pixels; the declared size wins and
    // the picture is stretched to it.
    auto declared = heldItem("pics/declared.png", false, 120, 60);
    const auto stretched = create<QuorImage>(imageRecord("declared", "pics/declared.png"), declared);
    EXPECT_EQ(stretched->width(), 120) << "the record's size stands before the file arrives";
    declared->deliver(core::CacheContent::picture(filled(30, 20, Red)));
    EXPECT_EQ(stretched->width(), 120);
    EXPECT_EQ(stretched->height(), 60);
    EXPECT_DOUBLE_EQ(stretched->getImage()->width(), 120);
    EXPECT_DOUBLE_EQ(stretched->getImage()->height(), 60);

    // Sizes go to the nearest whole point: 10.4 becomes 10, 10.6 becomes 11, and 33.5 below
    // becomes 34. The inner image takes the rounded size too, and setWidth() leaves the height
    // alone.
    stretched->setSize(10.4, 10.6);
    EXPECT_EQ(stretched->width(), 10);
    EXPECT_EQ(stretched->height(), 11);
    EXPECT_DOUBLE_EQ(stretched->getImage()->height(), 11);
    stretched->setWidth(33.5);
    EXPECT_EQ(stretched->width(), 34);
    EXPECT_EQ(stretched->height(), 11);
}

TEST_F(QuorImageScene, ANineSliceGridOfAnImageIsInPixelsOfTheFileLoaded)
{
    auto file = heldItem("pics/panel.png", true);
    file->deliver(core::CacheContent::picture(filled(40, 40, Red)));
    const auto panel = create<QuorImage>(imageRecord("panel", "pics/panel.png", "10,10,20,20"), file);
    const auto nine = std::dynamic_pointer_cast<display::Scale9Image>(panel->getImage());
    ASSERT_TRUE(nine);
    // The grid is taken as written, 10 staying 10, though the widget is just 20 points wide. An
    // atlas image differs here: its grid is given in points and scaled up to pixels.
    EXPECT_DOUBLE_EQ(nine->grid().x, 10);
    EXPECT_DOUBLE_EQ(nine->grid().width, 20);
    EXPECT_EQ(panel->width(), 20) << "an @2x file of 40 pixels";
    panel->setSize(60, 30);
    EXPECT_DOUBLE_EQ(nine->width(), 60);
    EXPECT_DOUBLE_EQ(nine->height(), 30);
}

TEST_F(QuorImageScene, WidgetsOfOneFileShareOneTextureWhichTheLastToDisposeItsImageFrees)
{
    const auto content = core::CacheContent::picture(filled(8, 8, Red));
    // Two separate items for one path, so a shared texture cannot come from sharing the item.
    auto first = heldItem("pics/shared.png");
    auto second = heldItem("pics/shared.png");
    first->deliver(content);
    second->deliver(content);

    const auto texturesBefore = display::RootTexture::liveCount();
    const auto one = create<QuorImage>(imageRecord("shared", "pics/shared.png"), first);
    const auto other = create<QuorImage>(imageRecord("shared", "pics/shared.png"), second);
    EXPECT_EQ(display::RootTexture::liveCount(), texturesBefore + 1);
    ASSERT_EQ(one->texture(), other->texture());
    // Holding the texture here lets its root still be asked about after both widgets have let go
    // of it.
    const auto texture = other->texture();

    // Drops this widget's image and its share of the texture, and removes the file from the
    // platform cache under the record's id and url, even while another widget still shows it.
    one->disposeImage();
    EXPECT_EQ(one->getImage(), nullptr);
    EXPECT_FALSE(texture->root().released()) << "the other widget still shows it";
    ASSERT_EQ(platform->cache->removed.size(), 1u);
    EXPECT_EQ(platform->cache->removed.front().first, "shared");
    EXPECT_EQ(platform->cache->removed.front().second, "pics/shared.png");

    // This widget has already given up its image, so disposing it must not give up a second share;
    // otherwise the other widget would lose its texture.
    one->dispose();
    const auto drawn = engine->toBitmap(*other);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->pixel(4, 4), Red);

    other->disposeImage();
    EXPECT_TRUE(texture->root().released());
}

TEST_F(QuorImageScene, TheTextureFlagsGoToTheTextureAndKeepItApartFromOneWithOthers)
{
    // Path and content are the same for both widgets; the flags alone make the difference. Sharing
    // across flags would give the second widget a texture without the bitmap it asked to keep.
    const auto content = core::CacheContent::picture(filled(4, 4, Red));
    auto plain = heldItem("pics/flags.png");
    auto kept = heldItem("pics/flags.png");
    plain->deliver(content);
    kept->deliver(content);
    const auto a = create<QuorImage>(imageRecord("flags", "pics/flags.png"), plain);
    const auto b = create<QuorImage>(imageRecord("flags", "pics/flags.png"), kept, display::TextureFlag::KeepBitmap);
    EXPECT_NE(a->texture(), b->texture());
    EXPECT_EQ(b->texture()->root().flags(), display::TextureFlag::KeepBitmap);
    EXPECT_TRUE(b->texture()->root().bitmap());
}

TEST_F(QuorImageScene, ACompressedTextureFileShowsItsPictureAndBrokenBytesLeaveTheWidgetEmpty)
{
    const auto bytes
        = std::make_shared<const core::Bytes>(display::AtfFile::encode(*filled(12, 6, Red), display::AtfFormat::Rgba));
    auto file = heldItem("pics/packed.atf");
    auto again = heldItem("pics/packed.atf");
    file->deliver(core::CacheContent::bytes(bytes));
    // The same bytes through a second item, to show that compressed textures are shared like
    // decoded pictures.
    again->deliver(core::CacheContent::bytes(bytes));
    const auto packed = create<QuorImage>(imageRecord("packed", "pics/packed.atf"), file);
    const auto copy = create<QuorImage>(imageRecord("packed", "pics/packed.atf"), again);
    ASSERT_TRUE(packed->loaded());
    EXPECT_EQ(packed->width(), 12) << "the picture without its padding";
    EXPECT_EQ(packed->height(), 6);
    EXPECT_EQ(copy->texture(), packed->texture());
    const auto drawn = engine->toBitmap(*packed);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->pixel(6, 3), Red);

    struct Case {
        const char* what;
        core::Bytes bytes;
        const char* error;
    };
    // The first case fails on the signature; the second has the right signature but ends too soon,
    // and is reported under the widget's id instead.
    const Case broken[] = {
        {"no signature", {'P', 'N', 'G', 0, 0}, "Invalid ATF data"},
        {"a signature and nothing after it", {'A', 'T', 'F', 0, 0, 0}, "QuorImage [broken]"},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that the single message counted below belongs to this one.
        logLines.clear();
        auto brokenFile = heldItem("pics/broken.atf");
        const auto image = create<QuorImage>(imageRecord("broken", "pics/broken.atf"), brokenFile);
        // Delivered after the widget was created, so the failure happens on arrival and must leave
        // the widget without an image.
        brokenFile->deliver(core::CacheContent::bytes(c.bytes));
        EXPECT_FALSE(image->loaded());
        EXPECT_EQ(image->getImage(), nullptr);
        EXPECT_EQ(logged(c.error), 1);
    }
}

TEST_F(QuorImageScene, AnArrivingPictureHasAControlParentLayOutAgain)
{
    auto file = heldItem("pics/late.png");
    const auto parent = create<Control>();
    const auto image = create<QuorImage>(imageRecord("late", "pics/late.png"), file);
    parent->addChild(image);
    stage().addChild(parent);
    frame();
    // Read after a frame with the widget still empty, so the one extra draw comes from the arrival
    // of the picture.
    const int draws = parent->drawCount();
    file->deliver(core::CacheContent::picture(filled(4, 4, Red)));
    frame();
    EXPECT_EQ(parent->drawCount(), draws + 1);
}

/// The real loader, reading the file from the application directory and decoding it once.
struct LoadedImageScene : QuorImageScene {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "quor-widgets-app";

    void SetUp() override
    {
        QuorImageScene::SetUp();
        // The file has to be written and the application path set before a widget asks for the
        // picture. TearDown() removes the folder with everything in it.
        std::filesystem::create_directories(folder);
        filled(16, 16, Blue)->savePng((folder / "decoded.png").string());
        io::Paths::setApp(folder);
    }

    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        QuorImageScene::TearDown();
    }
};

TEST_F(LoadedImageScene, ASecondWidgetOfALoadedPictureDecodesAndUploadsNothing)
{
    platform->cache->inApplicationDirectory.insert("decoded.png");
    const auto record = std::make_shared<AssetDef>("decoded.png");
    // Decodes are counted across the whole run, so the test checks the difference from this value.
    const auto decodesBefore = display::Bitmap::decodeCount();
    const auto first = create<QuorImage>(imageRecord("decoded", "decoded.png"), create<AssetItemBitmap>(record));
    // The file is read on a worker, in real time.
    for (int i = 0; i < 5000 && !first->loaded(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frame();
    }
    ASSERT_TRUE(first->loaded());
    EXPECT_EQ(display::Bitmap::decodeCount(), decodesBefore + 1);

    const auto textures = display::RootTexture::liveCount();
    // A new item for the same record, so the decoded picture has to come from what the loader kept
    // and not from the first item.
    const auto second = create<QuorImage>(imageRecord("decoded", "decoded.png"), create<AssetItemBitmap>(record));
    EXPECT_TRUE(second->loaded()) << "from memory, at once";
    EXPECT_EQ(display::Bitmap::decodeCount(), decodesBefore + 1);
    EXPECT_EQ(display::RootTexture::liveCount(), textures);
    EXPECT_EQ(second->texture(), first->texture());
    // Full alpha at once: a picture served from memory skips the fade, as one delivered before the
    // widget does.
    EXPECT_DOUBLE_EQ(second->getImage()->alpha(), 1);
}

} // namespace
} // namespace quor::common
