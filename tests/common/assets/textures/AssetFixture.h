#pragma once

#include "common/assets/AssetManager.h"
#include "common/assets/defs/AssetDef.h"
#include "common/assets/defs/ConfigDef.h"
#include "common/assets/loader/AssetLoader.h"
#include "core/logging/Log.h"
#include "core/platform/AbstractPlatform.h"
#include "core/platform/IAssetCache.h"
#include "core/platform/IPlatform.h"
#include "engine/serial/Xml.h"
#include "support/GlContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quor::common::test {

/// An asset cache in memory whose local storage holds the files a test names as pending: the
/// loader's read of one of them completes when the test says it arrives.
class PendingCache : public core::IAssetCache {
public:
    std::unordered_map<std::string, core::CacheContent>& cache() override { return memory; }
    void removeFromCache(const std::string& id, const std::string&) override { memory.erase(id); }
    bool loadFromLocalStorage(const std::string& id, LoadComplete onLoadComplete) override
    {
        if (!pending.contains(id)) {
            return false;
        }
        ++reads[id];
        waiting[id] = std::move(onLoadComplete);
        return true;
    }
    bool deleteFromLocalStorage(const std::string&) override { return false; }
    bool saveToLocalStorage(const std::string&, const core::CacheContent&) override { return false; }
    bool isFileInApplicationDirectory(const std::string&) override { return false; }

    std::unordered_map<std::string, core::CacheContent> memory;
    std::set<std::string> pending;
    std::map<std::string, LoadComplete> waiting;
    std::map<std::string, int> reads;
};

/// A configuration of the test's own, a GL context, an asset cache whose files are either in
/// memory or arrive when the test says, and the log lines written meanwhile.
class AssetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!quor::testing::GlContext::get()) {
            GTEST_FAIL() << "no GL context: " << quor::testing::GlContext::error();
        }
        core::Platform::install(std::make_shared<core::AbstractPlatform>(cache, nullptr, nullptr));
        core::Log::addTarget([this](const std::string& line) { lines.push_back(line); });
    }

    void TearDown() override
    {
        core::Log::removeTarget();
        core::Platform::install(nullptr);
    }

    /// Installs a configuration of the given lists, as its file would hold them.
    static void configure(const std::string& lists)
    {
        const auto document = serial::XmlDocument::parse("<config>" + lists + "</config>");
        AssetManager::setConfig(std::make_shared<ConfigDef>(document.root()));
        AssetManager::assetLoader();
    }

    static std::string resolved(const std::string& assetId)
    {
        return AssetLoader::resolvedName(*AssetManager::assetRecord(assetId));
    }

    void inMemory(const std::string& assetId, const core::CacheContent& content)
    {
        cache->memory[resolved(assetId)] = content;
    }

    /// The file is read from local storage once the test calls arrive().
    void later(const std::string& assetId) { cache->pending.insert(AssetLoader::storageId(resolved(assetId))); }

    void arrive(const std::string& assetId, const core::CacheContent& content)
    {
        const auto name = resolved(assetId);
        const auto id = AssetLoader::storageId(name);
        ASSERT_TRUE(cache->waiting.contains(id)) << assetId << " was never asked for";
        cache->memory[name] = content;
        auto complete = cache->waiting[id];
        cache->waiting.erase(id);
        complete(id, content);
    }

    bool logged(const std::string& part) const
    {
        return std::any_of(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    int count(const std::string& part) const
    {
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
    }

    static core::CacheContent xml(const std::string& text)
    {
        return core::CacheContent::xml(std::make_shared<const serial::XmlDocument>(serial::XmlDocument::parse(text)));
    }

    std::shared_ptr<PendingCache> cache = std::make_shared<PendingCache>();
    std::vector<std::string> lines;
};

} // namespace quor::common::test
