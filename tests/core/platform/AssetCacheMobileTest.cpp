/*
 * Checks which contents the asset cache keeps on disk, how they come back in a later run, and when
 * an id can be loaded. Most tests save in an earlier run, open a new cache over the same folders
 * and load through callbacks, so the result has to come from the file and not from memory. File
 * work only completes while settle, or a wait followed by a drain, is running; what is checked
 * before that point is the immediate answer of a call.
 */
#include "CacheTestSupport.h"
#include "engine/audio/Sound.h"
#include "engine/display/Bitmap.h"
#include "engine/movie/Movie.h"
#include "engine/movie/MovieFixture.h"
#include "engine/serial/Xml.h"

namespace quor::core {
namespace {

using test::CacheFixture;
using test::Loads;
using test::settle;
using test::TestPurse;

using AssetCache = CacheFixture;

/// Premultiplied pixels that keep their colour through straight alpha: 0xRRGGBBAA.
constexpr std::uint32_t kTranslucentRed = 0x80000080;
constexpr std::uint32_t kOpaqueGreen = 0x00ff00ff;
// Blue 0x40 under alpha 0x80 is about 0x7f or 0x80 as straight colour, and either one multiplies
// back to 0x40 after rounding.
constexpr std::uint32_t kHalfBlue = 0x00004080;
// At alpha 0 the colour cannot be worked out again from the premultiplied value, so only the
// all-zero pixel can come back unchanged.
constexpr std::uint32_t kClear = 0x00000000;

// Width and height differ, so swapped dimensions or a wrong row order would show. The pixel at (1,
// 2) is the last one in both variants and has three different channels, which makes the byte order
// visible.
std::shared_ptr<display::Bitmap> twoByThree(bool transparent)
{
    auto bitmap = std::make_shared<display::Bitmap>(2, 3, kOpaqueGreen);
    if (transparent) {
        bitmap->setPixel(0, 0, kTranslucentRed);
        bitmap->setPixel(1, 1, kHalfBlue);
        bitmap->setPixel(0, 2, kClear);
    }
    bitmap->setPixel(1, 2, 0x102030ff);
    return bitmap;
}

TEST_F(AssetCache, KeepsASmallPictureAsStraightArgbAndGivesBackTheSameKindAndPixels)
{
    struct Case {
        bool display;
        bool transparent;
        const char* tag;
    };
    // The tag depends on the display flag alone: "Bitmap" when it is set, "BitmapData" otherwise.
    // Transparency is stored as a separate field, hence the four combinations.
    const Case cases[]
        = {{true, true, "Bitmap"}, {false, true, "BitmapData"}, {true, false, "Bitmap"}, {false, false, "BitmapData"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.transparent ? " transparent" : " opaque"));
        const auto original = twoByThree(c.transparent);
        const std::string id = std::string(c.tag) + (c.transparent ? "-t.png" : "-o.png");
        saveInEarlierRun(id, CacheContent::picture(original, c.transparent, c.display));

        const auto stored = decodeFile(id);
        EXPECT_EQ(stored.get("qualifiedClassName").toText(), c.tag);
        EXPECT_EQ(stored.get("width").toInt32(), 2);
        EXPECT_EQ(stored.get("height").toInt32(), 3);
        EXPECT_EQ(stored.get("transparent").toBool(), c.transparent);
        const auto dataValue = stored.get("data");
        // The pointer leads into dataValue, which therefore has to stay alive for the byte checks
        // below. The pointer and the shared array it leads to can each be null, so both are
        // tested.
        const auto* data = dataValue.getIf<std::shared_ptr<serial::ByteArray>>();
        ASSERT_TRUE(data && *data);
        // 2 x 3 pixels at four bytes each, for opaque pictures too.
        ASSERT_EQ((*data)->bytes.size(), 24u);
        // The last pixel of the last row, opaque in every case: alpha first.
        const std::vector<std::uint8_t> last((*data)->bytes.end() - 4, (*data)->bytes.end());
        // The bitmap holds 0x102030ff as red, green, blue, alpha; the file puts the alpha 0xff in
        // front.
        EXPECT_EQ(last, (std::vector<std::uint8_t>{0xff, 0x10, 0x20, 0x30}));
        if (c.transparent) {
            // Premultiplied half red reads back as full red at half alpha.
            const std::vector<std::uint8_t> first((*data)->bytes.begin(), (*data)->bytes.begin() + 4);
            // Red 0x80 divided by alpha 0x80 and scaled to 255 gives 0xff. Storing the
            // premultiplied pixel as it is would leave 0x80 in the second byte.
            EXPECT_EQ(first, (std::vector<std::uint8_t>{0x80, 0xff, 0x00, 0x00}));
        }

        auto cache = readyCache();
        const auto loaded = loadNow(*cache, id);
        const auto* picture = loaded.asPicture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->display, c.display);
        EXPECT_EQ(picture->transparent, c.transparent);
        ASSERT_EQ(picture->bitmap->width(), 2);
        ASSERT_EQ(picture->bitmap->height(), 3);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 2; ++x) {
                EXPECT_EQ(picture->bitmap->pixel(x, y), original->pixel(x, y)) << x << "," << y;
            }
        }
        // A load also puts its result into the memory cache under the same id.
        EXPECT_TRUE(cache->cache().at(id).sameAs(loaded));
    }
}

