#pragma once

#include "engine/serial/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor {
class OverlayItem;
}

namespace quor::native {

class WebView;

/// A session of the social network's web API as sign-in gets it.
struct FacebookWebSessionInfo {
    std::string accessToken;
    std::string expiry;
    std::string userId;
    /// The signed-in person as the network describes it.
    serial::Value user;
};

/// Why a session start, a web login or a logout did not succeed: errorMessage when the network
/// answered with an error object, text in every case.
struct FacebookWebFailure {
    std::optional<std::string> errorMessage;
    std::string text;
};

/// Session start from a stored token, web login and logout inside a given web view: the part of
/// the social network's web API that signs the player in. Every call answers once, later, with
/// (session, none) or (none, failure). A login or logout closes the web view it was given when it
/// ends. The application fills instance() at start-up.
class FacebookWebSession {
public:
    using Answer = std::function<void(
        const std::optional<FacebookWebSessionInfo>& session, const std::optional<FacebookWebFailure>& failure)>;

    virtual ~FacebookWebSession() = default;

    static std::shared_ptr<FacebookWebSession>& instance();

    virtual void init(const std::string& appId, const std::optional<std::string>& accessToken,
        const std::optional<std::string>& userId, Answer answer)
        = 0;
    virtual void login(const std::shared_ptr<OverlayItem>& stage, const std::vector<std::string>& permissions,
        const std::shared_ptr<WebView>& webView, const std::string& displayMode, Answer answer)
        = 0;
    virtual void logout(const std::shared_ptr<WebView>& webView, const std::shared_ptr<OverlayItem>& stage,
        const std::string& webOrigin, std::function<void(bool)> answer)
        = 0;
};

} // namespace quor::native
