/*
 * Supplies the surroundings of the loader tests: an asset cache held in memory, a local HTTP host,
 * a log recorder, and a fixture that joins them to a fresh loader. The loader finds a file in the
 * cache or requests it from the host, and completions reach the test as it pumps the main queue.
 * Requests are served on the server's threads, so the host guards its maps with a lock; the cache
 * has none. The platform, the loader registration, the embeds and the placeholder are global, so
 * the fixture sets them before each test.
 */
#pragma once

#include "common/assets/defs/AssetDef.h"
#include "common/assets/loader/AssetLoader.h"
#include "core/logging/Log.h"
#include "core/platform/AbstractPlatform.h"
#include "core/platform/IAssetCache.h"
#include "core/platform/IPlatform.h"
#include "engine/display/Bitmap.h"
#include "engine/io/IoTestSupport.h"
#include "engine/io/LocalServer.h"
#include "engine/runtime/MainQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace quor::common::test {

using namespace std::chrono_literals;

/// An asset cache that keeps "local storage" in memory and reads it back between frames, as the
/// phone's does. Ids listed in unreadable read back as empty content.
class FakeCache : public core::IAssetCache, public std::enable_shared_from_this<FakeCache> {
public:
    std::unordered_map<std::string, core::CacheContent>& cache() override { return memory; }
    void removeFromCache(const std::string& id, const std::string&) override { memory.erase(id); }
    bool loadFromLocalStorage(const std::string& id, LoadComplete onLoadComplete) override
    {
        if (!stored.contains(id)) {
            // False means that no read was started and the callback will not be called, so the
            // caller has to look elsewhere.
            return false;
        }
        ++reads;
        // Answering later, not inside the call, lets other requests join the pending read. The
        // weak pointer keeps a queued read from using a cache that is already gone; its callback
        // is then dropped.
        MainQueue::later([weak = weak_from_this(), id, onLoadComplete] {
            if (auto self = weak.lock()) {
                // An id deleted since the request also reads back as empty content.
                const auto content = self->unreadable.contains(id) ? core::CacheContent() : self->stored[id];
                if (content) {
                    // Memory is filled before the callback runs, so the callback already finds the
                    // content there. Empty content is not put into memory, but it is still
                    // reported.
                    self->memory[id] = content;
                }
                if (onLoadComplete) {
                    onLoadComplete(id, content);
                }
            }
        });
        return true;
    }
    bool deleteFromLocalStorage(const std::string& id) override
    {
        // Notes the request even if nothing was stored under the id; the return value tells
        // whether something was removed.
        deleted.push_back(id);
        return stored.erase(id) > 0;
    }
    bool saveToLocalStorage(const std::string& id, const core::CacheContent& content) override
    {
        // Keeps every save in order, repeats included, so a test can tell one save from two.
        saved.push_back(id);
        stored[id] = content;
        return true;
    }
    bool isFileInApplicationDirectory(const std::string& id) override { return appFiles.contains(id); }

    std::unordered_map<std::string, core::CacheContent> memory;
    std::map<std::string, core::CacheContent> stored;
    std::set<std::string> unreadable;
    std::set<std::string> appFiles;
    std::vector<std::string> saved;
    std::vector<std::string> deleted;
    int reads = 0;
};

/// A platform object over the test's own asset cache.
inline std::shared_ptr<core::IPlatform> platformOver(std::shared_ptr<core::IAssetCache> cache)
{
    return std::make_shared<core::AbstractPlatform>(std::move(cache), nullptr, nullptr);
}

/// The assets host: serves the files it is given under /assets/ and /elsewhere/, each after its
/// delay, and counts the requests for every path. A path it has no file for answers 404.
class AssetHost {
public:
    static constexpr int kNotFound = 404;

