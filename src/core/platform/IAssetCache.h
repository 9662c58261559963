#pragma once

#include "core/platform/CacheContent.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace quor::core {

/// The memory cache of loaded files and the local storage of downloaded files and saved records.
/// Local storage keeps one file per id in the profile's cache folder.
class IAssetCache {
public:
    /// Called with the id and what now sits in the memory cache under it; empty content when the
    /// file could not be read or decoded (the caller then fetches the file elsewhere).
    using LoadComplete = std::function<void(const std::string& id, const CacheContent& content)>;

    virtual ~IAssetCache() = default;

    /// The memory cache: callers read and write entries directly.
    virtual std::unordered_map<std::string, CacheContent>& cache() = 0;
    /// Drops the entry of id, or else of idMd5 when it is given and differs, releasing a picture's
    /// pixels.
    virtual void removeFromCache(const std::string& id, const std::string& idMd5 = {}) = 0;
    /// True when a file of id is known in local storage; it is then read in the background, put
    /// into the memory cache and handed to onLoadComplete.
    virtual bool loadFromLocalStorage(const std::string& id, LoadComplete onLoadComplete = {}) = 0;
    virtual bool deleteFromLocalStorage(const std::string& id) = 0;
    /// Writes content as the file of id; false for a sound or a movie.
    virtual bool saveToLocalStorage(const std::string& id, const CacheContent& content) = 0;
    virtual bool isFileInApplicationDirectory(const std::string& id) = 0;
};

} // namespace quor::core
