/*
 * Finds or fetches asset files and shares each result with everyone waiting for it. A request is
 * answered from memory or the embedded set if possible, then from local storage, and last by a
 * fetch through the queues. Fetched bytes are decoded, kept in memory and, unless they came from
 * the application directory, saved to local storage. Memory, the files under way and the listeners
 * are keyed by resolved name, while local storage uses the id derived from it. onCreate must run
 * before requests are made, because it builds the queues and connects their signals.
 */
#include "common/assets/loader/AssetLoader.h"

#include "common/assets/defs/AssetDef.h"
#include "common/assets/loader/AssetDecoder.h"
#include "common/assets/loader/FileListeners.h"
#include "common/assets/loader/MultiQueue.h"
#include "core/logging/Log.h"
#include "core/platform/CacheFileName.h"
#include "core/platform/IAssetCache.h"
#include "core/platform/IPlatform.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace quor::common {

namespace {

constexpr int kQueueCount = 5;
constexpr bool kContinueAfterError = true;
constexpr std::string_view kQueueName = "queue";
constexpr std::string_view kAppScheme = "app:";
constexpr std::string_view kAppPrefix = "app:/";
constexpr std::string_view kInfoId = "id";
constexpr std::string_view kInfoKind = "kind";
constexpr std::string_view kInfoPriority = "priority";

/// Serves as the memory cache while no platform is installed: nothing is ever stored locally.
class MemoryOnlyCache final : public core::IAssetCache {
public:
    std::unordered_map<std::string, core::CacheContent>& cache() override { return _cache; }
    // The second key is tried only when nothing was stored under the first, so one call drops at
    // most one entry.
    void removeFromCache(const std::string& id, const std::string& idMd5) override
    {
        if (_cache.erase(id) == 0 && !idMd5.empty()) {
            _cache.erase(idMd5);
        }
    }
    // Refusing the read sends load straight on to a fetch.
    bool loadFromLocalStorage(const std::string&, LoadComplete) override { return false; }
    bool deleteFromLocalStorage(const std::string&) override { return false; }
    bool saveToLocalStorage(const std::string&, const core::CacheContent&) override { return false; }
    bool isFileInApplicationDirectory(const std::string&) override { return false; }

private:
    std::unordered_map<std::string, core::CacheContent> _cache;
};

// Held outside the loader, so embeds and the placeholder can be set before one exists and outlast
// it. The weak pointer does not keep a loader alive.
struct SharedState {
    std::weak_ptr<AssetLoader> instance;
    std::shared_ptr<IEmbeddedAssets> embeds;
    core::CacheContent fileNotFound;
};

SharedState& shared()
{
    static SharedState state;
    return state;
}

bool isFullAddress(const std::string& name)
{
    return name.starts_with("http://") || name.starts_with("https://");
}

} // namespace

struct AssetLoader::Impl {
    /// A file waiting for a local-storage read, kept so that a failed read can fall back to a fetch.
    struct PendingRead {
        std::string title;
        io::LoadKind kind = io::LoadKind::Unspecified;
        io::LoadPriority priority = io::LoadPriority::Normal;
    };

    std::shared_ptr<MultiQueue> queues;
    // Resolved names being read from storage or fetched; a second request for one joins the first.
    std::unordered_set<std::string> fetching;
    std::unordered_map<std::string, PendingRead> reads;
    FileListeners listeners;
    std::shared_ptr<core::IAssetCache> ownCache = std::make_shared<MemoryOnlyCache>();

    // Looked up on each call, so a platform installed later takes over from then on; what ownCache
    // holds is not carried across.
    core::IAssetCache& cache() const
    {
        const auto platform = core::Platform::current();
        auto assetCache = platform ? platform->assetCache() : nullptr;
        return assetCache ? *assetCache : *ownCache;
    }
    std::unordered_map<std::string, core::CacheContent>& memory() const { return cache().cache(); }

    // fetch puts the resolved name into the item's info, since the title is the record's id and
    // would not match the listener and memory keys.
    static std::string nameOf(const io::LoadItem& item)
    {
        const auto id = item.info().get(std::string(kInfoId));
        return id.isString() ? id.asString() : item.title();
    }