TEST_F(AssetCache, GivesBackEveryBuiltInKindAsItWasStored)
{
    auto list = serial::Value::array({1, "two"});
    auto object = serial::Value::object();
    object.asObject().set("level", 7);
    const auto xml = std::make_shared<const serial::XmlDocument>(serial::XmlDocument::parse("<a b=\"1\"><c/></a>"));
    saveInEarlierRun("text.txt", CacheContent::text("hello"));
    saveInEarlierRun("bytes.bin", CacheContent::bytes(Bytes{0, 1, 255}));
    saveInEarlierRun("doc.xml", CacheContent::xml(xml));
    saveInEarlierRun("list.json", CacheContent::value(list));
    saveInEarlierRun("object.json", CacheContent::value(object));

    auto cache = readyCache();
    EXPECT_EQ(*loadNow(*cache, "text.txt").text(), "hello");
    EXPECT_EQ(*loadNow(*cache, "bytes.bin").bytes(), (Bytes{0, 1, 255}));
    const auto doc = loadNow(*cache, "doc.xml").xml();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->root().xml(), xml->root().xml());
    // loadNow returns by value, so the content is kept in a local while the pointer from value()
    // is in use.
    const auto listContent = loadNow(*cache, "list.json");
    const auto* loadedList = listContent.value();
    ASSERT_TRUE(loadedList && loadedList->isArray());
    EXPECT_EQ(loadedList->at(1).toText(), "two");
    const auto objectContent = loadNow(*cache, "object.json");
    const auto* loadedObject = objectContent.value();
    ASSERT_TRUE(loadedObject && loadedObject->isObject());
    EXPECT_EQ(loadedObject->get("level").toInt32(), 7);
    EXPECT_EQ(decodeFile("list.json").get("qualifiedClassName").toText(), "Array");
}

