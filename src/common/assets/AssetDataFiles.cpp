#include "common/assets/AssetDataFiles.h"

#include "common/assets/AssetManager.h"
#include "common/assets/RetryingFetch.h"
#include "common/assets/loader/AssetItems.h"
#include "engine/serial/Xml.h"

#include <algorithm>

namespace quor::common {

void AssetDataFiles::getDataFile(const std::string& id, Loaded onLoaded, Failed onFailed)
{
    struct Pending {
        std::shared_ptr<RetryingFetch> fetch;
        bool arrived = false;
    };
    auto pending = std::make_shared<Pending>();
    auto arrived = [weak = weak_from_this(), pending, id, onLoaded = std::move(onLoaded),
                       onFailed = std::move(onFailed)](const core::CacheContent& content) {
        pending->arrived = true;
        if (auto self = weak.lock())
            self->finished(pending->fetch.get());
        if (const auto document = content.xml()) {
            onLoaded(document->root());
            return;
        }
        // The readers of data files read XML; an AMF3 data file has no reader here.
        if (onFailed)
            onFailed("the data file " + id + " is not XML");
    };
    pending->fetch = create<RetryingFetch>(
        "the data file " + id, [id] { return std::static_pointer_cast<AbstractAssetItem>(AssetManager::getXml(id)); },
        std::move(arrived));
    // A file at hand has arrived inside the call.
    if (pending->arrived)
        pending->fetch->dispose();
    else
        _fetches.push_back(pending->fetch);
}

void AssetDataFiles::finished(const RetryingFetch* fetch)
{
    const auto found
        = std::find_if(_fetches.begin(), _fetches.end(), [fetch](const auto& held) { return held.get() == fetch; });
    if (found == _fetches.end())
        return;
    // Disposed, not dropped here: its own callback is still running.
    (*found)->dispose();
    _fetches.erase(found);
}

} // namespace quor::common
