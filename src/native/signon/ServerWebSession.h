#pragma once

#include "engine/runtime/Object.h"
#include "native/signon/FacebookWebSession.h"

#include <memory>
#include <string>
#include <vector>

namespace quor::io {
class HttpCall;
}

namespace quor::native {

/// The social network's web sign-in as our game server serves it: a session from a token is a
/// profile read with it, the web login is the server's sign-in page in the given web view, which
/// comes back to the server's own success page with the token in its fragment, and the logout is
/// the server's sign-out page. The web view given to a login or logout is disposed when it ends.
class ServerWebSession : public Object, public FacebookWebSession {
public:
    static constexpr std::size_t MaxReplyBytes = std::size_t{1} << 20;

    explicit ServerWebSession(std::string serverUrl);

    void init(const std::string& appId, const std::optional<std::string>& accessToken,
        const std::optional<std::string>& userId, Answer answer) override;
    void login(const std::shared_ptr<OverlayItem>& stage, const std::vector<std::string>& permissions,
        const std::shared_ptr<WebView>& webView, const std::string& displayMode, Answer answer) override;
    void logout(const std::shared_ptr<WebView>& webView, const std::shared_ptr<OverlayItem>& stage,
        const std::string& webOrigin, std::function<void(bool)> answer) override;

    /// Where the login comes back to.
    std::string successUrl() const { return _serverUrl + "/connect/login_success.html"; }

protected:
    void onDispose() override;

private:
    void onLoginLocation(const std::shared_ptr<WebView>& webView, const std::string& location);
    void finishLogin(const std::shared_ptr<WebView>& webView, const std::optional<FacebookWebSessionInfo>& session,
        const std::optional<FacebookWebFailure>& failure);

    std::string _serverUrl;
    std::string _appId;
    std::string _state;
    Answer _loginAnswer;
    std::vector<std::shared_ptr<io::HttpCall>> _calls;
};

} // namespace quor::native