TEST_F(AssetCache, GivesBackARegisteredRecordTakingOnlyTheFieldsItCan)
{
    auto purse = std::make_shared<TestPurse>();
    purse->coins = 1250;
    purse->owner = "FB_42";
    purse->gems = std::make_shared<serial::Array>(serial::Array{1, 1, 2});
    saveInEarlierRun("currency.obj", CacheContent::record(purse));
    EXPECT_EQ(decodeFile("currency.obj").get("qualifiedClassName").toText(), TestPurse::NAME);

    // A record from another version of the game: a key it no longer has, a value it cannot take.
    auto content = serial::Value::object();
    content.asObject().set("coins", 9);
    content.asObject().set("gems", "not a list");
    content.asObject().set("retired", true);
    auto file = serial::Value::object();
    // Builds by hand the layout a saved record has, the class name beside its content, to get
    // fields that TestPurse itself would not write.
    file.asObject().set("qualifiedClassName", TestPurse::NAME);
    file.asObject().set("content", content);
    const auto bytes = serial::Amf3::encode(file);
    io::test::spill(cacheFolder() / "older.obj", std::string(bytes.begin(), bytes.end()));

    // The cache is opened after the file was put in place, because its listing is what makes the
    // id known.
    auto cache = readyCache();
    const auto loaded = std::dynamic_pointer_cast<const TestPurse>(loadNow(*cache, "currency.obj").record());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->coins, 1250);
    EXPECT_EQ(loaded->owner, "FB_42");
    ASSERT_TRUE(loaded->gems);
    EXPECT_EQ(loaded->gems->size(), 3u);

    const auto older = std::dynamic_pointer_cast<const TestPurse>(loadNow(*cache, "older.obj").record());
    ASSERT_TRUE(older);
    EXPECT_EQ(older->coins, 9);
    // A value the field cannot take leaves that field at its default, here null, and the rest of
    // the record is still restored: coins is 9 and the retired key is ignored.
    EXPECT_FALSE(older->gems);
}

TEST_F(AssetCache, RunsAtMostFiveReadsAndStartsTheSixthWhenOneHasFinished)
{
    // One more file than may be read at once, which makes six.
    constexpr int files = AssetCacheMobile::RUNNING_MAX + 1;
    auto cache = readyCache();
    for (int i = 0; i < files; ++i) {
        ASSERT_TRUE(cache->saveToLocalStorage("f" + std::to_string(i), CacheContent::text("file")));
    }
    // Finishes the saves first, so that only reads compete for the running places below.
    settle();

    Loads loads;
    for (int i = 0; i < files; ++i) {
        ASSERT_TRUE(cache->loadFromLocalStorage("f" + std::to_string(i), loads.callback()));
    }
    // A single wait and a single drain deliver the five reads that were started. The sixth starts
    // only once one of them has finished, so it needs the further rounds of settle.
    io::Files::waitIdle();
    MainQueue::drain();
    ASSERT_EQ(loads.order.size(), 5u);
    EXPECT_EQ(std::count(loads.order.begin(), loads.order.end(), "f5"), 0);

    settle();
    ASSERT_EQ(loads.order.size(), 6u);
    EXPECT_EQ(loads.order.back(), "f5");
}

// Until the listings complete, the cache knows just the ids saved in its own run. So old.obj is
// refused although its file exists, while new.obj can be loaded at once, even before its write has
// completed.
TEST_F(AssetCache, KnowsFilesOfEarlierRunsOnlyOnceBothListingsHaveCompleted)
{
    saveInEarlierRun("old.obj", CacheContent::text("old"));

    auto cache = freshCache();
    EXPECT_FALSE(cache->loadFromLocalStorage("old.obj"));
    EXPECT_FALSE(cache->deleteFromLocalStorage("old.obj"));
    ASSERT_TRUE(cache->saveToLocalStorage("new.obj", CacheContent::text("new")));
    Loads loads;
    EXPECT_TRUE(cache->loadFromLocalStorage("new.obj", loads.callback()));

    settle();
    ASSERT_TRUE(cache->isReady());
    EXPECT_EQ(*loads.contents["new.obj"].text(), "new");
    EXPECT_EQ(*loadNow(*cache, "old.obj").text(), "old");
}

TEST_F(AssetCache, NeverReadsACacheFileNamedLikeAShippedFile)
{
    saveInEarlierRun("shared.png", CacheContent::text("stale copy"));
    io::test::spill(appFolder() / "shared.png", "shipped");

    auto cache = freshCache();
    // Before the listing, the disk is asked.
    EXPECT_TRUE(cache->isFileInApplicationDirectory("shared.png"));
    EXPECT_FALSE(cache->isFileInApplicationDirectory("absent.png"));
    settle();
    // The cache folder does hold a file of this name, but the shipped file takes precedence and
    // the load is refused.
    EXPECT_FALSE(cache->loadFromLocalStorage("shared.png"));
    EXPECT_TRUE(cache->isFileInApplicationDirectory("shared.png"));
    // Once the listing is there, the folder part of the path does not count: shared.png lies at
    // the top of the application folder, yet images/shared.png is found as well.
    EXPECT_TRUE(cache->isFileInApplicationDirectory("images/shared.png"));
    EXPECT_FALSE(cache->isFileInApplicationDirectory("absent.png"));
}

