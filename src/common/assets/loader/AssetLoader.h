#pragma once

#include "common/assets/loader/AssetEmbeds.h"
#include "common/assets/loader/AssetLoadEvent.h"
#include "engine/io/LoadKind.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace quor::core {
class IAssetCache;
}

namespace quor::common {

class AssetDef;
class MultiQueue;

/// Turns an asset record into its file's content, looking in turn at the embedded set, the memory
/// cache, local storage, the application directory and the assets host. Requests for one file share
/// one fetch; every content stays in the memory cache of the platform's asset cache for the run.
/// One per process (the asset manager's); a second one throws "Asset Loader should be a singleton".
class AssetLoader : public Object {
public:
    using Complete = std::function<void(const AssetLoadEvent&)>;
    using Progress = std::function<void(double)>;

    AssetLoader();

    /// Delivers the file: at once when it is embedded or in memory, else when it arrives. A
    /// picture that cannot be fetched arrives as the placeholder; other failed files call nobody.
    void load(const AssetDef& record, Complete onComplete = {}, Progress onProgress = {},
        io::LoadKind kind = io::LoadKind::Unspecified, io::LoadPriority priority = io::LoadPriority::Normal);
    /// A low-priority prefetch of a file that is neither at hand nor on its way.
    void loadInBackground(const AssetDef& record);
    bool hasItem(const AssetDef& record) const;
    /// The content in memory, or a new instance of the embedded picture (then kept in memory); else
    /// a warning and empty content.
    core::CacheContent getItem(const AssetDef& record);

    /// Each add gives the connection that removes the listener again (the remove operations).
    Connection addItemCompleteListener(const AssetDef& record, Complete listener);
    Connection addItemProgressListener(const AssetDef& record, Progress listener);
    /// Told the reason when the file's fetch or decoding failed (not for pictures, which get the
    /// placeholder).
    Connection addItemErrorListener(const AssetDef& record, std::function<void(const std::string&)> listener);
    static void removeItemCompleteListener(Connection& listener) { listener.disconnect(); }
    static void removeItemProgressListener(Connection& listener) { listener.disconnect(); }
    /// The callback of a local-storage read.
    void setLoadComplete(const std::string& resolvedName, const core::CacheContent& content);

    bool loading() const;
    /// The fraction of the queue that last reported; values of different queues interleave.
    Signal<double> onQueueProgress;
    /// When the last busy queue has finished.
    Signal<> onQueueComplete;

    std::string baseUrl;

    /// The name under which the record's file is fetched, cached and stored.
    static std::string resolvedName(const AssetDef& record);
    /// The storage id of a resolved name: the name itself when it is a plain file name, else a
    /// digest of it (a full picture address never becomes a path).
    static std::string storageId(const std::string& resolvedName);

    static std::shared_ptr<IEmbeddedAssets> embeds();
    static void setEmbeds(std::shared_ptr<IEmbeddedAssets> embeds);
    static core::CacheContent fileNotFoundBitmap();
    static void setFileNotFoundBitmap(core::CacheContent picture);

    /// The one loader, or null before the asset manager made it.
    static AssetLoader* instance();

protected:
    void onCreate() override;
    void onDispose() override;

private:
    struct Impl;
    std::shared_ptr<Impl> _impl;
};

} // namespace quor::common
