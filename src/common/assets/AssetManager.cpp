/*
 * Finds and fetches the client's configuration, then has the loader bring in the files it marks
 * for preloading, and reports progress and the end through two signals. Static functions reach one
 * process-wide instance, whose Impl holds the loader, the current configuration and the
 * connections to the loader's queue. Control runs from init() to configurationArrived() once the
 * configuration file is there, then to preload() and complete(); with a configuration already set,
 * init() goes straight to preload(). complete() empties both signals, so listeners serve one
 * round.
 */
#include "common/assets/AssetManager.h"

#include "common/assets/AssetDataFiles.h"
#include "common/assets/AssetViews.h"
#include "common/assets/RetryingFetch.h"
#include "common/assets/defs/AssetDef.h"
#include "common/assets/defs/ConfigDef.h"
#include "common/assets/loader/AssetItems.h"
#include "common/assets/loader/AssetLoader.h"
#include "core/logging/Log.h"
#include "core/model/QuorvaneConfigurationModel.h"
#include "core/platform/CacheContent.h"

#include <stdexcept>

namespace quor::common {

namespace {

constexpr const char* NoConfiguration = "ConfigXml is null, try publishing assets to the server.";

// Set by the first constructor and not cleared on disposal, so a second manager throws even after
// the first was disposed.
bool& instanceMade()
{
    static bool made = false;
    return made;
}

} // namespace

struct AssetManager::Impl {
    std::shared_ptr<AssetLoader> loader;
    std::shared_ptr<ConfigDef> config;
    std::shared_ptr<RetryingFetch> fetch;
    Connection queueProgress;
    Connection queueComplete;
};

AssetManager::AssetManager() : _impl(std::make_unique<Impl>())
{
    if (instanceMade())
        throw std::runtime_error("singleton error");
    instanceMade() = true;
    _impl->loader = create<AssetLoader>();
    // Style records make their pictures, labels and fonts through the manager from now on.
    if (!IDefViews::installed())
        IDefViews::install(std::make_shared<AssetViews>());
}

AssetManager& AssetManager::instance()
{
    // Made on first use and kept for the process: widgets and items reach it at any time.
    static const std::shared_ptr<AssetManager> manager = create<AssetManager>();
    return *manager;
}

void AssetManager::onDispose()
{
    _impl->queueProgress.disconnect();
    _impl->queueComplete.disconnect();
}

std::string& AssetManager::configOverride()
{
    static std::string name;
    return name;
}

std::shared_ptr<ConfigDef> AssetManager::config()
{
    return instance()._impl->config;
}

void AssetManager::setConfig(std::shared_ptr<ConfigDef> config)
{
    instance()._impl->config = std::move(config);
}

AssetLoader& AssetManager::assetLoader()
{
    return *instance()._impl->loader;
}

std::shared_ptr<IEmbeddedAssets> AssetManager::embeds()
{
    return AssetLoader::embeds();
}

void AssetManager::setEmbeds(std::shared_ptr<IEmbeddedAssets> embeds)
{
    AssetLoader::setEmbeds(std::move(embeds));
}

void AssetManager::setFileNotFoundImage(const core::CacheContent& picture)
{
    AssetLoader::setFileNotFoundBitmap(picture);
}

void AssetManager::preloadAsset(const std::string& fileName)
{
    assetLoader().loadInBackground(*assetRecord(fileName));
}

// The result is not null, which preloadAsset() relies on when it dereferences it. A listed id for
// which getAs gives no AssetDef falls through to the bare record as well.
std::shared_ptr<const AssetDef> AssetManager::assetRecord(const std::string& fileName)
{
    const auto& config = instance()._impl->config;
    if (config && config->assets->has(fileName)) {
        if (auto record = config->assets->getAs<AssetDef>(fileName))
            return record;
    }
    return std::make_shared<AssetDef>(fileName);
}

void AssetManager::init(
    const core::QuorvaneConfigurationModel& versionRecord, double clientVersion, Done onComplete, ProgressFn onProgress)
{
    auto& self = instance();
    // Listeners go in before anything is started, since preload() may dispatch onComplete inside
    // this very call.
    if (onProgress)
        self.onProgress.add(std::move(onProgress));
    if (onComplete)
        self.onComplete.add(std::move(onComplete));
    if (self._impl->config) {
        self.preload();
        return;
    }

    // The first name that is not empty wins. With no override and clientVersion 12, getConfig(12)
    // is asked, then getConfig(11).
    std::string name = configOverride();
    if (name.empty())
        name = versionRecord.getConfig(clientVersion).value_or("");
    if (name.empty())
        name = versionRecord.getConfig(clientVersion - 1).value_or("");
    if (name.empty())
        throw std::runtime_error(NoConfiguration);

    self._impl->loader->baseUrl = versionRecord.assetUrl;
    // Data files come through the configuration from now on.
    IDataFileLoader::install(std::make_shared<AssetDataFiles>());
    // An empty configuration is set while the real one is on its way, so config() is not null from
    // here on and parse() has an object to fill.
    self._impl->config = std::make_shared<ConfigDef>();
    // A configuration that does not arrive is asked for again: the splash waits on it.
    self._impl->fetch = create<RetryingFetch>(
        "the configuration " + name, [name] { return std::static_pointer_cast<AbstractAssetItem>(getXml(name)); },
        self.bind([&self](const core::CacheContent& content) { self.configurationArrived(content); }));
}

void AssetManager::configurationArrived(const core::CacheContent& arrived)
{
    // A copy: the content is the item's, and the item goes with the fetch.
    const core::CacheContent content = arrived;
    // Disposed, not dropped: its own callback is still running.
    _impl->fetch->dispose();
    _impl->fetch.reset();
    // Bytes are read as AMF into a new ConfigDef that replaces the empty one. An XML document
    // fills the existing object in place, so a pointer taken from config() earlier stays current
    // in that case alone.
    if (auto bytes = content.bytes())
        _impl->config = ConfigDef::readAMF(*bytes);
    else if (auto document = content.xml())
        _impl->config->parse(document->root());
    preload();
}

void AssetManager::preload()
{
    auto& loader = *_impl->loader;
    for (const auto& entry : _impl->config->assets->list()) {
        const auto* record = dynamic_cast<const AssetDef*>(entry.get());
        // No callbacks per file are passed; the end is learnt from the loader's queue as a whole.
        if (record && record->preload)
            loader.load(*record, {}, {}, record->getMimeType(), io::LoadPriority::Normal);
    }
    // With nothing loading there is no end of the queue to wait for, so the round is completed
    // here.
    if (!loader.loading()) {
        complete();
        return;
    }
    // The links of an earlier round go first, so that one step of the queue is not forwarded
    // twice.
    _impl->queueProgress.disconnect();
    _impl->queueComplete.disconnect();
    _impl->queueProgress
        = loader.onQueueProgress.add(*this, [this](double fraction) { onProgress.dispatch(fraction); });
    _impl->queueComplete = loader.onQueueComplete.add(*this, [this] { complete(); });
}

void AssetManager::complete()
{
    // Listeners have to run before the lists are cleared, or the call would reach nobody. Clearing
    // afterwards is what makes a callback given to init() run once.
    onComplete.dispatch();
    _impl->queueProgress.disconnect();
    _impl->queueComplete.disconnect();
    onProgress.removeAll();
    onComplete.removeAll();
}

} // namespace quor::common
