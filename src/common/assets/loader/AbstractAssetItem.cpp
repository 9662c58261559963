/*
 * Connects one asset record to the shared loader and passes the file's content on to callers.
 * onCreate takes content the loader already holds or subscribes and requests it; both ways end in
 * onItemLoaded, which stores the content and wakes those queued by getContent. Disposal drops the
 * subscriptions, callers and content.
 */
#include "common/assets/loader/AbstractAssetItem.h"

#include "common/assets/defs/AssetDef.h"
#include "common/assets/loader/AssetLoader.h"
#include "core/logging/Log.h"

namespace quor::common {

AbstractAssetItem::AbstractAssetItem(
    std::shared_ptr<const AssetDef> assetDef, io::LoadKind kind, io::LoadPriority priority)
    : _assetDef(std::move(assetDef)), _id(_assetDef ? _assetDef->id : std::string()), _kind(kind), _priority(priority)
{
}

const std::string& AbstractAssetItem::id() const
{
    return _id;
}

void AbstractAssetItem::onCreate()
{
    auto* loader = AssetLoader::instance();
    if (!loader || !_assetDef) {
        core::Log::error("An asset item for [" + _id + "] was made with no asset loader or no record");
        return;
    }
    if (loader->hasItem(*_assetDef)) {
        onItemLoaded(AssetLoadEvent{loader->getItem(*_assetDef), {}});
        return;
    }
    // Subscribed before load is called, because the loader may answer within that call.
    _completeListener = loader->addItemCompleteListener(
        *_assetDef, bind([this](const AssetLoadEvent& event) { onItemLoaded(event); }));
    _progressListener
        = loader->addItemProgressListener(*_assetDef, bind([this](double fraction) { progress.dispatch(fraction); }));
    _errorListener = loader->addItemErrorListener(*_assetDef, bind([this](const std::string& reason) {
        // Disconnected first, so a later fetch of the same file for someone else no longer reaches
        // this failed item.
        disconnectFromLoader();
        failed.dispatch(reason);
    }));
    loader->load(*_assetDef, {}, {}, _kind, _priority);
}

void AbstractAssetItem::getContent(Loaded onLoaded, Progress onProgress)
{
    if (hasContent()) {
        onLoaded(_content);
        return;
    }
    if (onProgress) {
        progress.add(std::move(onProgress));
    }
    // Added for one delivery only, while a progress callback stays until disposal.
    loaded.addOnce(std::move(onLoaded));
}

void AbstractAssetItem::onItemLoaded(const AssetLoadEvent& event)
{
    _content = event.content;
    disconnectFromLoader();
    loaded.dispatch(_content);
}

void AbstractAssetItem::disconnectFromLoader()
{
    _completeListener.disconnect();
    _progressListener.disconnect();
    _errorListener.disconnect();
}

void AbstractAssetItem::onDispose()
{
    disconnectFromLoader();
    failed.removeAll();
    loaded.removeAll();
    progress.removeAll();
    _content = {};
    // The id is a separate copy, so id() still works afterwards.
    _assetDef.reset();
}

} // namespace quor::common
