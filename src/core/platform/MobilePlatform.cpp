/*
 * Gives the base class a newly created cache, the caller's social network, which is moved in, and
 * a new set of flags.
 */
#include "core/platform/MobilePlatform.h"

#include "core/platform/AssetCacheMobile.h"
#include "core/platform/PlatformFlagsMobile.h"
#include "engine/runtime/Object.h"

namespace quor::core {

MobilePlatform::MobilePlatform(std::shared_ptr<ISocialNetworkInterface> socialNetwork)
    : AbstractPlatform(
        quor::create<AssetCacheMobile>(), std::move(socialNetwork), std::make_shared<PlatformFlagsMobile>())
{
}

} // namespace quor::core
