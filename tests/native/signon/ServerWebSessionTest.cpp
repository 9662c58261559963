#include "native/signon/ServerWebSession.h"
#include "engine/io/HttpClient.h"
#include "engine/overlay/Overlay.h"
#include "engine/runtime/Runtime.h"
#include "native/webview/WebView.h"
#include "native/widgets/OverlayTextField.h"
#include "server/GameServer.h"
#include "support/OffscreenWindow.h"

#include <GLES3/gl3.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace quor::native {
namespace {

constexpr int WidthPoints = 320;
constexpr int HeightPoints = 568;
constexpr int Scale = 2;
constexpr int MostTurns = 3000;
constexpr float ClearBlack = 0;
constexpr const char* AppId = "app-77";
const display::Rectangle Inside{10, 10, 300, 548};

using Outcome = std::pair<std::optional<FacebookWebSessionInfo>, std::optional<FacebookWebFailure>>;

/// The web sign-in against the real game server's pages, in a web view on a real overlay.
class ServerWebSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("native-websession-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "settings.json")
            << R"({"oauth": {"clientId": "c-1", "clientSecret": "s_0123456789abcdefghijkl", "appId": ")" << AppId
            << R"("}})";
        server::GameServer::Options options;
        options.dataFolder = folder;
        options.log = [](const std::string&) {};
        server = std::make_unique<server::GameServer>(options);
        server->start();
        auto failure = quor::testing::openOffscreen(runtime, WidthPoints, HeightPoints, Scale);
        ASSERT_FALSE(failure) << *failure;
        runtime.setKeepFrame(true);
        runtime.onRender.add([] {
            glClearColor(ClearBlack, ClearBlack, ClearBlack, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        });
        overlay = create<Overlay>();
        session = create<ServerWebSession>(server->url());
    }
    void TearDown() override
    {
        session->dispose();
        overlay->dispose();
        runtime.onRender.removeAll();
        runtime.step(0);
        runtime.close();
        server->stop();
        std::filesystem::remove_all(folder);
    }

    template <class Done> void runUntil(Done done)
    {
        for (int turn = 0; turn < MostTurns && !done(); ++turn) {
            io::HttpClient::wait(std::chrono::milliseconds(2));
            io::HttpClient::pump();
            runtime.step(0);
        }
        ASSERT_TRUE(done());
    }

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
        for (const auto& field : view->fields())
            if (field && field->secret())
                field->setText(passphrase);
            else if (field)
                field->setText("Ann");
        return view;
    }

    void shot(const std::string& name)
    {
        runtime.requestRedraw();
        runtime.step(0);
        const auto failure = runtime.saveScreenshot("/tmp/shots/signon/" + name);
        EXPECT_FALSE(failure) << *failure;
    }

    Runtime& runtime = Runtime::instance();
    std::filesystem::path folder;
    std::unique_ptr<server::GameServer> server;
    std::shared_ptr<Overlay> overlay;
    std::shared_ptr<ServerWebSession> session;
};

TEST_F(ServerWebSessionTest, TheWebLoginComesBackWithASessionAndClosesItsView)
{
    std::optional<Outcome> outcome;
    auto view = openLogin(outcome, "a good passphrase");
    shot("webview_server_signin.png");
    EXPECT_EQ(view->buttons().size(), 2U);
    view->submit(0);
    runUntil([&outcome] { return outcome.has_value(); });
    ASSERT_TRUE(outcome->first) << (outcome->second ? outcome->second->text : "");
    EXPECT_FALSE(outcome->first->accessToken.empty());
    EXPECT_FALSE(outcome->first->userId.empty());
    EXPECT_EQ(outcome->first->user.get("name").toText(), "Ann");
    EXPECT_TRUE(view->isDisposed());

    std::optional<Outcome> again;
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
