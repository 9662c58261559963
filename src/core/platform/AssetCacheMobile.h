#pragma once

#include "core/platform/CacheFileCodec.h"
#include "core/platform/IAssetCache.h"
#include "engine/runtime/Object.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace quor::io {
struct FileRead;
}

namespace quor::core {

/// The asset cache of the phone build. Local storage is one cache file per id, directly in the
/// profile's cache folder, and works on Android and iOS only; elsewhere every storage operation
/// answers false, while the memory cache works everywhere.
/// Which files earlier runs left is learnt from two listings made at creation, the application
/// directory's and then the cache folder's: until both have completed only files saved in this
/// run are known, and a cache file named like a shipped file is never read. Reads run at most
/// RUNNING_MAX at once, in request order; the operations on one id reach the disk in the order
/// they were asked. Callbacks run on the game thread, between frames, and never inside the call.
/// Make it with quor::create.
class AssetCacheMobile final : public IAssetCache, public quor::Object {
public:
    static constexpr int RUNNING_MAX = 5;

    std::unordered_map<std::string, CacheContent>& cache() override { return _cache; }
    /// The entry is dropped; whoever still holds the picture keeps its pixels alive.
    void removeFromCache(const std::string& id, const std::string& idMd5 = {}) override;
    /// A file that cannot be read or restored is removed, and the callback gets empty content.
    bool loadFromLocalStorage(const std::string& id, LoadComplete onLoadComplete = {}) override;
    bool deleteFromLocalStorage(const std::string& id) override;
    /// The file is encoded before the call returns and replaced atomically in the background; a
    /// failure of the write is logged, not reported.
    bool saveToLocalStorage(const std::string& id, const CacheContent& content) override;
    bool isFileInApplicationDirectory(const std::string& id) override;

    /// True once both directory listings have completed.
    bool isReady() const { return _ready; }

protected:
    void onCreate() override;

private:
    struct Read {
        std::string id;
        LoadComplete callback;
        std::string fileName;
    };

    static bool storageWorks();

    void listApplicationDirectory();
    void listCacheDirectory();
    void startReads();
    void readFinished(const Read& read, std::uint64_t changesAtStart, const io::FileRead& result);
    /// Forgets and removes a bad file, unless it was saved or deleted since the read began.
    void discard(const std::string& fileName, std::uint64_t changesAtStart);
    std::uint64_t changesOf(const std::string& fileName) const;
    void noteChange(const std::string& fileName);

    std::unordered_map<std::string, CacheContent> _cache;
    std::filesystem::path _cacheFolder;
    std::filesystem::path _applicationFolder;
    std::optional<std::unordered_set<std::string>> _applicationFiles;
    std::unordered_set<std::string> _known;
    /// Saves and deletes asked in this run, by file name.
    std::unordered_map<std::string, std::uint64_t> _changes;
    std::deque<Read> _queue;
    int _running = 0;
    bool _ready = false;
    CacheFileCodec _codec;
};

} // namespace quor::core
