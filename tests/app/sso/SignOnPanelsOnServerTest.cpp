/*
 * Puts the Facebook and Google sign-on panels on a real overlay and signs in through the page that
 * their web view loads from a game server started for the test. put() creates a panel over the
 * shared Authentication record and turns its signals into entries of outcomes; answerPage() fills
 * in the page, presses a button and waits for such an entry. The web session, the app id and the
 * Google settings are global, so SetUp fills them in before a panel is created.
 */
#include "core/platform/PlatformConstants.h"
#include "core/service/Authentication.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/social/auth/FacebookAuthView.h"
#include "core/social/auth/GoogleAuthView.h"
#include "engine/io/Paths.h"
#include "native/signon/ServerWebSession.h"
#include "native/webview/WebView.h"
#include "native/widgets/OverlayTextField.h"
#include "support/GameServerFolder.h"
#include "support/OverlayStage.h"

#include <gtest/gtest.h>

namespace quor::app {
namespace {

constexpr int MostTurns = 3000;
constexpr double StepMs = 1;
constexpr int Scale = 1;
// Goes both into the server's configuration and into the Google panel's settings, which have to
// agree for the code flow to succeed.
constexpr const char* ClientSecret = "s_0123456789abcdefghijkl";
const display::Rectangle Screen{0, 0, 320, 568};

/// Both sign-on panels on a real overlay, through our web view, against the real game server.
class SignOnPanelsOnServerTest : public ::testing::Test,
                                 protected quor::testing::GameServerFolder,
                                 protected quor::testing::OverlayStage {
protected:
    void SetUp() override
    {
        folder = freshFolder("app-panels");
        io::Paths::setData(folder / "profile");
        // The raw string is interrupted to insert the constant. The client id and the app id
        // written here are repeated in the settings below and must stay equal to them.
        startServer(folder / "server",
            std::string(R"({"oauth": {"clientId": "c-1", "clientSecret": ")") + ClientSecret
                + R"(", "appId": "app-1"}})");
        auto failure = openStage(Scale);
        ASSERT_FALSE(failure) << *failure;
        web = create<native::ServerWebSession>(server->url());
        native::FacebookWebSession::instance() = web;
        core::QuorvaneServiceLocator::quorvaneFacebookUtils() = nullptr;
        record = std::make_shared<core::Authentication>("solitaire");
        core::PlatformConstants::setAppId("app-1");
        // The id and secret repeat those of the server's configuration, and server->url() directs
        // the panel to the test's own server.
        core::GoogleAuthView::settings()
            = {"c-1", ClientSecret, server->url(), "https://api.example", "http://127.0.0.1:1/back"};
    }
    void TearDown() override
    {
        native::FacebookWebSession::instance() = nullptr;
        web->dispose();
        closeStage();
        stopServer();
    }

    template <class Done> void runUntil(Done done) { ASSERT_TRUE(turnFramesUntil(done, MostTurns, StepMs)); }

    // Every panel gets the same record, so a token stored by one sign-in is there for the next. A
    // success is listed as "success" and a failure as its own text, which lets one comparison
    // cover both.
    template <class Panel> std::shared_ptr<Panel> put()
    {
        auto panel = create<Panel>(Screen, record);
        panel->onSuccess.add([this](const std::shared_ptr<core::Authentication>&) { outcomes.push_back("success"); });
        panel->onFailure.add([this](const std::string& why) { outcomes.push_back(why); });
        overlay->root()->addChild(panel);
        return panel;
    }

    /// Fills the sign-in page shown in the panel's web view and presses one of its buttons.
    void answerPage(const std::shared_ptr<core::AbstractAuthView>& panel, std::size_t button)
    {
        // The page loads over several frames; it counts as ready once the web view exists and
        // lists at least two fields.
        runUntil([&panel] { return panel->webView() && panel->webView()->fields().size() >= 2; });
        // An entry of the list may be null and is skipped. The secret field gets the passphrase
        // and any other the name.
        for (const auto& field : panel->webView()->fields())
            if (field)
                field->setText(field->secret() ? "a good passphrase" : "Ann");
        // Button 0 signs in and button 1 refuses, as the tests below use them.
        panel->webView()->submit(button);
        // Works only if outcomes was empty before, since an older entry would end the wait at
        // once. Tests clear the list before a second round.
        runUntil([this] { return !outcomes.empty(); });
    }

    std::shared_ptr<native::ServerWebSession> web;
    std::shared_ptr<core::Authentication> record;
    std::vector<std::string> outcomes;
};

TEST_F(SignOnPanelsOnServerTest, TheFacebookPanelSignsInOnThePageAndThenFromTheStoredToken)
{
    // A token that the server does not know: the panel still has to show the page, and the sign-in
    // has to replace the token.
    record->setAccessToken("a token from long ago");
    auto panel = put<core::FacebookAuthView>();
    answerPage(panel, 0);
    ASSERT_EQ(outcomes, std::vector<std::string>{"success"});
    EXPECT_FALSE(panel->webView());
    const auto token = record->accessToken();
    ASSERT_TRUE(token);
    EXPECT_NE(*token, "a token from long ago");
    EXPECT_EQ(record->loginNetwork(), "FB");

    outcomes.clear();
    // No page is answered this time. The panel succeeds with the token now in the record and
    // leaves that token unchanged.
    panel->reInit();
    runUntil([this] { return !outcomes.empty(); });
    EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
    EXPECT_FALSE(panel->webView());
    EXPECT_EQ(record->accessToken(), token);
}

TEST_F(SignOnPanelsOnServerTest, TheFacebookPanelReportsACancelledPage)
{
    auto panel = put<core::FacebookAuthView>();
    answerPage(panel, 1);
    EXPECT_EQ(outcomes, std::vector<std::string>{"access_denied"});
    EXPECT_FALSE(panel->webView());
}

TEST_F(SignOnPanelsOnServerTest, TheGooglePanelSignsInThroughTheCodeFlowOrFails)
{
    auto panel = put<core::GoogleAuthView>();
    answerPage(panel, 0);
    EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
    EXPECT_EQ(record->loginNetwork(), "GG");
    // A panel that has succeeded takes itself off the overlay, so the refused round needs a new
    // one.
    EXPECT_FALSE(panel->parent());

    outcomes.clear();
    panel = put<core::GoogleAuthView>();
    answerPage(panel, 1);
    ASSERT_EQ(outcomes.size(), 1U);
    // Finding the text at position 0 means that the message starts with it; whatever follows is
    // left open and printed on failure.
    EXPECT_EQ(outcomes.front().rfind("access_denied", 0), 0U) << outcomes.front();
}

} // namespace
} // namespace quor::app
