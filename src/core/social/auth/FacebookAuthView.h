#pragma once

#include "core/social/auth/AbstractAuthView.h"
#include "native/signon/FacebookWebSession.h"

namespace quor::core {

/// The Facebook sign-on panel, made once and kept on the overlay for the whole run: native
/// sign-on first, then a session from the stored token, then the web login. It signals
/// "cancelled" when the native login gave no token, "User initiated close" when the player
/// closed the web page and "offline?" when the page could not be reached.
class FacebookAuthView : public AbstractAuthView {
public:
    using AbstractAuthView::AbstractAuthView;

    /// The maker's web origin, where a sign-out lands; a setting.
    static std::string& webOrigin();

    void reInit() { initialize(); }
    void clear();

    void initialize() override;
    void createWebView() override;
    void deInitialize() override;
    void hide() override;
    void logout(std::function<void(bool)> callback) override;

private:
    void onNativeLogin();
    void startSession(const std::optional<std::string>& token, const std::optional<std::string>& uid);
    void onSessionStart(const std::optional<native::FacebookWebSessionInfo>& session);
    void onWebLogin(const std::optional<native::FacebookWebSessionInfo>& session,
        const std::optional<native::FacebookWebFailure>& failure);
    void succeed(const native::FacebookWebSessionInfo& session);

    std::function<void(bool)> _onFacebookLogout;
    Connection _webError;
};

} // namespace quor::core