    AssetHost() : _server(std::make_unique<httplib::Server>())
    {
        auto serve = [this](const httplib::Request& request, httplib::Response& response) {
            std::chrono::milliseconds delay{};
            std::string body;
            bool found = false;
            {
                // The lock covers only the counting and the copying of the file. The delay is
                // slept outside it, so a slow file holds up neither other requests nor a test that
                // reads the counts.
                std::lock_guard guard(_lock);
                // Counted before the lookup and the delay, so a path answered with 404 counts as
                // well.
                ++_hits[request.path];
                if (const auto file = _files.find(request.path); file != _files.end()) {
                    found = true;
                    body = file->second.body;
                    delay = file->second.delay;
                }
            }
            std::this_thread::sleep_for(delay);
            if (!found) {
                response.status = kNotFound;
                return;
            }
            response.set_content(body, "application/octet-stream");
        };
        _server.routes().Get(R"(/assets/.*)", serve);
        _server.routes().Get(R"(/elsewhere/.*)", serve);
        // Started only after both routes are in place.
        _server.start();
    }

    void put(const std::string& path, std::string body, std::chrono::milliseconds delay = {})
    {
        std::lock_guard guard(_lock);
        // A second put for the same path replaces both the content and the delay.
        _files[path] = File{std::move(body), delay};
    }
    int hits(const std::string& path)
    {
        std::lock_guard guard(_lock);
        // A path that was not requested gives 0; the entry this adds to the map does not change
        // the total.
        return _hits[path];
    }
    int totalHits()
    {
        std::lock_guard guard(_lock);
        int total = 0;
        for (const auto& [path, count] : _hits) {
            total += count;
        }
        return total;
    }
    std::string url(const std::string& path) const { return _server.url("http", path); }

private:
    struct File {
        std::string body;
        std::chrono::milliseconds delay{};
    };

    io::test::LocalServer _server;
    std::mutex _lock;
    std::map<std::string, File> _files;
    std::map<std::string, int> _hits;
};

/// Every log line while it lives.
class LogLines {
public:
    LogLines()
    {
        // The target holds this object's address. Hence the class cannot be copied, and its
        // destructor removes the target.
        core::Log::addTarget([this](const std::string& line) { _lines.push_back(line); });
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    ~LogLines() { core::Log::removeTarget(); }

    bool has(const std::string& part) const
    {
        return std::ranges::any_of(_lines, [&](const auto& line) { return line.find(part) != std::string::npos; });
    }

private:
    std::vector<std::string> _lines;
};

inline std::string pngBytes(int width, int height, std::uint32_t rgba)
{
    io::test::ScratchFolder folder;
    const auto file = folder / "picture.png";
    // savePng gives a value that tests false on success, hence the inverted check.
    EXPECT_FALSE(display::Bitmap(width, height, rgba).savePng(file.string()));
    // The file is read while the scratch folder still exists; the folder object goes away at the
    // end of this function.
    return io::test::slurp(file);
}

/// A loader over a fake cache, fetching from a real local assets host.
class LoaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Sounds decode without a device; the dummy driver keeps the system's audio out of the logs.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The platform and the loader's static settings are in place before the loader is created,
        // so it does not start with those of an earlier test.
        core::Platform::install(platformOver(_cache));
        AssetLoader::setEmbeds(nullptr);
        AssetLoader::setFileNotFoundBitmap(_placeholder);
        _loader = create<AssetLoader>();
        _loader->baseUrl = _host.url("/assets/");
    }
    void TearDown() override
    {
        // A loader that stayed registered would make the next test's create throw.
        _loader->dispose();
        AssetLoader::setFileNotFoundBitmap({});
        core::Platform::install(nullptr);
    }

    static std::shared_ptr<AssetDef> record(const std::string& id) { return std::make_shared<AssetDef>(id); }
    // Returns false when the time runs out, so callers wrap it in an assertion.
    static bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds most = 5s)
    {
        return io::test::runUntil(done, most);
    }
    /// Pumps until every queue has finished.
    bool settle()
    {
        // Both conditions are needed: a local storage read, for instance, completes through the
        // main queue, so idle download queues alone do not mean that all callbacks have run.
        return runUntil([this] { return !_loader->loading() && !MainQueue::pending(); });
    }

    AssetHost _host;
    std::shared_ptr<FakeCache> _cache = std::make_shared<FakeCache>();
    // One shared object, which lets tests recognise a failed picture with sameAs instead of
    // comparing pixels.
    core::CacheContent _placeholder
        = core::CacheContent::picture(std::make_shared<display::Bitmap>(2, 2, 0xffffffffU), false);
    std::shared_ptr<AssetLoader> _loader;
};

} // namespace quor::common::test
