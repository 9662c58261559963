/*
 * Runs the web view, and the OAuth client on top of it, on a real overlay against the loopback
 * sign-in pages. WebViewTest writes the view's callbacks as short strings into events, and waits
 * turn frames until the entry they need has come. OAuth2ClientTest adds a client that drives the
 * same view and stores its token event in answer. Both records outlive an operation, so they are
 * cleared before waiting for a second one, or the wait would end on the earlier result.
 */
#include "native/webview/WebView.h"
#include "engine/io/HttpClient.h"
#include "native/clipboard/Clipboard.h"
#include "native/oauth/OAuth2Client.h"
#include "native/webview/SignInPages.h"
#include "native/webview/WebLocation.h"
#include "native/widgets/OverlayButton.h"
#include "native/widgets/OverlayTextField.h"
#include "support/OverlayStage.h"

#include <gtest/gtest.h>

// This program makes GL contexts, whose driver allocations leak checking would report at exit.
extern "C" const char* __asan_default_options()
{
    // The sanitizer's runtime finds this function by its exact name and C linkage and reads the
    // options while starting up.
    return "detect_leaks=0";
}

namespace quor::native {
namespace {

constexpr int Scale = 2;
constexpr int MostTurns = 2000;
constexpr double StepMs = 0;
constexpr float ClearGrey = 0.2F;
const display::Rectangle Inside{20, 60, 280, 420};
// The tests read the code or the error out of this address and need no page behind it.
const std::string Redirect = "http://127.0.0.1:1/back";

/// A web view on a real overlay in an offscreen window, over the loopback sign-in pages.
class WebViewTest : public ::testing::Test, protected quor::testing::OverlayStage {
protected:
    void SetUp() override
    {
        auto failure = openStage(Scale, Colour{ClearGrey, ClearGrey, ClearGrey});
        ASSERT_FALSE(failure) << *failure;
        view = create<WebView>(overlay->root(), Inside);
        // A "changing" entry is written when the view is about to go to an address and a "change"
        // entry once it has arrived, so a redirect passed on the way leaves only the first.
        view->onLocationChanging.add([this](const std::string& at) { events.push_back("changing " + path(at)); });
        view->onLocationChange.add([this](const std::string& at) { events.push_back("change " + path(at)); });
        view->onLoadComplete.add([this] { events.push_back("complete"); });
        view->onError.add([this](const WebViewError& error) { events.push_back("error " + error.text); });
    }
    void TearDown() override
    {
        view->dispose();
        closeStage();
    }

    // Events keep the path alone, so the expected lists do not depend on the pages' port or on the
    // query.
    static std::string path(const std::string& address) { return WebLocation(address).path(); }

    template <class Done> void runUntil(Done done) { ASSERT_TRUE(turnFramesUntil(done, MostTurns, StepMs)); }

    void loadSignIn()
    {
        // The redirect address is itself a parameter value, so it is encoded to keep its own colon
        // and slashes apart from the outer address.
        view->loadUrl(
            pages.url() + "/o/oauth2/auth?client_id=c&state=s1&redirect_uri=" + WebLocation::encode(Redirect));
        runUntil([this] { return !events.empty() && events.back() == "complete"; });
    }

    void type(const std::string& text)
    {
        // The event names no target, so a field must have been tapped before for the text to reach
        // it.
        InputEvent event;
        event.kind = InputEvent::Kind::Text;
        event.text = text;
        runtime.inject(event);
    }

    void tapCentre(const std::shared_ptr<OverlayItem>& item)
    {
        // Items are measured in overlay units and pointer events in window pixels. An item at 20
        // with a width of 100 has its centre at 70, which is 140 at a scale of 2.
        const double x = (item->globalX() + item->width() / 2) * Scale;
        const double y = (item->globalY() + item->height() / 2) * Scale;
        for (const auto kind : {InputEvent::Kind::PointerDown, InputEvent::Kind::PointerUp}) {
            InputEvent event;
            event.kind = kind;
            event.x = x;
            event.y = y;
            runtime.inject(event);
        }
    }

