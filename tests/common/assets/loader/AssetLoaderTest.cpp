/*
 * Drives the asset loader through its sources: memory, embedded pictures, the application
 * directory, local storage and the network. Requests are made first and the main loop is pumped
 * afterwards, so a test can line up several requests before anything completes. Outcomes are read
 * from the items' content, from the host's request counts and from the fake cache's lists of
 * saves, reads and deletions. Each test starts with its own host, cache and loader.
 */
#include "LoaderFixture.h"
#include "common/assets/loader/AssetItems.h"
#include "core/platform/CacheFileName.h"
#include "engine/audio/Sound.h"
#include "engine/io/Paths.h"
#include "engine/movie/Movie.h"
#include "engine/movie/MovieFixture.h"

namespace quor::common::test {
namespace {

/// A tenth of a second of mono 16-bit silence.
std::string silentWav()
{
    constexpr std::uint32_t rate = 22050;
    // 22050 / 10 = 2205 frames of 2 bytes, which makes 4410 bytes of samples.
    constexpr std::uint32_t frames = rate / 10;
    constexpr std::uint32_t bytesPerFrame = 2;
    const auto put = [](std::string& out, std::uint32_t value, int bytes) {
        for (int at = 0; at < bytes; ++at) {
            // Writes the lowest byte first, as WAV requires: 22050 is 0x5622, so in four bytes it
            // becomes 22 56 00 00.
            out += static_cast<char>((value >> (8 * at)) & 0xff);
        }
    };
    std::string wav = "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and
    // 8 of the data chunk's header make 36, plus 4410 bytes of samples gives 4446.
    put(wav, 36 + frames * bytesPerFrame, 4);
    wav += "WAVEfmt ";
    // The format chunk in its fixed order: chunk length 16, PCM, one channel, frames per second,
    // bytes per second (44100), bytes per frame, bits per sample. Each pair holds a value and its
    // width in bytes.
    for (const auto& [value, bytes] :
        {std::pair{16U, 4}, {1U, 2}, {1U, 2}, {rate, 4}, {rate * bytesPerFrame, 4}, {bytesPerFrame, 2}, {16U, 2}}) {
        put(wav, value, bytes);
    }
    wav += "data";
    put(wav, frames * bytesPerFrame, 4);
    wav.append(frames * bytesPerFrame, '\0');
    return wav;
}

TEST_F(LoaderTest, TwoItemsMadeBeforeTheFileArrivesShareOneFetchAndOneContent)
{
    _host.put("/assets/pic.png", pngBytes(3, 2, 0xff0000ffU));
    auto first = create<AssetItemBitmap>(record("pic.png"));
    auto second = create<AssetItemBitmap>(record("pic.png"));
    std::vector<double> fractions;
    // Content cannot have arrived yet, since the loop has not been pumped, so this callback sees
    // the progress of the running fetch.
    first->getContent([](const core::CacheContent&) {}, [&](double fraction) { fractions.push_back(fraction); });

    ASSERT_TRUE(runUntil([&] { return first->hasContent() && second->hasContent(); }));
    // The second item joined the first one's fetch: one request reached the host, and both items
    // hold the same content rather than equal copies.
    EXPECT_EQ(_host.hits("/assets/pic.png"), 1);
    EXPECT_TRUE(first->content().sameAs(second->content()));
    ASSERT_TRUE(first->content().bitmap());
    EXPECT_EQ(first->content().bitmap()->width(), 3);
    EXPECT_FALSE(first->content().asPicture()->transparent);
    ASSERT_FALSE(fractions.empty());
    EXPECT_EQ(fractions.back(), 1.0);
    EXPECT_TRUE(_cache->memory.at("pic.png").sameAs(first->content()));
    // One save as well, although two items were waiting.
    EXPECT_EQ(_cache->saved, (std::vector<std::string>{"pic.png"}));

    // Now in memory: a third item has it before construction ends, and calls back before returning.
    auto third = create<AssetItemBitmap>(record("pic.png"));
    bool calledBack = false;
    third->getContent([&](const core::CacheContent& content) { calledBack = content.sameAs(first->content()); });
    EXPECT_TRUE(calledBack);
    EXPECT_EQ(_host.hits("/assets/pic.png"), 1);
}

TEST_F(LoaderTest, EachKindArrivesDecoded)
{
    _host.put("/assets/data.xml", "<root><def id=\"a\"/></root>");
    _host.put("/assets/table.json", R"({"coins": 5})");
    _host.put("/assets/table.amf", std::string("\x0a\x0b\x01\x01", 4));
    _host.put("/assets/notes.txt", "plain words");
    _host.put("/assets/click.wav", silentWav());
    _host.put("/assets/intro.lottie", quor::test::twoPieceMovie());
    auto xml = create<AssetItemXml>(record("data.xml"));
    auto sound = create<AssetItemMp3>(record("click.wav"));
    auto movie = create<AssetItemMovie>(record("intro.lottie"));
    auto json = create<AssetItemJson>(record("table.json"));
    auto amf = create<AssetItemXml>(record("table.amf"));
    // No item is made for this file; its content is later read from the loader itself.
    _loader->loadInBackground(*record("notes.txt"));
    ASSERT_TRUE(settle());

    ASSERT_TRUE(xml->content().xml());
    EXPECT_EQ(xml->content().xml()->root().name(), "root");
    EXPECT_FALSE(xml->isAMF());
    ASSERT_TRUE(json->content().value());
    EXPECT_EQ(json->content().value()->get("coins").toInt32(), 5);
    // The same item type takes both forms: XML text is parsed into a document, while an AMF file
    // is flagged and left as its 4 raw bytes.
    EXPECT_TRUE(amf->isAMF());
    ASSERT_TRUE(amf->content().bytes());
    EXPECT_EQ(amf->content().bytes()->size(), 4U);
    ASSERT_TRUE(sound->content().sound());
    EXPECT_GT(sound->content().sound()->lengthSeconds(), 0);
    ASSERT_TRUE(movie->content().movie());
    EXPECT_EQ(movie->content().movie()->frameCount(), 10);
    ASSERT_TRUE(_loader->hasItem(*record("notes.txt")));
    EXPECT_EQ(*_loader->getItem(*record("notes.txt")).text(), "plain words");
}

TEST_F(LoaderTest, ARequestAtHigherPriorityRaisesTheWaitingFetchOfItsFile)
{
    // Nothing completes until the loop is pumped: the first five files occupy the five queues,
    // so every later file waits, the sixth and the eleventh in the first queue.
    std::vector<std::string> arrived;
    auto request = [&](const std::string& name, io::LoadPriority priority) {
        // The name is captured by value because the callback runs long after this call has
        // returned; the list is captured by reference because it outlives the pumping.
        _host.put("/assets/" + name, "bytes of " + name);
        _loader->load(
            *record(name), [&arrived, name](const AssetLoadEvent&) { arrived.push_back(name); }, {},
            io::LoadKind::Binary, priority);
    };
    for (int index = 1; index <= 10; ++index) {
        // The sixth file is the one that waits in the first queue, and it gets low priority so
        // that a normal request can overtake it.
        request("f" + std::to_string(index) + ".bin", index == 6 ? io::LoadPriority::Low : io::LoadPriority::Normal);
    }
    request("late.bin", io::LoadPriority::Low);
    // As a low request, late.bin stands behind f6.bin in the first queue. This second request
    // raises the waiting fetch to normal, which puts it ahead.
    request("late.bin", io::LoadPriority::Normal);
    ASSERT_TRUE(settle());

    // Gives the position of a name's first arrival. A name that had not arrived would give the
    // list's length, so the count below first proves that late.bin did.
    const auto at = [&](const std::string& name) { return std::ranges::find(arrived, name) - arrived.begin(); };
    EXPECT_EQ(std::ranges::count(arrived, "late.bin"), 2);
    EXPECT_LT(at("late.bin"), at("f6.bin"));
    // Both callers were called back, yet the file was requested from the host once.
    EXPECT_EQ(_host.hits("/assets/late.bin"), 1);
}

TEST_F(LoaderTest, QueueCompleteFiresOnceWhenTheLastBusyQueueFinishes)
{
    _host.put("/assets/quick.bin", "q");
    _host.put("/assets/other.bin", "o");
    // The delay keeps one queue busy after the other two have finished, so a signal sent for each
    // finished queue would show up as more than one.
    _host.put("/assets/slow.bin", "s", 300ms);
    int completes = 0;
    _loader->onQueueComplete.add([&] { ++completes; });
    int arrived = 0;
    for (const auto* name : {"slow.bin", "quick.bin", "other.bin"}) {
        _loader->load(*record(name), [&](const AssetLoadEvent&) { ++arrived; });
    }
    // True at once, before any pumping.
    EXPECT_TRUE(_loader->loading());
    ASSERT_TRUE(settle());
    EXPECT_EQ(arrived, 3);
    EXPECT_EQ(completes, 1);

    // The queues were reset: a later fetch runs and completes on its own.
    _host.put("/assets/later.bin", "l");
    _loader->load(*record("later.bin"));
    ASSERT_TRUE(settle());
    // The counter keeps running, so one more signal makes two.
    EXPECT_EQ(completes, 2);
}

TEST_F(LoaderTest, AFileOfTheApplicationDirectoryIsReadFromThereAndNotSaved)
{
    io::test::ScratchFolder app;
    io::Paths::setApp(app.path());
    io::test::spill(app / "shipped.xml", "<shipped/>");
    // The fake cache answers from this set and does not look at the disk, so the file must be both
    // written and listed.
    _cache->appFiles.insert("shipped.xml");
    AssetLoadEvent arrived;
    _loader->load(*record("shipped.xml"), [&](const AssetLoadEvent& event) { arrived = event; });
    // Content stays empty if the load fails, in which case the wait runs out and the assertion
    // fails.
    ASSERT_TRUE(runUntil([&] { return !arrived.content.empty(); }));

    EXPECT_EQ(arrived.address, "app:/shipped.xml");
    ASSERT_TRUE(arrived.content.xml());
    EXPECT_EQ(_host.totalHits(), 0);
    EXPECT_TRUE(_cache->saved.empty());
    // The file is kept in memory like a download, but it is not copied to local storage.
    EXPECT_TRUE(_cache->memory.contains("shipped.xml"));
}

TEST_F(LoaderTest, AStoredFileIsReadFromLocalStorageWithoutProgressOrFetch)
{
    // Only the stored map is filled, not memory, so the loader has to read it back.
    _cache->stored["kept.json"] = core::CacheContent::value(serial::Value(1));
    int progressCalls = 0;
    AssetLoadEvent arrived;
    _loader->load(
        *record("kept.json"), [&](const AssetLoadEvent& event) { arrived = event; }, [&](double) { ++progressCalls; });
    // A second party waiting meanwhile shares the read.
    auto item = create<AssetItemJson>(record("kept.json"));
    ASSERT_TRUE(runUntil([&] { return !arrived.content.empty() && item->hasContent(); }));

    EXPECT_TRUE(arrived.content.sameAs(_cache->stored["kept.json"]));
    EXPECT_TRUE(item->content().sameAs(arrived.content));
    EXPECT_EQ(progressCalls, 0);
    EXPECT_EQ(_cache->reads, 1);
    EXPECT_EQ(_host.totalHits(), 0);
}

TEST_F(LoaderTest, AnUnreadableStoredFileIsDownloadedInstead)
{
    _host.put("/assets/pic.png", pngBytes(1, 1, 0xffffffffU));
    _cache->stored["pic.png"] = core::CacheContent::text("damaged");
    // The id is stored, so the read is accepted, but it comes back with empty content. The loader
    // then has to turn to the network.
    _cache->unreadable.insert("pic.png");
    auto item = create<AssetItemBitmap>(record("pic.png"));
    ASSERT_TRUE(runUntil([&] { return item->hasContent(); }, 2s));

    ASSERT_TRUE(item->content().bitmap());
    // The placeholder is a bitmap too, so the check above would also pass for a failed download;
    // this one tells them apart.
    EXPECT_FALSE(item->content().sameAs(_placeholder));
    EXPECT_EQ(_host.hits("/assets/pic.png"), 1);
}

TEST_F(LoaderTest, OnlyNamesBeginningWithASchemeAreFetchedAsFullAddresses)
{
    // This relative name contains "http" after a folder, which must not make it a full address. It
    // is still looked up below the base address.
    _host.put("/assets/images/http_banner.png", pngBytes(1, 1, 0xff00ff00U));
    _host.put("/elsewhere/photo.png", pngBytes(1, 1, 0xff00ff00U));
    const std::string fullAddress = _host.url("/elsewhere/photo.png");
    auto relative = create<AssetItemBitmap>(record("images/http_banner.png"));
    auto full = create<AssetItemBitmap>(record(fullAddress));
    ASSERT_TRUE(settle());

    for (const auto& [item, path] :
        {std::pair{relative, "/assets/images/http_banner.png"}, std::pair{full, "/elsewhere/photo.png"}}) {
        EXPECT_EQ(_host.hits(path), 1) << path;
        ASSERT_TRUE(item->hasContent()) << path;
        EXPECT_FALSE(item->content().sameAs(_placeholder)) << path;
    }
    // Neither name becomes a path in local storage.
    ASSERT_EQ(_cache->saved.size(), 2U);
    for (const auto& id : _cache->saved) {
        EXPECT_TRUE(core::CacheFileName::isPlain(id)) << id;
    }
    // A name that is already plain is used unchanged as its own storage id.
    EXPECT_EQ(AssetLoader::storageId("0123456789abcdef0123456789abcdef.png"), "0123456789abcdef0123456789abcdef.png");
    // Different names must get different ids, or one picture would overwrite the other in storage.
    EXPECT_NE(AssetLoader::storageId(fullAddress), AssetLoader::storageId("images/http_banner.png"));
}

TEST_F(LoaderTest, AFailedPictureGetsThePlaceholderAndIsFetchedAgainNextTime)
{
    // Has to exist before the download fails, since it collects lines only while it lives.
    LogLines log;
    auto first = create<AssetItemBitmap>(record("missing.png"));
    auto data = create<AssetItemXml>(record("missing.xml"));
    std::string failure;
    // Connecting after construction is early enough, because the failure is delivered while the
    // loop is pumped.
    data->failed.add([&failure](const std::string& reason) { failure = reason; });
    ASSERT_TRUE(settle());

    EXPECT_TRUE(first->content().sameAs(_placeholder));
    EXPECT_FALSE(data->hasContent());
    EXPECT_NE(failure.find("404"), std::string::npos) << failure;
    EXPECT_TRUE(log.has("ERROR >> [missing.png] [HTTP 404"));
    // The placeholder is handed to the item but kept neither in memory nor in storage. That is why
    // the second item below causes a new request and the host counts 2.
    EXPECT_FALSE(_cache->memory.contains("missing.png"));
    EXPECT_TRUE(_cache->saved.empty());

    auto second = create<AssetItemBitmap>(record("missing.png"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(second->content().sameAs(_placeholder));
    EXPECT_EQ(_host.hits("/assets/missing.png"), 2);
}

TEST_F(LoaderTest, ADownloadThatDoesNotDecodeIsDroppedAndFetchedAgain)
{
    struct Case {
        std::string name;
        // True when a failure is answered with the placeholder, false when it is reported through
        // the failed signal. The expectations below are compared with this flag.
        bool picture;
    };
    for (const auto& [name, picture] :
        {Case{"broken.png", true}, Case{"broken.xml", false}, Case{"broken.json", false}}) {
        LogLines log;
        // The host answers normally here, so it is the decoding that fails and not the download.
        _host.put("/assets/" + name, "<this is { not what it claims");
        // The lambda is used twice per file, for the first attempt and for the repeat, and picks
        // the item type by the file's extension.
        const auto makeItem = [&, name = name]() -> std::shared_ptr<AbstractAssetItem> {
            if (name.ends_with(".png")) {
                return create<AssetItemBitmap>(record(name));
            }
            if (name.ends_with(".xml")) {
                return create<AssetItemXml>(record(name));
            }
            return create<AssetItemJson>(record(name));
        };
        auto item = makeItem();
        std::string failure;
        item->failed.add([&failure](const std::string& reason) { failure = reason; });
        ASSERT_TRUE(settle()) << name;

        EXPECT_EQ(item->hasContent(), picture) << name;
        // A picture is answered with the placeholder; any other file tells its holder it failed.
        EXPECT_EQ(failure.empty(), picture) << name;
        EXPECT_EQ(item->content().sameAs(_placeholder), picture) << name;
        EXPECT_FALSE(_cache->memory.contains(name)) << name;
        // The count is used as a yes or no: zero means the name was not saved.
        EXPECT_FALSE(std::ranges::count(_cache->saved, name)) << name;
        // The loader also asks the cache to delete the file, so that damaged bytes cannot be read
        // back later.
        EXPECT_TRUE(std::ranges::count(_cache->deleted, name)) << name;
        EXPECT_TRUE(log.has("could not decode [" + name + "]")) << name;

        auto again = makeItem();
        ASSERT_TRUE(settle()) << name;
        // One request for each attempt: the bad result was not remembered.
        EXPECT_EQ(_host.hits("/assets/" + name), 2) << name;
    }
}

/// Built-in pictures by embed name; each make() is a new picture.
class Embeds : public IEmbeddedAssets {
public:
    // The embed name is the asset name in capitals, with the slash and the dot turned into
    // underscores: "ui/logo.png" becomes "UI_LOGO_PNG".
    bool has(const std::string& embedName) const override { return embedName == "UI_LOGO_PNG"; }
    core::CacheContent make(const std::string& embedName) const override
    {
        // Counts every call, including one for an unknown name, which gets empty content. The
        // counter is mutable because make() is const.
        ++made;
        return has(embedName) ? core::CacheContent::picture(std::make_shared<display::Bitmap>(1, 1))
                              : core::CacheContent();
    }
    mutable int made = 0;
};

TEST_F(LoaderTest, AnEmbeddedPictureIsMadeOnceAndWhatIsNowhereIsNotFound)
{
    auto embeds = std::make_shared<Embeds>();
    AssetLoader::setEmbeds(embeds);
    auto item = create<AssetItemBitmap>(record("ui/logo.png"));
    // Nothing has been pumped: an embedded picture is there as soon as the item is constructed.
    ASSERT_TRUE(item->hasContent());
    EXPECT_TRUE(_loader->getItem(*record("ui/logo.png")).sameAs(item->content()));
    // getItem returned the picture made for the item; a second make() would have given a different
    // one.
    EXPECT_EQ(embeds->made, 1);

    LogLines log;
    EXPECT_FALSE(_loader->hasItem(*record("ui/nothing.png")));
    EXPECT_TRUE(_loader->getItem(*record("ui/nothing.png")).empty());
    EXPECT_TRUE(log.has("AssetLoader did not find [UI_NOTHING_PNG : ui/nothing.png]"));
    EXPECT_EQ(_host.totalHits(), 0);
    AssetLoader::setEmbeds(nullptr);
}

TEST_F(LoaderTest, ASecondLoaderIsRefusedWhileTheFirstLives)
{
    EXPECT_EQ(AssetLoader::instance(), _loader.get());
    try {
        // The constructor itself throws while another loader is registered.
        create<AssetLoader>();
        FAIL() << "a second loader was made";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Asset Loader should be a singleton");
    }
    _loader->dispose();
    EXPECT_EQ(AssetLoader::instance(), nullptr);
    // Disposing clears the registration, so a new loader can be made. It goes back into the
    // fixture's member, which TearDown disposes.
    _loader = create<AssetLoader>();
    EXPECT_EQ(AssetLoader::instance(), _loader.get());
}

} // namespace
} // namespace quor::common::test
