/*
 * Takes shared ownership of the three parts by moving the pointers in; a null one is stored as
 * given.
 */
#include "core/platform/AbstractPlatform.h"

namespace quor::core {

AbstractPlatform::AbstractPlatform(std::shared_ptr<IAssetCache> assetCache,
    std::shared_ptr<ISocialNetworkInterface> socialNetwork, std::shared_ptr<IPlatformFlags> flags)
    : _assetCache(std::move(assetCache)), _socialNetwork(std::move(socialNetwork)), _flags(std::move(flags))
{
}

} // namespace quor::core
