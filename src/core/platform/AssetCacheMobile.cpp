/*
 * Keeps decoded content in memory and one encoded file per id on disk, using background file
 * operations. Two listings at creation fill the set of known names; a load consults that set,
 * waits in a queue and ends in the decoder, while saves and deletes update the set at once. A
 * change count per file name tells the cache listing and failed reads that a later save or delete
 * has overtaken them.
 */
#include "core/platform/AssetCacheMobile.h"

#include "core/logging/Log.h"
#include "core/platform/CacheFileName.h"
#include "core/utils/DeviceUtil.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/serial/Errors.h"

#include <span>

namespace quor::core {

namespace {
// The span borrows the string's storage and is valid only while the string lives unchanged.
std::span<const std::uint8_t> bytesOf(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
} // namespace

bool AssetCacheMobile::storageWorks()
{
    const auto& os = DeviceUtil::os();
    return os == DeviceUtil::ANDROID || os == DeviceUtil::IOS;
}

void AssetCacheMobile::onCreate()
{
    _cacheFolder = io::Paths::cache();
    _applicationFolder = io::Paths::app();
    listApplicationDirectory();
}

void AssetCacheMobile::listApplicationDirectory()
{
    io::Files::list(_applicationFolder, bind([this](const io::FileListing& listing) {
        // Even an empty listing engages the optional, which switches shipped-file lookups from the
        // disk to this set. The cache listing starts only afterwards because its filter
        // dereferences it.
        _applicationFiles.emplace(listing.names.begin(), listing.names.end());
        listCacheDirectory();
    }));
}

void AssetCacheMobile::listCacheDirectory()
{
    io::Files::list(_cacheFolder, bind([this](const io::FileListing& listing) {
        for (const auto& name : listing.names) {
            // A name saved or deleted in this run is already up to date in the known set.
            if (!_applicationFiles->contains(name) && !_changes.contains(name)) {
                _known.insert(name);
            }
        }
        _ready = true;
    }));
}

void AssetCacheMobile::removeFromCache(const std::string& id, const std::string& idMd5)
{
    // At most one entry goes: the second key is tried only when the first held nothing.
    if (_cache.erase(id) > 0) {
        return;
    }
    if (!idMd5.empty() && idMd5 != id) {
        _cache.erase(idMd5);
    }
}

bool AssetCacheMobile::loadFromLocalStorage(const std::string& id, LoadComplete onLoadComplete)
{
    if (!storageWorks()) {
        return false;
    }
    auto fileName = CacheFileName::of(id);
    // False means the callback will not be called.
    if (!_known.contains(fileName)) {
        return false;
    }
    // Requests are not merged: an id asked for twice is read twice, and each request gets its own
    // callback.
    _queue.push_back(Read{id, std::move(onLoadComplete), std::move(fileName)});
    startReads();
    return true;
}

void AssetCacheMobile::startReads()
{
    // With seven requests waiting and none running, five start and two stay until a finished read
    // frees a slot.
    while (_running < RUNNING_MAX && !_queue.empty()) {
        auto read = std::move(_queue.front());
        _queue.pop_front();
        ++_running;
        // Taken when the read starts, not when it was queued, so only later saves and deletes
        // count as overtaking it.
        const auto changes = changesOf(read.fileName);
        // Computed before the call, since the read is moved into the callback there and arguments
        // have no fixed evaluation order.
        const auto file = _cacheFolder / read.fileName;
        io::Files::read(file, bind([this, read = std::move(read), changes](const io::FileRead& result) {
            readFinished(read, changes, result);
        }),
            CacheFileCodec::MAX_FILE_BYTES);
    }
}

void AssetCacheMobile::readFinished(const Read& read, std::uint64_t changesAtStart, const io::FileRead& result)
{
    // The slot must be freed before reads are started again below, or the queue would run one
    // short.
    --_running;
    const auto content = result.ok() ? CacheFileCodec::decode(bytesOf(result.bytes)) : CacheContent{};
    if (content) {
        _cache[read.id] = content;
    } else {
        Log::warn("cache file of ", read.id, " could not be restored; it is removed");
        discard(read.fileName, changesAtStart);
    }
    // Before the callback, so that a callback that throws cannot stall the queue.
    startReads();
    if (read.callback) {
        read.callback(read.id, content);
    }
}

void AssetCacheMobile::discard(const std::string& fileName, std::uint64_t changesAtStart)
{
    // A save queued behind the failed read must survive it.
    if (changesOf(fileName) != changesAtStart) {
        return;
    }
    _known.erase(fileName);
    // Keeps a pending cache listing from adding the name again, and makes a second failed read of
    // the same file, begun before this, leave it alone.
    noteChange(fileName);
    io::Files::remove(_cacheFolder / fileName);
}

bool AssetCacheMobile::deleteFromLocalStorage(const std::string& id)
{
    if (!storageWorks()) {
        return false;
    }
    const auto fileName = CacheFileName::of(id);
    if (_known.erase(fileName) == 0) {
        return false;
    }
    noteChange(fileName);
    io::Files::remove(_cacheFolder / fileName);
    return true;
}

bool AssetCacheMobile::saveToLocalStorage(const std::string& id, const CacheContent& content)
{
    if (!storageWorks()) {
        return false;
    }
    // Encoding comes first, so content that cannot be encoded leaves the existing file and the
    // known set untouched.
    std::optional<std::string> bytes;
    try {
        bytes = _codec.encode(content);
    } catch (const serial::EncodeError& error) {
        Log::warn("cannot save ", id, " in the cache: ", error.what());
        return false;
    } catch (const serial::FieldError& error) {
        Log::warn("cannot save ", id, " in the cache: ", error.what());
        return false;
    }
    if (!bytes) {
        return false;
    }
    const auto fileName = CacheFileName::of(id);
    // Known before the write has finished, so a load asked right after this call is accepted.
    _known.insert(fileName);
    noteChange(fileName);
    // Captures only a copy of the id, so it does not depend on this object still existing.
    io::Files::write(_cacheFolder / fileName, std::move(*bytes), [id](const std::optional<io::FileError>& error) {
        if (error) {
            Log::warn("cache file of ", id, " was not written: ", error->message);
        }
    });
    return true;
}

bool AssetCacheMobile::isFileInApplicationDirectory(const std::string& id)
{
    if (!storageWorks()) {
        return false;
    }
    const auto name = CacheFileName::lastPart(id);
    if (_applicationFiles) {
        return _applicationFiles->contains(name);
    }
    // Before the listing has completed, ask the disk; a name that is not plain is never shipped.
    std::error_code error;
    return io::Paths::isPlainName(name) && std::filesystem::is_regular_file(_applicationFolder / name, error);
}

std::uint64_t AssetCacheMobile::changesOf(const std::string& fileName) const
{
    // Looks up without inserting: the cache listing takes mere presence in the map as a change, so
    // a zero entry would hide a file.
    const auto found = _changes.find(fileName);
    return found == _changes.end() ? 0 : found->second;
}

void AssetCacheMobile::noteChange(const std::string& fileName)
{
    ++_changes[fileName];
}

} // namespace quor::core
