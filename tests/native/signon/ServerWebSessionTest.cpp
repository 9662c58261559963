/*
 * Runs the web sign-in, the token check and the sign-out against a real game server in a fresh
 * folder, with the pages shown in a web view on an overlay stage. SetUp starts the server, opens
 * the stage and then makes the session from the server's address; TearDown undoes these in
 * reverse. Tests start an operation whose answer lands in an optional and turn frames until it is
 * filled, so the optional holds nothing to read before that.
 */
#include "native/signon/ServerWebSession.h"
#include "native/webview/WebView.h"
#include "native/widgets/OverlayTextField.h"
#include "support/GameServerFolder.h"
#include "support/OverlayStage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quor::native {
namespace {

constexpr int Scale = 2;
constexpr int MostTurns = 3000;
constexpr double StepMs = 0;
constexpr float ClearBlack = 0;
constexpr const char* AppId = "app-77";
const display::Rectangle Inside{10, 10, 300, 548};

using Outcome = std::pair<std::optional<FacebookWebSessionInfo>, std::optional<FacebookWebFailure>>;

/// The web sign-in against the real game server's pages, in a web view on a real overlay.
class ServerWebSessionTest : public ::testing::Test,
                             protected quor::testing::GameServerFolder,
                             protected quor::testing::OverlayStage {
protected:
    void SetUp() override
    {
        folder = freshFolder("native-websession");
        // The server gets the same app id that the tests later pass to init, so that both sides
        // speak of one app.
        startServer(folder,
            std::string(R"({"oauth": {"clientId": "c-1", "clientSecret": "s_0123456789abcdefghijkl", "appId": ")")
                + AppId + R"("}})");
        auto failure = openStage(Scale, Colour{ClearBlack, ClearBlack, ClearBlack});
        ASSERT_FALSE(failure) << *failure;
        session = create<ServerWebSession>(server->url());
    }
    void TearDown() override
    {
        session->dispose();
        closeStage();
        stopServer();
    }

    // The limit on turns makes an answer that does not come a failed assertion instead of a test
    // that hangs.
    template <class Done> void runUntil(Done done) { ASSERT_TRUE(turnFramesUntil(done, MostTurns, StepMs)); }

    // The callback keeps a reference to the caller's optional, which must therefore outlive the
    // operation. An empty optional means no answer yet; a filled one holds the session info, the
    // failure, or neither.
    FacebookWebSession::Answer recordInto(std::optional<Outcome>& outcome)
    {
        return [&outcome](const auto& started, const auto& failure) { outcome = Outcome{started, failure}; };
    }

    /// Opens the web login and fills its form.
    std::shared_ptr<WebView> openLogin(std::optional<Outcome>& outcome, const std::string& passphrase)
    {
        auto view = create<WebView>(overlay->root(), Inside);
        session->init(AppId, std::nullopt, std::nullopt, [](const auto&, const auto&) {});
        session->login(overlay->root(), {"basic_info", "publish_actions"}, view, "touch", recordInto(outcome));
        runUntil([&view] { return view->fields().size() >= 2; });
        // Entries can be null, so each is tested before use. The secret field takes the passphrase
        // and any other takes the name.
        for (const auto& field : view->fields())
            if (field && field->secret())
                field->setText(passphrase);
            else if (field)
                field->setText("Ann");
        return view;
    }

    void shot(const std::string& name)
    {
        // Asking for a redraw and stepping once brings the form's latest state into the picture.
        runtime.requestRedraw();
        runtime.step(0);
        const auto failure = runtime.saveScreenshot("/tmp/shots/signon/" + name);
        EXPECT_FALSE(failure) << *failure;
    }

    std::shared_ptr<ServerWebSession> session;
};

TEST_F(ServerWebSessionTest, TheWebLoginComesBackWithASessionAndClosesItsView)
{
    std::optional<Outcome> outcome;
    auto view = openLogin(outcome, "a good passphrase");
    shot("webview_server_signin.png");
    EXPECT_EQ(view->buttons().size(), 2U);
    // Button 0 accepts the sign-in; the cancelled login below submits button 1.
    view->submit(0);
    runUntil([&outcome] { return outcome.has_value(); });
    ASSERT_TRUE(outcome->first) << (outcome->second ? outcome->second->text : "");
    EXPECT_FALSE(outcome->first->accessToken.empty());
    EXPECT_FALSE(outcome->first->userId.empty());
    EXPECT_EQ(outcome->first->user.get("name").toText(), "Ann");
    EXPECT_TRUE(view->isDisposed());

    std::optional<Outcome> again;
    // The token just received goes back in through init, which must lead to the same user without
    // a login page.
    session->init(AppId, outcome->first->accessToken, std::nullopt, recordInto(again));
    runUntil([&again] { return again.has_value(); });
    ASSERT_TRUE(again->first);
    EXPECT_EQ(again->first->userId, outcome->first->userId);
}

TEST_F(ServerWebSessionTest, ARefusedTokenAndACancelledLoginFail)
{
    std::optional<Outcome> refused;
    session->init(AppId, std::string("not-a-token"), std::nullopt, recordInto(refused));
    runUntil([&refused] { return refused.has_value(); });
    EXPECT_FALSE(refused->first);
    ASSERT_TRUE(refused->second);

    std::optional<Outcome> outcome;
    auto view = openLogin(outcome, "");
    view->submit(1);
    runUntil([&outcome] { return outcome.has_value(); });
    EXPECT_FALSE(outcome->first);
    ASSERT_TRUE(outcome->second);
    // This text shows that the answer comes from the cancel and not from a check of the empty
    // passphrase.
    EXPECT_EQ(outcome->second->text, "access_denied");
    EXPECT_TRUE(view->isDisposed());
}

TEST_F(ServerWebSessionTest, LogoutAnswersOnceTheSignOutPageIsDone)
{
    auto view = create<WebView>(overlay->root(), Inside);
    std::optional<bool> done;
    session->logout(view, overlay->root(), "", [&done](bool ok) { done = ok; });
    runUntil([&done] { return done.has_value(); });
    EXPECT_TRUE(*done);
    EXPECT_TRUE(view->isDisposed());
}

} // namespace
} // namespace quor::native
