/*
 * Signs a player in to Facebook by trying one way after another, each step starting the next from
 * its callback. Success from the web session ends in succeed(), which fills the shared session
 * record and signals it; the other endings go out through onFailure. Signing out uses the same web
 * page, and its waiting callback tells hide() which of the two the player has closed.
 */
#include "core/social/auth/FacebookAuthView.h"

#include "core/logging/Log.h"
#include "core/platform/PlatformConstants.h"
#include "core/service/Authentication.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/social/SocialNetwork.h"
#include "core/social/SocialNetworkUser.h"
#include "native/webview/WebView.h"

namespace quor::core {

namespace {
constexpr const char* DisplayMode = "touch";
constexpr const char* Cancelled = "cancelled";
constexpr const char* UserClosed = "User initiated close";
constexpr const char* Offline = "offline?";

// Looked up anew for each use and may be null, so every caller checks it.
std::shared_ptr<native::FacebookWebSession> web()
{
    auto session = native::FacebookWebSession::instance();
    if (!session)
        Log::error("No web session of the social network is installed");
    return session;
}
} // namespace

std::string& FacebookAuthView::webOrigin()
{
    static std::string origin;
    return origin;
}

void FacebookAuthView::initialize()
{
    const auto& native = QuorvaneServiceLocator::quorvaneFacebookUtils();
    // The native login takes over only if beginLogin() accepts; otherwise the stored token is
    // tried at once, with no user id.
    if (native && native->supportsSSO()
        && native->beginLogin(
            PlatformConstants::appId(), PlatformConstants::FACEBOOK_REQUIREMENTS(), bind([this] { onNativeLogin(); })))
        return;
    startSession(authentication->accessToken(), std::nullopt);
}

void FacebookAuthView::onNativeLogin()
{
    const auto& native = QuorvaneServiceLocator::quorvaneFacebookUtils();
    if (!native)
        return;
    const auto token = native->fbAccesToken();
    const auto uid = native->fbUid();
    authentication->setAccessToken(token);
    authentication->setUid(uid);
    authentication->setExpireDate(native->fbExpireDate());
    if (token.empty()) {
        onFailure.dispatch(Cancelled);
        return;
    }
    // The native token still goes through the web session, which supplies the user data that
    // succeed() stores.
    startSession(token, uid);
}

void FacebookAuthView::startSession(const std::optional<std::string>& token, const std::optional<std::string>& uid)
{
    auto session = web();
    if (!session) {
        onFailure.dispatch(Offline);
        return;
    }
    // The failure is left unused: having no session is enough for onSessionStart() to open the web
    // login.
    session->init(PlatformConstants::appId(), token, uid,
        bind([this](const std::optional<native::FacebookWebSessionInfo>& started,
                 const std::optional<native::FacebookWebFailure>&) { onSessionStart(started); }));
}

void FacebookAuthView::onSessionStart(const std::optional<native::FacebookWebSessionInfo>& session)
{
    if (session) {
        succeed(*session);
        return;
    }
    // A stored token the network no longer takes is no failure: the player signs in again.
    createWebView();
    auto api = web();
    if (!api)
        return;
    api->login(stage(), PlatformConstants::FACEBOOK_REQUIREMENTS(), _webView, DisplayMode,
        bind([this](const std::optional<native::FacebookWebSessionInfo>& started,
                 const std::optional<native::FacebookWebFailure>& failure) { onWebLogin(started, failure); }));
}

void FacebookAuthView::onWebLogin(const std::optional<native::FacebookWebSessionInfo>& session,
    const std::optional<native::FacebookWebFailure>& failure)
{
    // Releases the page before the outcome is signalled, for success and failure alike. It does
    // not go through hide(), which would report a close by the player as well.
    destroyWebView();
    if (session) {
        succeed(*session);
        return;
    }
    // The most specific text wins: the error message, else the failure's own text, else "unknown
    // failure".
    const auto reason = failure ? failure->errorMessage.value_or(failure->text) : std::string("unknown failure");
    Log::error("facebook login failed: ", reason);
    onFailure.dispatch(reason);
}

// Fills the whole record before signalling, so listeners find token, expiry, user id and user in
// place. User id "42" yields a social user with userid "FB_42".
void FacebookAuthView::succeed(const native::FacebookWebSessionInfo& session)
{
    authentication->setAccessToken(session.accessToken);
    authentication->setExpireDate(session.expiry);
    authentication->setUid(session.userId);
    authentication->setSocialNetworkInfo(
        std::make_shared<SocialNetworkUser>(std::string(SocialNetwork::FACEBOOK), session.userId, session.user));
    onSuccess.dispatch(authentication);
}

void FacebookAuthView::createWebView()
{
    AbstractAuthView::createWebView();
    // The handler only reports; the page and its backdrop stay up until something else closes
    // them. The connection is kept so that clear() and deInitialize() can end the reports.
    _webError = _webView->onError.add(*this, bind([this](const native::WebViewError& error) {
        Log::error("web view error ", error.errorId, ": ", error.text);
        onFailure.dispatch(Offline);
    }));
}

// Stops the page's error reports and nothing else: the page stays and a waiting sign-out is still
// answered.
void FacebookAuthView::clear()
{
    _webError.disconnect();
}

// The base class calls this before it drops _webView, both when the page is destroyed and when the
// panel leaves the stage.
void FacebookAuthView::deInitialize()
{
    if (_webView)
        _webError.disconnect();
}

void FacebookAuthView::hide()
{
    AbstractAuthView::hide();
    // The callback is taken out before it is called, so it is answered once even if it starts
    // another sign-out. Closing the page during a sign-out answers false and sends no onFailure.
    if (auto waiting = std::exchange(_onFacebookLogout, nullptr)) {
        waiting(false);
        return;
    }
    onFailure.dispatch(UserClosed);
}

void FacebookAuthView::logout(std::function<void(bool)> callback)
{
    createWebView();
    // Kept in a field rather than in the reply's closure, because either the reply or hide() may
    // answer it. Whichever comes first empties the field, and the other then finds nothing to
    // call.
    _onFacebookLogout = std::move(callback);
    auto api = web();
    if (!api) {
        // Without a web session this closes the new page and answers the callback with false.
        hide();
        return;
    }
    api->logout(_webView, stage(), webOrigin(), bind([this](bool done) {
        destroyWebView();
        if (auto waiting = std::exchange(_onFacebookLogout, nullptr))
            waiting(done);
    }));
}

} // namespace quor::core