    void shot(const std::string& name)
    {
        runtime.requestRedraw();
        runtime.step(0);
        const auto failure = runtime.saveScreenshot("/tmp/shots/signon/" + name);
        EXPECT_FALSE(failure) << *failure;
    }

    testing::SignInPages pages;
    std::shared_ptr<WebView> view;
    std::vector<std::string> events;
};

TEST_F(WebViewTest, ShowsTheSignInFormWithNativeFieldsAndHidesThePassphrase)
{
    loadSignIn();
    EXPECT_EQ(events, (std::vector<std::string>{"changing /o/oauth2/auth", "change /o/oauth2/auth", "complete"}));
    EXPECT_EQ(view->page().title, "Sign in");
    // Three hidden fields come first, then the name at 3 and the passphrase at 4, the two indices
    // used throughout these tests.
    ASSERT_EQ(view->fields().size(), 5U);
    ASSERT_EQ(view->buttons().size(), 2U);
    EXPECT_EQ(view->buttons()[0]->caption(), "Allow");
    EXPECT_EQ(view->buttons()[1]->caption(), "Cancel");
    shot("webview_signin_empty.png");

    tapCentre(view->fields()[3]);
    type("Ann");
    tapCentre(view->fields()[4]);
    type("pass");
    EXPECT_EQ(view->fields()[3]->text(), "Ann");
    EXPECT_EQ(view->fields()[4]->text(), "pass");
    // What the field shows must not contain what was typed, while text still returns it for the
    // form.
    EXPECT_EQ(view->fields()[4]->shown().find("pass"), std::string::npos);
    shot("webview_signin_typing.png");
}

TEST_F(WebViewTest, AFieldCanBeCopiedButAPassphraseCannot)
{
    loadSignIn();
    // Text left on the clipboard from before could otherwise pass for a copy.
    ASSERT_FALSE(Clipboard::clear());
    view->fields()[3]->setText("4/CODE");
    view->fields()[4]->setText("secret");
    // The passphrase comes second on purpose: if its copy went through, "secret" would replace
    // "4/CODE" on the clipboard and the check below would fail.
    for (const std::size_t field : {3U, 4U}) {
        tapCentre(view->fields()[field]);
        InputEvent copy;
        copy.kind = InputEvent::Kind::KeyDown;
        copy.key = 'c';
        copy.control = true;
        runtime.inject(copy);
    }
    EXPECT_EQ(Clipboard::text(), "4/CODE");
    EXPECT_EQ(view->fields()[3]->text(), "4/CODE");
}

TEST_F(WebViewTest, AWrongPassphraseShowsTheRefusalPage)
{
    loadSignIn();
    view->fields()[3]->setText("Ann");
    view->fields()[4]->setText("wrong");
    // The first load has left "complete" as the last event, which would end the wait before the
    // form was sent.
    events.clear();
    tapCentre(view->buttons()[0]);
    runUntil([this] { return !events.empty() && events.back() == "complete"; });
    EXPECT_EQ(view->page().error, "Wrong name or passphrase.");
    shot("webview_signin_wrong.png");
}

TEST_F(WebViewTest, FollowsTheRedirectAndLetsAListenerKeepTheAddress)
{
    loadSignIn();
    std::string taken;
    // This listener is added after the recording one, so "changing /back" is noted before the view
    // is stopped. Stopping inside the event keeps the view from loading the address, so no
    // "change" or "complete" follows.
    view->onLocationChanging.add([this, &taken](const std::string& at) {
        if (at.starts_with(Redirect)) {
            taken = at;
            view->stop();
        }
    });
    // The name stays empty, as the sign-in pages check the passphrase alone.
    view->fields()[4]->setText(testing::SignInPages::Passphrase);
    events.clear();
    view->submit(0);
    runUntil([&taken] { return !taken.empty(); });
    EXPECT_EQ(WebLocation(taken).parameter("code"), testing::SignInPages::Code);
    EXPECT_EQ(events, (std::vector<std::string>{"changing /o/oauth2/auth", "changing /back"}));
}

TEST_F(WebViewTest, ReportsUnreachablePagesAndRedirectLoops)
{
    view->loadUrl(pages.url() + "/loop");
    runUntil([this] { return !events.empty() && events.back().starts_with("error"); });
    EXPECT_EQ(events.back(), "error too many redirects");
    // The first load adds one entry and each redirect followed adds another, hence the limit plus
    // one.
    EXPECT_EQ(std::count(events.begin(), events.end(), "changing /loop"), WebView::MaxRedirects + 1);

    events.clear();
    view->loadUrl("http://127.0.0.1:1/nothing-listens-here");
    runUntil([this] { return !events.empty() && events.back().starts_with("error"); });
    // The scheme is refused inside loadUrl, so the error is there without turning a frame.
    view->loadUrl("ftp://example/x");
    EXPECT_EQ(events.back(), "error this address cannot be shown here");
}

/// The OAuth client driving the same pages through the web view.
class OAuth2ClientTest : public WebViewTest {
protected:
    void SetUp() override
    {
        // The base must run first, because the client is made through the stage it opens and is
        // later given its view.
        WebViewTest::SetUp();
        client = create<OAuth2Client>(pages.url() + "/o/oauth2/auth", pages.url() + "/o/oauth2/token");
        client->onAccessToken.add([this](const OAuth2TokenEvent& event) { answer = event; });
    }
    void TearDown() override
    {
        // The client goes before the view that its grant refers to.
        client->dispose();
        WebViewTest::TearDown();
    }

