/*
 * Checks what the cache does to its folder: which file names ids turn into, what happens to
 * damaged files, and whether operations on one id keep their order. Files are either saved through
 * an earlier cache or written straight into the folder before a new cache lists it. Opening
 * another cache with readyCache stands for the next launch and shows what really reached the disk.
 */
#include "CacheTestSupport.h"
#include "core/platform/CacheFileName.h"

#include <regex>

namespace quor::core {
namespace {

using test::CacheFixture;
using test::Loads;
using test::settle;

using CacheStorage = CacheFixture;

// Lists one level only, without entering subfolders. The names are sorted because a directory
// iterator gives no fixed order.
std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Uses a string as a plain byte container, built from the range so that zero bytes are kept.
std::string amf3File(const serial::Value& value)
{
    const auto bytes = serial::Amf3::encode(value);
    return {bytes.begin(), bytes.end()};
}

TEST_F(CacheStorage, KeepsEveryIdInsideTheCacheFolderAndPlainNamesAsTheyStand)
{
    const std::vector<std::string> ids{"../escape.obj", "../../etc/passwd", "http://assets.example/a/../b.png",
        "/tmp/absolute.xml", "a\\b.txt", "c:d", ".hidden", "", std::string(200, 'x'), "spaced name.obj"};
    {
        // The block ends this run before the files are looked at, so the loads further down come
        // from a new cache.
        auto cache = readyCache();
        for (const auto& id : ids) {
            ASSERT_TRUE(cache->saveToLocalStorage(id, CacheContent::text("kept " + id))) << id;
        }
        ASSERT_TRUE(cache->saveToLocalStorage("currency.obj", CacheContent::text("plain")));
        settle();
    }

    // An id such as "../escape.obj" used as a path would have left a third entry here.
    EXPECT_EQ(namesIn(root()), (std::vector<std::string>{"app", "cache"}));
    const auto stored = namesIn(cacheFolder());
    // One file per id plus currency.obj: no two ids may share a name.
    ASSERT_EQ(stored.size(), ids.size() + 1);
    EXPECT_TRUE(std::filesystem::exists(cacheFolder() / "currency.obj"));
    // Other names are 64 hex digits, with an extension only if it is among those listed. ".hidden"
    // therefore has to come out as bare digits.
    const std::regex digest("[0-9a-f]{64}(\\.(obj|png|xml|txt|passwd))?");
    for (const auto& name : stored) {
        EXPECT_TRUE(name == "currency.obj" || std::regex_match(name, digest)) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(cacheFolder() / CacheFileName::of("http://assets.example/a/../b.png")));
    EXPECT_TRUE(CacheFileName::of("http://assets.example/a/../b.png").ends_with(".png"));

    auto cache = readyCache();
    for (const auto& id : ids) {
        const auto content = loadNow(*cache, id);
        ASSERT_TRUE(content.text()) << id;
        // Each text contains its own id, so two files mixed up with each other would be noticed.
        EXPECT_EQ(*content.text(), "kept " + id);
    }
}

TEST_F(CacheStorage, AWriteCutShortLeavesTheOldFile)
{
    saveInEarlierRun("wallet.obj", CacheContent::text("old"));
    // What a crash in the middle of replacing the file leaves beside it.
    io::test::spill(cacheFolder() / ".wallet.obj.tmp-4242-0", "half a fi");

    auto cache = readyCache();
    EXPECT_FALSE(cache->loadFromLocalStorage(".wallet.obj.tmp-4242-0"));
    EXPECT_EQ(*loadNow(*cache, "wallet.obj").text(), "old");
}

TEST_F(CacheStorage, AFileThatCannotBeRestoredAnswersEmptyIsRemovedAndCanBeSavedAgain)
{
    auto picture = serial::Value::object();
    picture.asObject().set("qualifiedClassName", "Bitmap");
    picture.asObject().set("width", 2);
    picture.asObject().set("height", 3);
    picture.asObject().set("transparent", true);
    // A 2 x 3 picture needs 24 bytes, so this one is a single byte short.
    picture.asObject().set("data", std::make_shared<serial::ByteArray>(serial::ByteArray{Bytes(23)}));
    auto huge = serial::Value::object();
    huge.asObject().set("qualifiedClassName", "BitmapData");
    // 100000 x 100000 pixels at four bytes would be 40,000,000,000 bytes, more than 32 bits can
    // count. The size has to be rejected without first making such a bitmap.
    huge.asObject().set("width", 100000);
    huge.asObject().set("height", 100000);
    huge.asObject().set("data", std::make_shared<serial::ByteArray>());
    auto stranger = serial::Value::object();
    stranger.asObject().set("qualifiedClassName", "quorvane.unknown::Thing");
    stranger.asObject().set("content", serial::Value::object());
    auto text = serial::Value::object();
    text.asObject().set("qualifiedClassName", "String");
    text.asObject().set("content", 12);
    auto xml = serial::Value::object();
    xml.asObject().set("qualifiedClassName", "XML");
    xml.asObject().set("content", std::make_shared<serial::XmlText>(serial::XmlText{"<open>"}));
    // Valid as encoded data, though the number 12 does not fit the tag "String". It serves twice:
    // whole as a file of the wrong type, and without its last two bytes as a truncated one.
    const auto valid = amf3File(text);

    const std::map<std::string, std::string> files{
        {"garbage.bin", "not amf3 at all"},
        {"truncated.obj", valid.substr(0, valid.size() - 2)},
        {"scalar.obj", amf3File(7)},
        {"short-picture.png", amf3File(picture)},
        {"huge-picture.png", amf3File(huge)},
        {"unknown-tag.obj", amf3File(stranger)},
        {"text-not-text.txt", amf3File(text)},
        {"broken.xml", amf3File(xml)},
        {"empty.obj", ""},
    };
    for (const auto& [name, bytes] : files) {
        io::test::spill(cacheFolder() / name, bytes);
    }

    auto cache = readyCache();
    Loads loads;
    for (const auto& [name, bytes] : files) {
        // Loading is accepted because the listing knows the name; the damage only shows once the
        // file is read, so the callback has to report it with empty content.
        ASSERT_TRUE(cache->loadFromLocalStorage(name, loads.callback())) << name;
    }
    settle();
    ASSERT_EQ(loads.order.size(), files.size());
    for (const auto& [name, bytes] : files) {
        EXPECT_TRUE(loads.contents[name].empty()) << name;
        EXPECT_FALSE(cache->cache().contains(name)) << name;
        EXPECT_FALSE(std::filesystem::exists(cacheFolder() / name)) << name;
        // The id is forgotten along with the file, so a second load is refused at once instead of
        // failing again.
        EXPECT_FALSE(cache->loadFromLocalStorage(name)) << name;
    }

    ASSERT_TRUE(cache->saveToLocalStorage("garbage.bin", CacheContent::text("fixed")));
    EXPECT_EQ(*loadNow(*cache, "garbage.bin").text(), "fixed");
}

// The read is asked first and fails, which normally removes the file. That removal must not take
// the newer save with it, so the text is checked in this run and again from disk in another.
TEST_F(CacheStorage, ASaveAskedWhileABadFileIsReadSurvivesIt)
{
    io::test::spill(cacheFolder() / "state.obj", "damaged");
    auto cache = readyCache();
    Loads loads;
    ASSERT_TRUE(cache->loadFromLocalStorage("state.obj", loads.callback()));
    ASSERT_TRUE(cache->saveToLocalStorage("state.obj", CacheContent::text("fresh")));
    settle();
    EXPECT_TRUE(loads.contents["state.obj"].empty());
    EXPECT_EQ(*loadNow(*cache, "state.obj").text(), "fresh");
    EXPECT_EQ(*loadNow(*readyCache(), "state.obj").text(), "fresh");
}

TEST_F(CacheStorage, OperationsOnOneIdInOneFrameReachTheDiskInOrder)
{
    saveInEarlierRun("state.obj", CacheContent::text("old"));
    saveInEarlierRun("gone.obj", CacheContent::text("old"));
    auto cache = readyCache();

    Loads loads;
    // Nothing settles between these calls, so the operations pile up. The load must see "new" and
    // not the old file, and the delete must come after the save, or gone.obj would reappear.
    ASSERT_TRUE(cache->saveToLocalStorage("state.obj", CacheContent::text("new")));
    ASSERT_TRUE(cache->loadFromLocalStorage("state.obj", loads.callback()));
    ASSERT_TRUE(cache->saveToLocalStorage("gone.obj", CacheContent::text("newer")));
    ASSERT_TRUE(cache->deleteFromLocalStorage("gone.obj"));
    // The delete counts at once for later calls, even though the file work has not been settled
    // yet.
    EXPECT_FALSE(cache->loadFromLocalStorage("gone.obj"));
    settle();

    ASSERT_TRUE(loads.contents["state.obj"].text());
    EXPECT_EQ(*loads.contents["state.obj"].text(), "new");
    EXPECT_FALSE(std::filesystem::exists(cacheFolder() / "gone.obj"));
    auto nextRun = readyCache();
    EXPECT_FALSE(nextRun->loadFromLocalStorage("gone.obj"));
    EXPECT_EQ(*loadNow(*nextRun, "state.obj").text(), "new");
}

TEST_F(CacheStorage, ASaveIsEncodedWhenItIsAsked)
{
    auto list = serial::Value::array({1});
    auto cache = readyCache();
    ASSERT_TRUE(cache->saveToLocalStorage("list.json", CacheContent::value(list)));
    // Changes the list after the save was asked but before settle. The file must hold the one
    // element of that moment, not two.
    list.asArray().push_back(2);
    settle();
    const auto content = loadNow(*readyCache(), "list.json");
    const auto* loaded = content.value();
    ASSERT_TRUE(loaded && loaded->isArray());
    EXPECT_EQ(loaded->asArray().size(), 1u);
}

} // namespace
} // namespace quor::core
