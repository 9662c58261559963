#pragma once

#include "core/platform/AbstractPlatform.h"

#include <memory>

namespace quor::core {

/// The platform object of the phone build: local storage in the profile's cache folder, the
/// phone's flags, and loader settings under which downloaded movies share their clips with the
/// game and never run scripts of their own. Making it starts the cache's directory listings.
/// The social network is whatever the caller passes, and may be null.
class MobilePlatform final : public AbstractPlatform {
public:
    explicit MobilePlatform(std::shared_ptr<ISocialNetworkInterface> socialNetwork = nullptr);

    const LoaderContext* loaderContext() const override { return &_loaderContext; }

private:
    LoaderContext _loaderContext{.sharedSymbols = true, .runScripts = false};
};

} // namespace quor::core