    bool readLocal(AssetLoader& loader, const std::string& name, PendingRead pending);
    void fetch(const AssetLoader& loader, const std::string& name, const PendingRead& pending);
    void raise(const std::string& title, const std::string& name, io::LoadPriority priority);
    void itemComplete(io::LoadItem& item);
    void itemFailed(const io::LoadItem& item, const std::string& reason);
    void queueComplete(AssetLoader& loader);
};

bool AssetLoader::Impl::readLocal(AssetLoader& loader, const std::string& name, PendingRead pending)
{
    // Stored before the cache is asked, because setLoadComplete may run within the call and needs
    // it. A refused read is taken out again and load fetches instead.
    reads[name] = std::move(pending);
    auto* self = &loader;
    const bool accepted = cache().loadFromLocalStorage(
        storageId(name), loader.bind([self, name](const std::string&, const core::CacheContent& content) {
            self->setLoadComplete(name, content);
        }));
    if (!accepted) {
        reads.erase(name);
    }
    return accepted;
}

void AssetLoader::Impl::fetch(const AssetLoader& loader, const std::string& name, const PendingRead& pending)
{
    std::string address;
    // Only a name that storageId leaves unchanged is looked for in the application directory. A
    // name not taken from there is used as it stands if it is a full address, else appended to
    // baseUrl.
    if (storageId(name) == name && cache().isFileInApplicationDirectory(name)) {
        address = std::string(kAppPrefix) + name;
    } else {
        address = isFullAddress(name) ? name : loader.baseUrl + name;
    }
    auto info = serial::Value::object();
    info.asObject().set(std::string(kInfoId), name);
    info.asObject().set(std::string(kInfoKind), static_cast<std::int32_t>(pending.kind));
    info.asObject().set(std::string(kInfoPriority), static_cast<std::int32_t>(pending.priority));
    queues->addItem(address, pending.title, std::move(info), pending.kind, pending.priority);
    queues->execute();
}

// Makes a file under way more urgent, never less. It may still be waiting on a storage read, where
// the new priority matters only if a fetch has to follow, or already be queued under its title.
void AssetLoader::Impl::raise(const std::string& title, const std::string& name, io::LoadPriority priority)
{
    if (const auto read = reads.find(name); read != reads.end()) {
        read->second.priority = std::max(read->second.priority, priority);
    }
    const auto item = queues->getItemByTitle(title);
    if (item && item->priority() < priority) {
        queues->reprioritize(item, priority);
    }
}

void AssetLoader::Impl::itemComplete(io::LoadItem& item)
{
    const auto name = nameOf(item);
    auto decoded = AssetDecoder::decode(item.kind(), item.takeContent());
    if (!decoded) {
        // Kept, a broken download would be served from memory now and from storage on every later run.
        core::Log::error("AssetLoader could not decode [" + name + "] from " + item.address() + ": " + decoded.error);
        memory().erase(name);
        cache().deleteFromLocalStorage(storageId(name));
        itemFailed(item, decoded.error);
        return;
    }
    // Memory is filled and the mark removed before listeners are told, so a listener that loads
    // the same file again is answered from memory.
    memory()[name] = decoded.content;
    fetching.erase(name);
    if (!item.address().starts_with(kAppScheme)) {
        cache().saveToLocalStorage(storageId(name), decoded.content);
    }
    listeners.complete(name, AssetLoadEvent{decoded.content, item.address()});
}

void AssetLoader::Impl::itemFailed(const io::LoadItem& item, const std::string& reason)
{
    const auto name = nameOf(item);
    // Unmarked first, so a listener that asks again from its error callback starts a new fetch.
    fetching.erase(name);
    if (item.kind() != io::LoadKind::Image) {
        // Those who cannot go on without the file ask for it again.
        listeners.error(name, reason);
        return;
    }
    // The placeholder is handed out but never kept, so the next request fetches the file again.
    listeners.complete(name, AssetLoadEvent{shared().fileNotFound, item.address()});
}

