/*
 * Runs one Google sign-in in a web view and reports it through the panel's signals. An OAuth
 * client delivers the token by event; on the desktop a second path watches the page's address and
 * then the clipboard. Both paths meet in signedIn(), after which the panel removes itself and
 * deInitialize() releases the client and the listeners.
 */
#include "core/social/auth/GoogleAuthView.h"

#include "core/logging/Log.h"
#include "core/service/Authentication.h"
#include "core/social/SocialNetwork.h"
#include "core/social/SocialNetworkUser.h"
#include "core/utils/DeviceUtil.h"
#include "engine/runtime/Runtime.h"
#include "native/clipboard/Clipboard.h"
#include "native/oauth/OAuth2Client.h"
#include "native/webview/WebLocation.h"
#include "native/webview/WebView.h"

namespace quor::core {

namespace {
constexpr const char* SimulatorNote = " NOTE: Google Auth doesn't work in the simulator";
}

GoogleAuthView::GoogleAuthView(display::Rectangle viewPort, std::shared_ptr<Authentication> record)
    : AbstractAuthView(viewPort, std::move(record))
{
    // checkClipboard() accepts whatever text it finds, so text left from before would end the
    // sign-in at once. A failed clear is logged and the panel is made all the same.
    if (const auto problem = native::Clipboard::clear())
        Log::error("Problem clearing clipboard: ", *problem);
}

GoogleAuthSettings& GoogleAuthView::settings()
{
    static GoogleAuthSettings values;
    return values;
}

std::string GoogleAuthView::loggedLocation(const std::string& location)
{
    return native::WebLocation(location).hostAndPath();
}

void GoogleAuthView::initialize()
{
    // The page comes first, because both the address listener and the grant below use it.
    createWebView();
    const bool desktop = DeviceUtil::isDesktopRuntime();
    if (desktop)
        _locations = _webView->onLocationChange.add(
            *this, bind([this](const std::string& location) { onLocationChange(location); }));
    const auto& values = settings();
    _client = create<native::OAuth2Client>(values.oauthHost + AuthorizationPath, values.oauthHost + TokenPath);
    _client->setGrant(native::OAuth2Grant{.webView = _webView,
        .clientId = values.clientId,
        .clientSecret = values.clientSecret,
        .redirectUri = desktop ? std::string(DesktopRedirect) : values.localRedirect,
        .scope = values.apiHost + ProfileScopePath});
    _client->onAccessToken.add(*this, bind([this](const native::OAuth2TokenEvent& event) { onAccessToken(event); }));
    _client->onRefresh.add(*this, bind([](const native::OAuth2TokenEvent& event) {
        Log::info("Google token refreshed, type ", event.tokenType);
    }));
    // Asked for last, once the listeners are in place, so that no event can come before them.
    _client->getAccessToken();
}

void GoogleAuthView::onLocationChange(const std::string& location)
{
    Log::info("location change: ", loggedLocation(location));
    // An address containing "/o/oauth2/approval" starts the watch. Further address changes while
    // it runs must not add a second one.
    if (location.find(ApprovalPath) == std::string::npos || _clipboardWatch.connected())
        return;
    _clipboardWatch = Runtime::instance().onFrame.add(*this, bind([this](double) { checkClipboard(); }));
}

void GoogleAuthView::checkClipboard()
{
    // Looked at once a frame; no text means the player has not copied yet, and the watch goes on.
    const auto copied = native::Clipboard::text();
    if (!copied)
        return;
    // Ends the watch before reporting, so one copied text is handled once.
    _clipboardWatch.disconnect();
    signedIn(*copied);
}

void GoogleAuthView::onAccessToken(const native::OAuth2TokenEvent& event)
{
    if (!event.failed()) {
        // Logs what describes the token, not the token itself.
        Log::info("Google access token, type ", event.tokenType, ", expires in ",
            event.expiresIn ? std::to_string(*event.expiresIn) : std::string("?"), ", scope ", event.scope, ", state ",
            event.state);
        signedIn(event.accessToken);
        return;
    }
    Log::error("Google Auth doesn't work in the simulator");
    // Signalled before the panel leaves the stage, because leaving drops every listener.
    onFailure.dispatch(event.errorMessage + SimulatorNote);
    removeFromParent();
    checkStage();
}

void GoogleAuthView::signedIn(const std::string& token)
{
    authentication->setAccessToken(token);
    // The profile is not read here: each player gets the fixed id "Google User", which makes the
    // userid "GG_Google User" and, with no data given, also becomes the name.
    authentication->setSocialNetworkInfo(
        std::make_shared<SocialNetworkUser>(std::string(SocialNetwork::GOOGLE), GoogleUser));
    authentication->setUid(std::string(GoogleUser));
    onSuccess.dispatch(authentication);
    removeFromParent();
    // Tears the panel down at once instead of on the next frame.
    checkStage();
}

void GoogleAuthView::deInitialize()
{
    _clipboardWatch.disconnect();
    _locations.disconnect();
    // The field is emptied before the client is disposed, so a repeated or nested call finds
    // nothing left to dispose.
    if (auto client = std::exchange(_client, nullptr))
        client->dispose();
}

} // namespace quor::core
