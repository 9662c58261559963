#pragma once

#include "solitaire/commands/live/LiveServerTest.h"

#include "core/platform/AbstractPlatform.h"
#include "core/platform/IAssetCache.h"

#include <map>
#include <memory>
#include <string>

namespace quor::solitaire::test {

/// Local storage that counts the records saved under each id.
class CountingAssetCache : public core::IAssetCache {
public:
    std::unordered_map<std::string, core::CacheContent>& cache() override { return _cache; }
    void removeFromCache(const std::string& /*id*/, const std::string& /*idMd5*/) override { }
    bool loadFromLocalStorage(const std::string& /*id*/, LoadComplete /*onLoadComplete*/) override { return false; }
    bool deleteFromLocalStorage(const std::string& /*id*/) override { return false; }
    bool saveToLocalStorage(const std::string& id, const core::CacheContent& /*content*/) override
    {
        ++saves[id];
        return true;
    }
    bool isFileInApplicationDirectory(const std::string& /*id*/) override { return false; }

    std::map<std::string, int> saves;

private:
    std::unordered_map<std::string, core::CacheContent> _cache;
};

/// The live server with a counting local storage, and shortcuts to the player's wallet on both
/// sides.
class PlayerDataFixture : public LiveServerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs the command that start makes until its completion; false when it never came.
    bool completes(const std::function<void(std::function<void()>)>& start);
    /// Signs the account in and loads its data, as the sign-in screen does.
    void signInWithData(const LiveAccount& account);

    /// The wallet the server holds, decoded; null when it holds none.
    nlohmann::json serverWallet(const LiveAccount& account);
    void setServerWallet(const LiveAccount& account, std::int32_t coins);
    std::int32_t coins() const;
    std::int32_t baselineCoins() const;

    std::shared_ptr<CountingAssetCache> storage = std::make_shared<CountingAssetCache>();
};

} // namespace quor::solitaire::test
