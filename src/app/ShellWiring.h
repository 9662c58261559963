#pragma once

#include "app/DeploymentSettings.h"
#include "app/ShellParts.h"
#include "app/services/ServiceRegisterSettings.h"

#include <memory>
#include <string>

namespace quor {
class Object;
class Overlay;
class OverlayItem;
namespace display {
class Stage;
}
} // namespace quor

namespace quor::core {
class IPlatform;
}

namespace quor::app {

class solitaire;

/// Connects the rooms that cannot reach upward to what fills their slots in this build: the
/// server commands' view, the wallet's server, the sign-on and social-network bindings over the
/// game server, the component classes, the tester list, the update's popup and touch block, and
/// the application object's parts over the view room's classes.
class ShellWiring {
public:
    /// The atlas pictures requested before the splash goes, so that their atlases are fetched.
    static constexpr const char* WARM_ATLAS_IMAGES[]
        = {"ingame-inset_skin", "ingame-inset_disabled_skin", "store-coins_small", "cards_00-011"};

    /// Every slot that does not need the application object; overlay is the native layer's root.
    static void installServices(
        const DeploymentSettings& settings, const std::string& serverUrl, const std::shared_ptr<OverlayItem>& overlay);
    /// The phone's platform object, with the social network over the game server.
    static std::shared_ptr<core::IPlatform> platform(
        const std::string& serverUrl, const std::shared_ptr<OverlayItem>& overlay);
    /// The register's settings, with push over the game server's relay.
    static ServiceRegisterSettings registerSettings(
        const DeploymentSettings& settings, const std::string& serverUrl, const std::shared_ptr<Overlay>& overlay);
    /// The application object's parts over the view room's classes.
    static ShellParts shellParts();
    /// What needs the application object and its stage: the back key, "READY_GAME" and the login.
    static void connectApplication(solitaire& app, display::Stage& stage);
    /// Orders the store completes with no purchase waiting are credited to the wallet as soon as
    /// it has loaded (at once if it has), while owner lives.
    static void creditUnclaimedPurchases(Object& owner);
    /// Empties the slots again, for a new run in the same process.
    static void uninstall();
};

} // namespace quor::app