void AssetLoader::Impl::queueComplete(AssetLoader& loader)
{
    // Runs at the end of each queue, but goes on only when all are finished: if two queues end
    // while a third still has an item, both of their reports stop here.
    for (const auto& queue : queues->queues()) {
        if (std::ranges::any_of(queue->items(), [](const auto& item) { return !item->finished(); })) {
            return;
        }
    }
    // Reset before the signal, so files requested by its listeners are queued after the reset.
    queues->reset();
    loader.onQueueComplete.dispatch();
}

AssetLoader::AssetLoader()
{
    // A disposed loader does not count, so a new one can be made while others still hold the old
    // one.
    const auto current = shared().instance.lock();
    if (current && !current->isDisposed()) {
        throw std::logic_error("Asset Loader should be a singleton");
    }
}

void AssetLoader::onCreate()
{
    shared().instance = self<AssetLoader>();
    _impl = std::make_shared<Impl>();
    const auto platform = core::Platform::current();
    // The queues are given the loader context of the platform installed at this moment, or null.
    _impl->queues = create<MultiQueue>(
        kQueueCount, kContinueAfterError, platform ? platform->loaderContext() : nullptr, std::string(kQueueName));
    for (const auto& queue : _impl->queues->queues()) {
        queue->onItemProgress.add(bind([this](const std::shared_ptr<io::LoadItem>& item) {
            _impl->listeners.progress(Impl::nameOf(*item), item->fraction());
        }));
        queue->onItemComplete.add(
            bind([this](const std::shared_ptr<io::LoadItem>& item) { _impl->itemComplete(*item); }));
        queue->onItemError.add(bind([this](const std::shared_ptr<io::LoadItem>& item) {
            core::Log::info("ERROR >> [" + item->title() + "] [" + item->error() + "]");
            _impl->itemFailed(*item, item->error());
        }));
        queue->onProgress.add(bind([this](double fraction) { onQueueProgress.dispatch(fraction); }));
        queue->onComplete.add(bind([this] { _impl->queueComplete(*this); }));
    }
}

void AssetLoader::onDispose()
{
    _impl->queues->dispose();
    onQueueProgress.removeAll();
    onQueueComplete.removeAll();
}

void AssetLoader::load(
    const AssetDef& record, Complete onComplete, Progress onProgress, io::LoadKind kind, io::LoadPriority priority)
{
    // Content at hand is delivered before load returns, and the kind, priority and progress
    // callback go unused.
    if (hasItem(record)) {
        if (onComplete) {
            onComplete(AssetLoadEvent{getItem(record), {}});
        }
        return;
    }
    const auto name = resolvedName(record);
    const bool underWay = _impl->fetching.contains(name);
    // Marked and listened to before asking: a read or a failed fetch may answer within the call.
    _impl->fetching.insert(name);
    if (onComplete) {
        _impl->listeners.addComplete(name, std::move(onComplete));
    }
    // A file under way is only made more urgent, one accepted by storage waits for
    // setLoadComplete, and the rest are fetched now. Two requests in a row thus share one read or
    // fetch.
    if (underWay) {
        _impl->raise(record.id, name, priority);
    } else if (_impl->readLocal(*this, name, Impl::PendingRead{record.id, kind, priority})) {
        return;
    } else {
        _impl->fetch(*this, name, Impl::PendingRead{record.id, kind, priority});
    }
    if (onProgress) {
        _impl->listeners.addProgress(name, std::move(onProgress));
    }
}

// No callbacks are passed; a successful load leaves the content in memory for later requests.
void AssetLoader::loadInBackground(const AssetDef& record)
{
    if (hasItem(record) || _impl->fetching.contains(resolvedName(record))) {
        return;
    }
    load(record, {}, {}, io::LoadKind::Unspecified, io::LoadPriority::Low);
}

bool AssetLoader::hasItem(const AssetDef& record) const
{
    const auto& embedded = shared().embeds;
    if (embedded && embedded->has(record.getName())) {
        return true;
    }
    const auto& memory = _impl->memory();
    const auto found = memory.find(resolvedName(record));
    return found != memory.end() && !found->second.empty();
}

