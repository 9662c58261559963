/*
 * Packs the settings into a maker that creates the Android service register when the application
 * object calls it, and binds the native sign-on once that object is made.
 */
#include "app/SolitaireAndroid.h"

#include "app/Solitaire.h"
#include "app/services/ServiceLocatorRegister_Android.h"

namespace quor::app {

std::shared_ptr<solitaire> SolitaireAndroid::make(std::shared_ptr<core::IPlatform> platform,
    std::shared_ptr<OverlayItem> overlay, ServiceRegisterSettings settings, ShellParts parts, bool desktop)
{
    // Copied out first, because settings is moved into the maker on the next statement and
    // initializeSSO() still needs the id.
    const auto facebookAppId = settings.facebookAppId;
    // The register keeps itself alive through the completions it hands out.
    auto makeRegister = [settings = std::move(settings)] { create<ServiceLocatorRegister_Android>(settings); };
    auto app = create<solitaire>(
        std::move(platform), std::move(overlay), desktop, std::move(makeRegister), std::move(parts));
    ServiceLocatorRegister_Android::initializeSSO(facebookAppId);
    return app;
}

} // namespace quor::app
