#pragma once

#include "common/assets/loader/AssetLoadEvent.h"
#include "engine/io/LoadKind.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"

#include <functional>
#include <memory>
#include <string>

namespace quor::common {

class AssetDef;
class AssetLoader;

/// The handle of one file that the asset manager gives to callers. It asks the loader for its file
/// in onCreate (so make it with create<T>) and hands the content to everyone who asks for it.
/// Items of one file share one content object.
class AbstractAssetItem : public Object {
public:
    using Loaded = std::function<void(const core::CacheContent&)>;
    using Progress = std::function<void(double)>;

    AbstractAssetItem(std::shared_ptr<const AssetDef> assetDef, io::LoadKind kind, io::LoadPriority priority);

    /// The record's id.
    virtual const std::string& id() const;
    /// Calls onLoaded at once when the content is here, else when it arrives.
    virtual void getContent(Loaded onLoaded, Progress onProgress = {});
    bool hasContent() const { return !_content.empty(); }
    const core::CacheContent& content() const { return _content; }
    const std::shared_ptr<const AssetDef>& assetDef() const { return _assetDef; }

    Signal<const core::CacheContent&> loaded;
    Signal<double> progress;
    /// The file could not be fetched or decoded (a picture gets the placeholder instead and does
    /// not fail). The item stays empty; a caller that must have the file makes a new item later.
    Signal<const std::string&> failed;

protected:
    void onCreate() override;
    void onDispose() override;
    /// Stores the content and tells the waiting callers. Subclasses check or prepare the content
    /// first (and may refuse it: then nothing is handed out).
    virtual void onItemLoaded(const AssetLoadEvent& event);

    core::CacheContent _content;

private:
    void disconnectFromLoader();

    std::shared_ptr<const AssetDef> _assetDef;
    std::string _id;
    io::LoadKind _kind;
    io::LoadPriority _priority;
    Connection _completeListener;
    Connection _progressListener;
    Connection _errorListener;
};

} // namespace quor::common
