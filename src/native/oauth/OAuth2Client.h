#pragma once

#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"

#include <memory>
#include <optional>
#include <string>

namespace quor::io {
class HttpCall;
}

namespace quor::native {

class WebView;

/// The authorization-code grant: who asks, where the service sends the player back and what for.
struct OAuth2Grant {
    std::weak_ptr<WebView> webView;
    std::string clientId;
    std::string clientSecret;
    std::string redirectUri;
    std::string scope;
};

/// The outcome of a token request: the tokens, or an error code and message.
struct OAuth2TokenEvent {
    std::string accessToken;
    std::string refreshToken;
    std::string tokenType;
    std::optional<long> expiresIn;
    std::string scope;
    std::string state;
    std::string errorCode;
    std::string errorMessage;

    bool failed() const { return !errorCode.empty() || !errorMessage.empty(); }
};

/// An OAuth 2 client for the authorization-code flow: it shows the service's authorization page
/// in the grant's web view, takes the code from the redirect (which is never loaded) and trades
/// it for tokens at the token endpoint. Each request answers once through onAccessToken (or
/// onRefresh), later, on the game thread. A request it cannot start answers with an error.
class OAuth2Client : public Object {
public:
    static constexpr std::size_t MaxReplyBytes = std::size_t{64} << 10;

    OAuth2Client(std::string authorizationEndpoint, std::string tokenEndpoint);

    Signal<const OAuth2TokenEvent&> onAccessToken;
    Signal<const OAuth2TokenEvent&> onRefresh;

    void setGrant(OAuth2Grant grant) { _grant = std::move(grant); }
    void getAccessToken();
    void refreshAccessToken(const std::string& refreshToken);
    /// The address of the authorization page for the grant, state included.
    std::string authorizationUrl() const;

protected:
    void onDispose() override;

private:
    void onLocation(const std::string& location);
    void exchange(const std::string& body, bool refresh);
    void answer(const OAuth2TokenEvent& event, bool refresh);

    std::string _authorizationEndpoint;
    std::string _tokenEndpoint;
    OAuth2Grant _grant;
    std::string _state;
    Connection _watching;
    std::shared_ptr<io::HttpCall> _call;
};

} // namespace quor::native