// Memory comes first, so an embedded picture is made once and then shared, although make gives a
// new one each time. Empty entries count as absent.
core::CacheContent AssetLoader::getItem(const AssetDef& record)
{
    const auto name = resolvedName(record);
    auto& memory = _impl->memory();
    if (const auto found = memory.find(name); found != memory.end() && !found->second.empty()) {
        return found->second;
    }
    const auto& embedded = shared().embeds;
    if (embedded && embedded->has(record.getName())) {
        auto made = embedded->make(record.getName());
        if (!made.empty()) {
            memory[name] = made;
            return made;
        }
    }
    core::Log::warn("AssetLoader did not find [" + record.getName() + " : " + name + "]");
    return {};
}

Connection AssetLoader::addItemCompleteListener(const AssetDef& record, Complete listener)
{
    return _impl->listeners.addComplete(resolvedName(record), std::move(listener));
}

Connection AssetLoader::addItemProgressListener(const AssetDef& record, Progress listener)
{
    return _impl->listeners.addProgress(resolvedName(record), std::move(listener));
}

Connection AssetLoader::addItemErrorListener(const AssetDef& record, std::function<void(const std::string&)> listener)
{
    return _impl->listeners.addError(resolvedName(record), std::move(listener));
}

void AssetLoader::setLoadComplete(const std::string& resolvedName, const core::CacheContent& content)
{
    // With no read on record, a fallback fetch uses the name as its title and the default kind and
    // priority.
    Impl::PendingRead pending{resolvedName};
    if (const auto found = _impl->reads.find(resolvedName); found != _impl->reads.end()) {
        pending = std::move(found->second);
        _impl->reads.erase(found);
    }
    _impl->fetching.erase(resolvedName);
    auto& memory = _impl->memory();
    const auto id = storageId(resolvedName);
    core::CacheContent held = content;
    // Content already in memory under the storage id wins over the content passed in.
    if (const auto found = memory.find(id); found != memory.end() && !found->second.empty()) {
        held = found->second;
    }
    if (held.empty()) {
        // An unreadable stored file must not leave its parties waiting: fetch it as if never stored.
        core::Log::warn("AssetLoader could not read [" + resolvedName + "] from local storage; fetching it");
        // Marked again, so requests made during the fallback fetch join it.
        _impl->fetching.insert(resolvedName);
        _impl->fetch(*this, resolvedName, pending);
        return;
    }
    // Lookups go by resolved name, so the entry moves there from the storage id. held is its own
    // copy and outlives the erase.
    if (id != resolvedName) {
        memory.erase(id);
    }
    memory[resolvedName] = held;
    _impl->listeners.complete(resolvedName, AssetLoadEvent{held, {}});
}

// Asks the queues only, so a file still being read from local storage is not counted.
bool AssetLoader::loading() const
{
    return _impl->queues->loading();
}

std::string AssetLoader::resolvedName(const AssetDef& record)
{
    return record.getMD5Url();
}

std::string AssetLoader::storageId(const std::string& resolvedName)
{
    // The cache names its files the same way, so the id it is handed is already its file name.
    return core::CacheFileName::of(resolvedName);
}

std::shared_ptr<IEmbeddedAssets> AssetLoader::embeds()
{
    return shared().embeds;
}

void AssetLoader::setEmbeds(std::shared_ptr<IEmbeddedAssets> embeds)
{
    shared().embeds = std::move(embeds);
}

core::CacheContent AssetLoader::fileNotFoundBitmap()
{
    return shared().fileNotFound;
}

void AssetLoader::setFileNotFoundBitmap(core::CacheContent picture)
{
    shared().fileNotFound = std::move(picture);
}

// Null before a loader is created and after it is disposed; the pointer does not keep the loader
// alive.
AssetLoader* AssetLoader::instance()
{
    const auto current = shared().instance.lock();
    return current && !current->isDisposed() ? current.get() : nullptr;
}

} // namespace quor::common
