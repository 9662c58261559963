/*
 * Stands in for the network's web session and the device's native sign-on, so panels can be tested
 * without either. Calls are written down as short texts in the order they came, and the callbacks
 * of login, logout and native sign-on are kept for the test to run. Only init answers by itself,
 * through MainQueue, so a test must drain the queue before it sees the result.
 */
#pragma once

#include "core/service/IQuorvaneFacebookUtils.h"
#include "engine/runtime/MainQueue.h"
#include "native/signon/FacebookWebSession.h"
#include "native/webview/WebView.h"

#include <string>
#include <vector>

namespace quor::core::testing {

/// The social network's web API as the panels see it: it takes one token, and answers logins
/// and logouts when the test says so; every answer comes after the current event.
class ScriptedWebSession : public native::FacebookWebSession {
public:
    std::string acceptedToken = "good-token";
    std::vector<std::string> calls;
    std::vector<std::string> loginPermissions;
    // Weak, so holding the page here cannot hide whether the panel let go of it.
    std::weak_ptr<native::WebView> givenView;
    // Empty until login is called, and replaced by each later login. The test runs it with either
    // a session or a failure and leaves the other one empty.
    Answer pendingLogin;
    std::function<void(bool)> pendingLogout;

    // Only the token varies; the user id is 77 and the name Ann Lee for every session, which is
    // what tests compare against.
    static native::FacebookWebSessionInfo sessionFor(const std::string& token)
    {
        auto user = serial::Value::object();
        user.asObject().set("name", std::string("Ann Lee"));
        return {token, "2027-01-01T00:00:00Z", "77", user};
    }

    void init(const std::string&, const std::optional<std::string>& accessToken, const std::optional<std::string>& uid,
        Answer answer) override
    {
        calls.push_back("init " + accessToken.value_or("(none)") + " " + uid.value_or("(none)"));
        // A missing token never equals acceptedToken, so it is refused like a wrong one. The
        // choice is made now: changing acceptedToken after the call does not alter an answer
        // already queued.
        const bool accepted = accessToken == acceptedToken;
        // The answer and the token are captured by value because the references passed in may be
        // gone by the time the queue runs.
        MainQueue::later([answer, accepted, token = accessToken.value_or("")] {
            if (accepted)
                answer(sessionFor(token), std::nullopt);
            else
                answer(std::nullopt, native::FacebookWebFailure{std::nullopt, "token refused"});
        });
    }
    void login(const std::shared_ptr<OverlayItem>&, const std::vector<std::string>& permissions,
        const std::shared_ptr<native::WebView>& webView, const std::string& displayMode, Answer answer) override
    {
        calls.push_back("login " + displayMode);
        loginPermissions = permissions;
        givenView = webView;
        pendingLogin = std::move(answer);
    }
    void logout(const std::shared_ptr<native::WebView>& webView, const std::shared_ptr<OverlayItem>&,
        const std::string& origin, std::function<void(bool)> answer) override
    {
        calls.push_back("logout " + origin);
        givenView = webView;
        pendingLogout = std::move(answer);
    }
};

/// The device's native sign-on as the panel sees it.
class ScriptedNativeSignOn : public IQuorvaneFacebookUtils {
public:
    bool supported = true;
    std::string token = "good-token";
    // Set by a beginLogin that was accepted. Running it tells the panel that the device is done,
    // and the panel then reads token to learn how it went.
    std::function<void()> waiting;

    bool supportsSSO() const override { return supported; }
    bool beginLogin(const std::string&, const Texts&, std::function<void()> cb) override
    {
        // A refusal drops the callback without running it, so the false result is the caller's
        // only sign to go another way.
        if (!supported)
            return false;
        waiting = std::move(cb);
        return true;
    }
    std::string fbAccesToken() const override { return token; }
    std::string fbUid() const override { return "77"; }
    std::optional<std::string> fbName() const override { return "Ann Lee"; }
    std::string fbExpireDate() const override { return "2027-01-01"; }
    bool fbLogout() override { return false; }
    std::int32_t hasInstalledGame(const std::string&) override { return -1; }
    void showFacebookRequestDialog(const std::string&, const std::optional<std::string>&,
        const std::optional<std::string>&, const std::optional<Texts>&, const std::optional<Texts>&,
        const std::optional<Texts>&, bool) override
    {
    }
    void shareGenericMessageWithImage(
        const std::string&, const std::string&, bool, const std::shared_ptr<display::Bitmap>&) override
    {
    }
    void requestWritePublish(std::function<void(bool)>) override { }
    bool hasRequestWritePublish() const override { return false; }
};

} // namespace quor::core::testing
