/*
 * Checks the platform objects that bundle cache, flags, social network and loader settings, along
 * with the process-wide constants. Tests that create a platform or a cache use the cache fixture,
 * so the directory listings run over scratch folders.
 */
#include "CacheTestSupport.h"
#include "core/platform/AbstractPlatform.h"
#include "core/platform/MobilePlatform.h"
#include "core/platform/PlatformConstants.h"
#include "core/platform/PlatformFlagsMobile.h"

namespace quor::core {
namespace {

/// The platforms' caches list folders of a scratch profile, not the user's.
using PlatformObject = test::CacheFixture;

TEST(PlatformFlags, AreSetOnlyWhenEveryTestedBitIs)
{
    struct Case {
        std::uint32_t test;
        bool bare;
        bool mobile;
    };
    // Testing no bits succeeds on both. 3 contains the bit 2, which neither has set, so it fails
    // as a whole; a partial match is not enough.
    const Case cases[] = {
        {0, true, true},
        {PlatformFlags::ALLOW_LOGOUT, false, true},
        {3, false, false},
        {2, false, false},
    };
    const PlatformFlags bare;
    const PlatformFlagsMobile mobile;
    for (const auto& c : cases) {
        EXPECT_EQ(bare.isSet(c.test), c.bare) << c.test;
        EXPECT_EQ(mobile.isSet(c.test), c.mobile) << c.test;
    }
}

TEST_F(PlatformObject, ABarePlatformHandsBackWhatItWasGivenAndNoLoaderSettings)
{
    auto cache = quor::create<AssetCacheMobile>();
    auto flags = std::make_shared<PlatformFlags>();
    const AbstractPlatform platform(cache, nullptr, flags);
    EXPECT_EQ(platform.assetCache(), cache);
    EXPECT_EQ(platform.flags(), flags);
    EXPECT_EQ(platform.socialNetwork(), nullptr);
    EXPECT_EQ(platform.loaderContext(), nullptr);
    // Lets the listings started by the new cache complete while that cache is still alive.
    test::settle();
}

TEST_F(PlatformObject, ThePhonePlatformStoresFilesAllowsLogoutAndSharesMovieClipsWithoutScripts)
{
    const MobilePlatform platform;
    ASSERT_TRUE(std::dynamic_pointer_cast<AssetCacheMobile>(platform.assetCache()));
    EXPECT_TRUE(platform.flags()->isSet(PlatformFlags::ALLOW_LOGOUT));
    EXPECT_EQ(platform.socialNetwork(), nullptr);
    ASSERT_NE(platform.loaderContext(), nullptr);
    EXPECT_TRUE(platform.loaderContext()->sharedSymbols);
    EXPECT_FALSE(platform.loaderContext()->runScripts);
    test::settle();
}

TEST_F(PlatformObject, TheInstalledPlatformIsTheOneEveryRoomReads)
{
    EXPECT_EQ(Platform::current(), nullptr);
    auto platform = std::make_shared<MobilePlatform>();
    Platform::install(platform);
    EXPECT_EQ(Platform::current(), platform);
    // The installed platform outlives the test, so it is taken out again. The check at the top of
    // this test depends on none being installed.
    Platform::install(nullptr);
    test::settle();
}

TEST(PlatformConstants, HaveNoBuiltInSecretsAndAskPermissionsInOrder)
{
    EXPECT_EQ(PlatformConstants::appId(), "");
    EXPECT_EQ(PlatformConstants::appSecret(), "");
    PlatformConstants::setAppId("1234");
    EXPECT_EQ(PlatformConstants::appId(), "1234");
    PlatformConstants::setAppId("");
    // Vectors compare element by element, so the order of the permissions is checked as well as
    // their names.
    EXPECT_EQ(PlatformConstants::FACEBOOK_REQUIREMENTS(),
        (std::vector<std::string>{"basic_info", "user_location", "publish_actions", "read_requests",
            "user_games_activity", "friends_games_activity"}));
}

} // namespace
} // namespace quor::core
