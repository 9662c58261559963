#pragma once

#include <cstdint>
#include <memory>

namespace quor::core {

class IAssetCache;
class ISocialNetworkInterface;

/// The feature flags of a build.
class IPlatformFlags {
public:
    virtual ~IPlatformFlags() = default;
    /// True when every bit of testFlag is set.
    virtual bool isSet(std::uint32_t testFlag) const = 0;
};

/// How the asset loader's queues treat what they load: a movie's named clips join the game's
/// own, and scripts inside downloaded movies are never run.
struct LoaderContext {
    bool sharedSymbols = true;
    bool runScripts = false;
};

/// What differs from one build of the game to another.
class IPlatform {
public:
    virtual ~IPlatform() = default;
    virtual std::shared_ptr<IAssetCache> assetCache() const = 0;
    /// Null until the social network is built.
    virtual std::shared_ptr<ISocialNetworkInterface> socialNetwork() const = 0;
    virtual std::shared_ptr<IPlatformFlags> flags() const = 0;
    /// Null: the loader's defaults.
    virtual const LoaderContext* loaderContext() const = 0;
};

/// The one platform object of the run. The application sets it at start; lower rooms read it.
class Platform {
public:
    /// Null until installed.
    static std::shared_ptr<IPlatform> current();
    static void install(std::shared_ptr<IPlatform> platform);
};

} // namespace quor::core
