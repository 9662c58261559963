#pragma once

#include "core/social/AbstractSocialNetwork.h"
#include "core/social/ISignInPanel.h"

namespace quor::native {
class ISocialWebApi;
}

namespace quor::core {

/// The dispatcher of the phone build, made once at start-up by the platform object. It builds
/// the Facebook network on first use, over the web API and the sign-in panel it was given, and
/// signs in from a stored session when init gets no code.
class SocialNetworkMobile final : public AbstractSocialNetwork {
public:
    static constexpr const char* NOT_CACHED = "Login network is not set and accesstoken is not cached";

    SocialNetworkMobile(std::shared_ptr<native::ISocialWebApi> api, SignInPanelFactory panels);

    void init(const std::optional<std::string>& network, std::shared_ptr<Authentication> session,
        const display::Rectangle& viewport, std::shared_ptr<display::DisplayObjectContainer> panelParent,
        SignedIn onComplete) override;

protected:
    std::shared_ptr<ISocialNetworkInterface> facebook() override;

private:
    std::shared_ptr<native::ISocialWebApi> _api;
    SignInPanelFactory _panels;
    std::shared_ptr<ISocialNetworkInterface> _facebook;
};

} // namespace quor::core
