#pragma once

#include "common/assets/IDataFileLoader.h"

#include <memory>
#include <vector>

namespace quor::common {

class RetryingFetch;

/// Data files by id through the asset manager: the configuration's data-file list, the memory
/// cache, local storage and the assets host. A file that does not arrive is asked for again, with
/// growing pauses, until it comes: the screen waiting for it has nothing else to show. The asset
/// manager installs it when it starts loading.
class AssetDataFiles : public IDataFileLoader, public std::enable_shared_from_this<AssetDataFiles> {
public:
    void getDataFile(const std::string& id, Loaded onLoaded, Failed onFailed) override;

    std::size_t pending() const { return _fetches.size(); }

private:
    void finished(const RetryingFetch* fetch);

    std::vector<std::shared_ptr<RetryingFetch>> _fetches;
};

} // namespace quor::common
