/*
 * Checks asset items at two edges: texture bytes that lack the expected signature, and an item
 * disposed while its file is still being fetched. Content is either put straight into the fake
 * cache's memory, where an item finds it during construction, or served by the local host and
 * awaited with settle().
 */
#include "common/assets/loader/AssetItems.h"
#include "LoaderFixture.h"
#include "engine/runtime/Uncaught.h"

#include <stdexcept>

namespace quor::common::test {
namespace {

core::CacheContent bytesOf(const std::string& text)
{
    return core::CacheContent::bytes(core::Bytes(text.begin(), text.end()));
}

TEST_F(LoaderTest, ACompressedTextureMustBeginWithItsSignature)
{
    const auto good = record("good.atf");
    const auto bad = record("bad.atf");
    // Memory is keyed by the resolved name, not the record's id; "far.atf" below, for example, is
    // fetched and kept as "far_g.atf".
    _cache->memory[AssetLoader::resolvedName(*good)] = bytesOf("ATF\x02 texture");
    _cache->memory[AssetLoader::resolvedName(*bad)] = bytesOf("PNG texture");

    auto item = create<AssetItemAtf>(good);
    ASSERT_TRUE(item->hasContent());
    EXPECT_TRUE(item->content().sameAs(_cache->memory[AssetLoader::resolvedName(*good)]));
    try {
        create<AssetItemAtf>(bad);
        FAIL() << "bytes without the signature were accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Invalid ATF data");
    }

    // A download is refused the same way, reported as uncaught; the bytes stay where they are.
    _host.put("/assets/far_g.atf", "XYZ");
    // The count is a running total, so the test compares it with its value before the download.
    const int reported = Uncaught::count();
    auto far = create<AssetItemAtf>(record("far.atf"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(far->hasContent());
    EXPECT_EQ(Uncaught::count(), reported + 1);
    EXPECT_TRUE(_cache->memory.contains("far_g.atf"));
}

TEST_F(LoaderTest, ADisposedItemIsInertWhileTheFetchGoesOn)
{
    _host.put("/assets/song.json", "[1, 2]");
    auto gone = create<AssetItemJson>(record("song.json"));
    bool goneCalled = false;
    gone->getContent([&](const core::CacheContent&) { goneCalled = true; });
    auto kept = create<AssetItemJson>(record("song.json"));
    // Disposed before the loop is pumped, so its callback is still pending. The fetch must
    // survive, because the second item waits for the same file.
    gone->dispose();
    ASSERT_TRUE(settle());

    EXPECT_FALSE(goneCalled);
    EXPECT_FALSE(gone->hasContent());
    ASSERT_TRUE(kept->content().value());
    EXPECT_TRUE(kept->content().sameAs(_cache->memory.at("song.json")));
}

} // namespace
} // namespace quor::common::test
