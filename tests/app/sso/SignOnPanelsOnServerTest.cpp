#include "core/platform/PlatformConstants.h"
#include "core/service/Authentication.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/social/auth/FacebookAuthView.h"
#include "core/social/auth/GoogleAuthView.h"
#include "engine/io/HttpClient.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "engine/io/SecureStore.h"
#include "engine/overlay/Overlay.h"
#include "engine/runtime/Runtime.h"
#include "native/signon/ServerWebSession.h"
#include "native/webview/WebView.h"
#include "native/widgets/OverlayTextField.h"
#include "server/GameServer.h"
#include "support/OffscreenWindow.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace quor::app {
namespace {

constexpr int WidthPoints = 320;
constexpr int HeightPoints = 568;
constexpr int MostTurns = 3000;
constexpr const char* ClientSecret = "s_0123456789abcdefghijkl";
const display::Rectangle Screen{0, 0, 320, 568};

/// Both sign-on panels on a real overlay, through our web view, against the real game server.
class SignOnPanelsOnServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("app-panels-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "server");
        std::ofstream(folder / "server" / "settings.json")
            << R"({"oauth": {"clientId": "c-1", "clientSecret": ")" << ClientSecret << R"(", "appId": "app-1"}})";
        io::Paths::setData(folder / "profile");
        server::GameServer::Options options;
        options.dataFolder = folder / "server";
        options.log = [](const std::string&) {};
        server = std::make_unique<server::GameServer>(options);
        server->start();
        auto failure = quor::testing::openOffscreen(runtime, WidthPoints, HeightPoints, 1);
        ASSERT_FALSE(failure) << *failure;
        overlay = create<Overlay>();
        web = create<native::ServerWebSession>(server->url());
        native::FacebookWebSession::instance() = web;
        core::QuorvaneServiceLocator::quorvaneFacebookUtils() = nullptr;
        record = std::make_shared<core::Authentication>("solitaire");
        core::PlatformConstants::setAppId("app-1");
        core::GoogleAuthView::settings()
            = {"c-1", ClientSecret, server->url(), "https://api.example", "http://127.0.0.1:1/back"};
    }
    void TearDown() override
    {
        native::FacebookWebSession::instance() = nullptr;
        web->dispose();
        overlay->dispose();
        runtime.step(0);
        runtime.close();
        server->stop();
        io::KeyValueStore::closeAll();
        io::SecureStore::closeAll();
        std::filesystem::remove_all(folder);
    }

    template <class Done> void runUntil(Done done)
    {
        for (int turn = 0; turn < MostTurns && !done(); ++turn) {
            io::HttpClient::wait(std::chrono::milliseconds(2));
            io::HttpClient::pump();
            runtime.step(1);
        }
        ASSERT_TRUE(done());
    }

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
        runUntil([&panel] { return panel->webView() && panel->webView()->fields().size() >= 2; });
        for (const auto& field : panel->webView()->fields())
            if (field)
                field->setText(field->secret() ? "a good passphrase" : "Ann");
        panel->webView()->submit(button);
        runUntil([this] { return !outcomes.empty(); });
    }

    Runtime& runtime = Runtime::instance();
    std::filesystem::path folder;
    std::unique_ptr<server::GameServer> server;
    std::shared_ptr<Overlay> overlay;
    std::shared_ptr<native::ServerWebSession> web;
    std::shared_ptr<core::Authentication> record;
    std::vector<std::string> outcomes;
};

TEST_F(SignOnPanelsOnServerTest, TheFacebookPanelSignsInOnThePageAndThenFromTheStoredToken)
{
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
    EXPECT_FALSE(panel->parent());

    outcomes.clear();
    panel = put<core::GoogleAuthView>();
    answerPage(panel, 1);
    ASSERT_EQ(outcomes.size(), 1U);
    EXPECT_EQ(outcomes.front().rfind("access_denied", 0), 0U) << outcomes.front();
}

} // namespace
} // namespace quor::app
