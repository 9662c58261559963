#include "app/services/FacebookSSO.h"
#include "engine/io/HttpClient.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "engine/io/SecureStore.h"
#include "engine/overlay/Overlay.h"
#include "engine/runtime/Runtime.h"
#include "native/signon/ServerSignOn.h"
#include "native/signon/SignInPanel.h"
#include "native/widgets/OverlayTextField.h"
#include "server/GameServer.h"
#include "support/OffscreenWindow.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

// This program makes GL contexts, whose driver allocations leak checking would report at exit.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace quor::app {
namespace {

constexpr int WidthPoints = 320;
constexpr int HeightPoints = 568;
constexpr int MostTurns = 3000;

/// The binding over this machine's sign-on, against the real game server.
class FacebookSSOOnServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("app-sso-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        io::Paths::setData(folder / "profile");
        server::GameServer::Options options;
        options.dataFolder = folder / "server";
        options.log = [](const std::string&) {};
        server = std::make_unique<server::GameServer>(options);
        server->start();
        auto failure = quor::testing::openOffscreen(runtime, WidthPoints, HeightPoints, 1);
        ASSERT_FALSE(failure) << *failure;
        overlay = create<Overlay>();
        native::SignOnExtension::provider() = [this] {
            device = create<native::ServerSignOn>(server->url(), overlay->root());
            return device;
        };
    }
    void TearDown() override
    {
        native::SignOnExtension::provider() = nullptr;
        if (sso)
            sso->dispose();
        if (device)
            device->dispose();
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

    Runtime& runtime = Runtime::instance();
    std::filesystem::path folder;
    std::unique_ptr<server::GameServer> server;
    std::shared_ptr<Overlay> overlay;
    std::shared_ptr<native::ServerSignOn> device;
    std::shared_ptr<FacebookSSO> sso;
};

TEST_F(FacebookSSOOnServerTest, ANativeLoginEndsWithTheTokenTheProfileAndTheFriends)
{
    sso = create<FacebookSSO>("app-1");
    ASSERT_TRUE(sso->supportsSSO());
    bool called = false;
    ASSERT_TRUE(sso->beginLogin("", {"publish_actions", "basic_info"}, [&called] { called = true; }));
    ASSERT_TRUE(device->signInPanel());
    device->signInPanel()->nameField()->setText("Ann");
    device->signInPanel()->passphraseField()->setText("ann's passphrase");
    device->signInPanel()->onSignIn.dispatch("Ann", "ann's passphrase");
    runUntil([&called] { return called; });

    EXPECT_FALSE(sso->fbAccesToken().empty());
    EXPECT_FALSE(sso->fbUid().empty());
    EXPECT_EQ(sso->fbName(), "Ann");
    EXPECT_FALSE(sso->fbExpireDate().empty());
    // Nobody else has an account yet: the friend list arrived, and is empty.
    EXPECT_EQ(sso->hasInstalledGame("FB_999"), -1);
    EXPECT_TRUE(sso->fbLogout());
    runUntil([this] { return !device->isSessionOpen(); });
    EXPECT_EQ(sso->fbAccesToken(), "");
}

TEST_F(FacebookSSOOnServerTest, ACancelledPanelEndsTheLoginWithNoToken)
{
    sso = create<FacebookSSO>("app-1");
    bool called = false;
    sso->beginLogin("", {"basic_info"}, [&called] { called = true; });
    device->signInPanel()->onCancel.dispatch();
    runUntil([&called] { return called; });
    EXPECT_EQ(sso->fbAccesToken(), "");
    EXPECT_FALSE(device->signInPanel());
}

} // namespace
} // namespace quor::app
