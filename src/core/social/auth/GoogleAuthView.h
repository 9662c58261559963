#pragma once

#include "core/social/auth/AbstractAuthView.h"

#include <memory>
#include <string>

namespace quor::native {
class OAuth2Client;
struct OAuth2TokenEvent;
} // namespace quor::native

namespace quor::core {

/// Where and as whom the Google panel signs in; the deployment's settings fill it.
struct GoogleAuthSettings {
    std::string clientId;
    std::string clientSecret;
    /// The OAuth service, such as "https://accounts.example.com".
    std::string oauthHost;
    /// The API host the profile scope is named after.
    std::string apiHost;
    /// Where the service sends the player back on a phone: the device's own local address.
    std::string localRedirect;
};

/// Signs in with Google through the OAuth 2 authorization-code flow, once: from being put on the
/// stage until it takes itself off its parent. In the desktop build the player copies the code
/// from the approval page and the panel takes it from the clipboard.
class GoogleAuthView : public AbstractAuthView {
public:
    static constexpr const char* DesktopRedirect = "urn:ietf:wg:oauth:2.0:oob";
    static constexpr const char* AuthorizationPath = "/o/oauth2/auth";
    static constexpr const char* TokenPath = "/o/oauth2/token";
    static constexpr const char* ApprovalPath = "/o/oauth2/approval";
    static constexpr const char* ProfileScopePath = "/auth/userinfo.profile";
    static constexpr const char* GoogleUser = "Google User";

    GoogleAuthView(display::Rectangle viewPort, std::shared_ptr<Authentication> authentication);

    static GoogleAuthSettings& settings();

    void initialize() override;
    void deInitialize() override;

    /// What a log line says of a web-view address: its host and path, never its query.
    static std::string loggedLocation(const std::string& location);

private:
    void onLocationChange(const std::string& location);
    void checkClipboard();
    void onAccessToken(const native::OAuth2TokenEvent& event);
    void signedIn(const std::string& token);

    std::shared_ptr<native::OAuth2Client> _client;
    Connection _locations;
    Connection _clipboardWatch;
};

} // namespace quor::core