TEST_F(AssetCache, RefusesToStoreSoundsMoviesAndNothing)
{
    auto cache = readyCache();
    // The sound has no samples; its kind alone is enough for the refusal.
    const auto sound = std::make_shared<quor::Sound>(std::unique_ptr<Mix_Chunk, quor::Sound::ChunkFree>{}, 1.0);
    const auto movie = quor::Movie::load(quor::test::twoPieceMovie()).movie;
    ASSERT_TRUE(movie);
    EXPECT_FALSE(cache->saveToLocalStorage("tap.mp3", CacheContent::sound(sound)));
    EXPECT_FALSE(cache->saveToLocalStorage("intro.json", CacheContent::movie(movie)));
    EXPECT_FALSE(cache->saveToLocalStorage("nothing", CacheContent{}));
    // A refused save must not leave its id behind as known, or this load would be accepted without
    // a file to read.
    EXPECT_FALSE(cache->loadFromLocalStorage("tap.mp3"));
    EXPECT_FALSE(cache->loadFromLocalStorage("intro.json"));
    settle();
    EXPECT_TRUE(std::filesystem::is_empty(cacheFolder()));
}

TEST_F(AssetCache, OffThePhoneKeepsOnlyTheMemoryCache)
{
    io::test::spill(appFolder() / "shipped.png", "shipped");
    // Has to come before the change of device, since the save inside it is expected to succeed and
    // does so only on a phone. TearDown puts the phone back for the tests that follow.
    saveInEarlierRun("old.obj", CacheContent::text("old"));
    DeviceUtil::start("WIN 11,0");
    auto cache = readyCache();
    EXPECT_FALSE(cache->saveToLocalStorage("new.obj", CacheContent::text("new")));
    EXPECT_FALSE(cache->loadFromLocalStorage("old.obj"));
    EXPECT_FALSE(cache->deleteFromLocalStorage("old.obj"));
    EXPECT_FALSE(cache->isFileInApplicationDirectory("shipped.png"));
    settle();
    EXPECT_FALSE(std::filesystem::exists(cacheFolder() / "new.obj"));
    // The refused delete must leave the file of the earlier run alone.
    EXPECT_TRUE(std::filesystem::exists(cacheFolder() / "old.obj"));

    cache->cache()["kept"] = CacheContent::text("in memory");
    EXPECT_EQ(*cache->cache().at("kept").text(), "in memory");
}

// At most one entry goes per call. With a.png present its digest name stays, even though that is
// cached too. b.png is not cached, so b-md5.png goes in its place. An empty or unknown digest name
// removes nothing.
TEST_F(AssetCache, RemovesTheEntryOfTheIdElseOfItsDigestName)
{
    struct Case {
        std::string id;
        std::string idMd5;
        std::vector<std::string> left;
    };
    const std::vector<Case> cases{
        {"a.png", "a-md5.png", {"a-md5.png", "b-md5.png"}},
        {"b.png", "b-md5.png", {"a-md5.png", "a.png"}},
        {"c.png", "", {"a-md5.png", "a.png", "b-md5.png"}},
        {"c.png", "c.png", {"a-md5.png", "a.png", "b-md5.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id + " / " + c.idMd5);
        auto cache = freshCache();
        for (const auto* id : {"a.png", "a-md5.png", "b-md5.png"}) {
            cache->cache()[id] = CacheContent::picture(std::make_shared<display::Bitmap>(1, 1));
        }
        cache->removeFromCache(c.id, c.idMd5);
        std::vector<std::string> left;
        for (const auto& [id, content] : cache->cache()) {
            left.push_back(id);
        }
        // Sorted so that the comparison does not depend on the order in which the memory cache is
        // walked.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left);
    }
}

} // namespace
} // namespace quor::core
