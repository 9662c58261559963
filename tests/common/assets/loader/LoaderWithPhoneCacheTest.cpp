/*
 * Runs the loader over the real mobile platform and cache to check that pictures downloaded in one
 * launch are read from disk in the next. Each launch() replaces the loader, platform and cache,
 * while the folders and the host stay, so only the files carry anything over. File work runs in
 * the background, so the test waits for it and drains the main queue before it looks at the folder
 * or launches again.
 */
#include "LoaderFixture.h"
#include "common/assets/loader/AssetItems.h"
#include "core/platform/AssetCacheMobile.h"
#include "core/platform/MobilePlatform.h"
#include "core/utils/DeviceUtil.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

#include <filesystem>

namespace quor::common::test {
namespace {

/// The phone's own platform object and cache, over scratch folders, with the same assets host.
class LoaderWithPhoneCache : public testing::Test {
protected:
    void SetUp() override
    {
        core::DeviceUtil::start(core::DeviceUtil::ANDROID);
        io::Paths::setApp(_app.path());
        io::Paths::setCache(_cacheFolder.path());
        _host.put("/assets/pic.png", pngBytes(2, 3, 0xff402010U));
        _host.put("/assets/http/banner.png", pngBytes(1, 1, 0xff0000ffU));
    }
    void TearDown() override
    {
        // Running file work is finished first and the main queue emptied next, while the platform
        // is still installed.
        io::Files::waitIdle();
        MainQueue::drain();
        core::Platform::install(nullptr);
    }

    /// A new launch of the game: a fresh platform and cache over the same folders, and a loader.
    std::shared_ptr<AssetLoader> launch()
    {
        if (_loader) {
            // The old loader must give up its registration, or creating the next one would throw.
            _loader->dispose();
        }
        auto platform = std::make_shared<core::MobilePlatform>();
        core::Platform::install(platform);
        auto cache = std::dynamic_pointer_cast<core::AssetCacheMobile>(platform->assetCache());
        EXPECT_TRUE(cache);
        // The cache becomes ready only while the loop is pumped. If the cast above failed, the
        // null check lets the wait run out instead of crashing.
        EXPECT_TRUE(io::test::runUntil([&] { return cache && cache->isReady(); }));
        _loader = create<AssetLoader>();
        _loader->baseUrl = _host.url("/assets/");
        return _loader;
    }

    io::test::ScratchFolder _app;
    io::test::ScratchFolder _cacheFolder;
    AssetHost _host;
    std::shared_ptr<AssetLoader> _loader;
};

TEST_F(LoaderWithPhoneCache, ThePicturesOfOneRunAreReadFromStorageInTheNext)
{
    launch();
    auto first = create<AssetItemBitmap>(std::make_shared<AssetDef>("pic.png"));
    auto banner = create<AssetItemBitmap>(std::make_shared<AssetDef>("http/banner.png"));
    ASSERT_TRUE(io::test::runUntil([&] { return first->hasContent() && banner->hasContent(); }));
    io::Files::waitIdle();
    MainQueue::drain();
    EXPECT_TRUE(std::filesystem::exists(_cacheFolder / "pic.png"));
    // The name contains a folder, so the file is looked for under its storage id and not under
    // "http/banner.png".
    EXPECT_TRUE(std::filesystem::exists(_cacheFolder / AssetLoader::storageId("http/banner.png")));

    launch();
    // The new cache starts without the first launch's objects, so this picture has to come from
    // the file or from the host.
    auto again = create<AssetItemBitmap>(std::make_shared<AssetDef>("pic.png"));
    auto bannerAgain = create<AssetItemBitmap>(std::make_shared<AssetDef>("http/banner.png"));
    ASSERT_TRUE(io::test::runUntil([&] { return again->hasContent() && bannerAgain->hasContent(); }));
    ASSERT_TRUE(again->content().bitmap());
    EXPECT_EQ(again->content().bitmap()->height(), 3);
    // Pixel (1, 2) is the last one of the 2 by 3 picture, so the comparison reaches the end of the
    // data.
    EXPECT_EQ(again->content().bitmap()->pixel(1, 2), first->content().bitmap()->pixel(1, 2));
    ASSERT_TRUE(bannerAgain->content().bitmap());
    // Still the single request of the first launch: the second one read both pictures from
    // storage.
    EXPECT_EQ(_host.hits("/assets/pic.png"), 1);
    EXPECT_EQ(_host.hits("/assets/http/banner.png"), 1);
    // The fixture's TearDown does not dispose the loader, so the test does it here.
    _loader->dispose();
}

} // namespace
} // namespace quor::common::test
