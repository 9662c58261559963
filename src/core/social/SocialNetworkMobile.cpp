/*
 * Decides where a sign-in gets its network code, from the caller or from the session, and passes
 * both cases to the base dispatcher with the other arguments unchanged.
 */
#include "core/social/SocialNetworkMobile.h"

#include "core/service/Authentication.h"
#include "core/social/FacebookInterfaceMobile.h"
#include "engine/runtime/Object.h"

namespace quor::core {

SocialNetworkMobile::SocialNetworkMobile(std::shared_ptr<native::ISocialWebApi> api, SignInPanelFactory panels)
    : _api(std::move(api)), _panels(std::move(panels))
{
}

std::shared_ptr<ISocialNetworkInterface> SocialNetworkMobile::facebook()
{
    // Without a web API the result stays null on every call; with one, every call returns the same
    // client.
    if (!_facebook && _api) {
        _facebook = create<FacebookInterfaceMobile>(_api, _panels);
    }
    return _facebook;
}

void SocialNetworkMobile::init(const std::optional<std::string>& network, std::shared_ptr<Authentication> session,
    const display::Rectangle& viewport, std::shared_ptr<display::DisplayObjectContainer> panelParent,
    SignedIn onComplete)
{
    if (network) {
        AbstractSocialNetwork::init(
            network, std::move(session), viewport, std::move(panelParent), std::move(onComplete));
        return;
    }
    // Read before the session is moved on below. A stored code counts only together with an access
    // token, so a session holding "FB" but no token ends in NOT_CACHED.
    const auto stored = session ? session->loginNetwork() : std::nullopt;
    if (stored && session->accessToken()) {
        AbstractSocialNetwork::init(
            stored, std::move(session), viewport, std::move(panelParent), std::move(onComplete));
        return;
    }
    if (onComplete) {
        onComplete(nullptr, NOT_CACHED);
    }
}

} // namespace quor::core
