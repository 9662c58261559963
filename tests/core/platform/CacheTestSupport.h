#pragma once

#include "core/platform/AssetCacheMobile.h"
#include "core/platform/CacheRecords.h"
#include "core/utils/DeviceUtil.h"
#include "engine/io/Files.h"
#include "engine/io/IoTestSupport.h"
#include "engine/io/Paths.h"
#include "engine/runtime/MainQueue.h"
#include "engine/serial/Amf3.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace quor::core::test {

/// Runs the game thread's share of file work until nothing is out or waiting.
inline void settle()
{
    constexpr int mostRounds = 100;
    for (int round = 0; round < mostRounds && (MainQueue::outside() > 0 || MainQueue::pending()); ++round) {
        io::Files::waitIdle();
        MainQueue::drain();
    }
}

/// What a cache's load callbacks were given, by id, in the order they came.
struct Loads {
    std::vector<std::string> order;
    std::map<std::string, CacheContent> contents;

    IAssetCache::LoadComplete callback()
    {
        return [this](const std::string& id, const CacheContent& content) {
            order.push_back(id);
            contents[id] = content;
        };
    }
};

/// A wallet-like record of the tests' own, registered with local storage.
class TestPurse final : public CacheRecord, public serial::Reflected {
public:
    static constexpr const char* NAME = "quorvane.test::TestPurse";

    std::int32_t coins = 0;
    std::string owner;
    std::shared_ptr<serial::Array> gems;

    std::string qualifiedClassName() const override { return NAME; }
    serial::Value toValue() const override { return fieldTable().toValue(*this); }

    QUOR_FIELDS(TestPurse, (), (coins, owner, gems))
};

/// A phone with an application directory and a profile cache folder of its own, both empty.
/// Each cache() is a new run of the game over the same folders.
class CacheFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        DeviceUtil::start(DeviceUtil::ANDROID);
        std::filesystem::create_directories(appFolder());
        std::filesystem::create_directories(cacheFolder());
        io::Paths::setApp(appFolder());
        io::Paths::setCache(cacheFolder());
        CacheRecords::add<TestPurse>(TestPurse::NAME);
    }

    void TearDown() override
    {
        settle();
        DeviceUtil::start(DeviceUtil::ANDROID);
    }

    std::filesystem::path appFolder() const { return _root / "app"; }
    std::filesystem::path cacheFolder() const { return _root / "cache"; }
    const std::filesystem::path& root() const { return _root.path(); }

    /// A new run whose directory listings have not completed yet.
    static std::shared_ptr<AssetCacheMobile> freshCache() { return quor::create<AssetCacheMobile>(); }

    /// A new run, once both listings have completed.
    static std::shared_ptr<AssetCacheMobile> readyCache()
    {
        auto cache = freshCache();
        settle();
        EXPECT_TRUE(cache->isReady());
        return cache;
    }

    /// Saves in a run of its own, as an earlier launch of the game would have.
    static void saveInEarlierRun(const std::string& id, const CacheContent& content)
    {
        auto cache = freshCache();
        ASSERT_TRUE(cache->saveToLocalStorage(id, content));
        settle();
    }

    /// Loads in the given run and waits for the callback.
    static CacheContent loadNow(AssetCacheMobile& cache, const std::string& id)
    {
        Loads loads;
        EXPECT_TRUE(cache.loadFromLocalStorage(id, loads.callback())) << id;
        settle();
        EXPECT_EQ(loads.order.size(), 1u) << id;
        return loads.contents[id];
    }

    /// The one value a cache file holds.
    serial::Value decodeFile(const std::string& name) const
    {
        const auto bytes = io::test::slurp(cacheFolder() / name);
        return serial::Amf3::decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    }

private:
    io::test::ScratchFolder _root;
};

} // namespace quor::core::test
