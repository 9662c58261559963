#pragma once

#include "core/platform/IPlatform.h"

#include <memory>

namespace quor::core {

/// A platform object over the parts it is given, which it hands out unchanged for its life.
/// It has no loader settings: the asset loader then uses its own defaults.
class AbstractPlatform : public IPlatform {
public:
    AbstractPlatform(std::shared_ptr<IAssetCache> assetCache, std::shared_ptr<ISocialNetworkInterface> socialNetwork,
        std::shared_ptr<IPlatformFlags> flags);

    std::shared_ptr<IAssetCache> assetCache() const override { return _assetCache; }
    std::shared_ptr<ISocialNetworkInterface> socialNetwork() const override { return _socialNetwork; }
    std::shared_ptr<IPlatformFlags> flags() const override { return _flags; }
    const LoaderContext* loaderContext() const override { return nullptr; }

private:
    std::shared_ptr<IAssetCache> _assetCache;
    std::shared_ptr<ISocialNetworkInterface> _socialNetwork;
    std::shared_ptr<IPlatformFlags> _flags;
};

} // namespace quor::core