    void signIn(const std::string& secret, const std::string& passphrase, std::size_t button)
    {
        // The grant names the view and the redirect address, so it is set before the token is
        // asked for. The form has to be complete before field 4 can be filled, and the last wait
        // covers both the redirect and any exchange at the token endpoint.
        client->setGrant({view, "client-1", secret, Redirect, "profile"});
        client->getAccessToken();
        runUntil([this] { return !events.empty() && events.back() == "complete"; });
        view->fields()[4]->setText(passphrase);
        view->submit(button);
        runUntil([this] { return answer.has_value(); });
    }

    std::shared_ptr<OAuth2Client> client;
    std::optional<OAuth2TokenEvent> answer;
};

TEST_F(OAuth2ClientTest, TradesTheCodeForATokenWithTheSecret)
{
    signIn(testing::SignInPages::Secret, testing::SignInPages::Passphrase, 0);
    ASSERT_FALSE(answer->failed()) << answer->errorMessage;
    EXPECT_EQ(answer->accessToken, testing::SignInPages::Token);
    EXPECT_EQ(answer->refreshToken, "r-1");
    EXPECT_EQ(answer->tokenType, "Bearer");
    EXPECT_EQ(answer->expiresIn, 3600);
    const auto sent = WebLocation::formDecode(pages.lastTokenRequest());
    // OAuth 2.0 has the client repeat the redirect address when it trades the code, so the
    // recorded request body must contain it.
    EXPECT_NE(
        std::find(sent.begin(), sent.end(), std::pair<std::string, std::string>{"redirect_uri", Redirect}), sent.end());
}

TEST_F(OAuth2ClientTest, CancelAndARefusedSecretAnswerWithAnError)
{
    // Cancel ends the sign-in at the redirect, so this error comes from the address and not from
    // the token endpoint.
    signIn(testing::SignInPages::Secret, "", 1);
    EXPECT_EQ(answer->errorCode, "access_denied");
    EXPECT_TRUE(answer->accessToken.empty());

    answer.reset();
    events.clear();
    // The passphrase is right this time, so a code is issued and the refusal comes only when it is
    // traded with the wrong secret.
    signIn("wrong", testing::SignInPages::Passphrase, 0);
    EXPECT_EQ(answer->errorCode, "invalid_grant");
    EXPECT_TRUE(answer->accessToken.empty());
}

TEST_F(OAuth2ClientTest, AnAnswerForAnotherRequestIsRefused)
{
    client->setGrant({view, "client-1", testing::SignInPages::Secret, Redirect, "profile"});
    client->getAccessToken();
    // The code is the right one and only the state differs from the client's own, so the refusal
    // can rest on nothing but the state.
    view->loadUrl(Redirect + "?state=forged&code=" + testing::SignInPages::Code);
    runUntil([this] { return answer.has_value(); });
    EXPECT_EQ(answer->errorCode, "invalid_state");
}

} // namespace
} // namespace quor::native
