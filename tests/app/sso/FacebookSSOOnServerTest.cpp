/*
 * Drives FacebookSSO over a ServerSignOn that talks to a game server started for each test, with
 * the sign-in panel shown on a real overlay. The fixture hands out the device through the global
 * SignOnExtension provider, and keeps its own pointer so that a test can reach the panel. A test
 * begins a login, dispatches one of the panel's signals in place of a press, and turns frames
 * until the callback has run.
 */
#include "app/services/FacebookSSO.h"
#include "engine/io/Paths.h"
#include "native/signon/ServerSignOn.h"
#include "native/signon/SignInPanel.h"
#include "native/widgets/OverlayTextField.h"
#include "support/GameServerFolder.h"
#include "support/OverlayStage.h"

#include <gtest/gtest.h>

// This program makes GL contexts, whose driver allocations leak checking would report at exit.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace quor::app {
namespace {

// Bounds one wait: a condition that is still false after this many frame turns fails the test
// instead of hanging it.
constexpr int MostTurns = 3000;
constexpr double StepMs = 1;
constexpr int Scale = 1;

/// The binding over this machine's sign-on, against the real game server.
class FacebookSSOOnServerTest : public ::testing::Test,
                                protected quor::testing::GameServerFolder,
                                protected quor::testing::OverlayStage {
protected:
    void SetUp() override
    {
        folder = freshFolder("app-sso");
        io::Paths::setData(folder / "profile");
        startServer(folder / "server");
        auto failure = openStage(Scale);
        ASSERT_FALSE(failure) << *failure;
        // Each call creates a fresh device and replaces the pointer, so device is null until
        // something asks the provider for one.
        native::SignOnExtension::provider() = [this] {
            device = create<native::ServerSignOn>(server->url(), overlay->root());
            return device;
        };
    }
    void TearDown() override
    {
        // The provider is global and captures this, so it is cleared before the fixture goes away.
        native::SignOnExtension::provider() = nullptr;
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so sso and device may both
        // be null here. The binding goes before the device it uses, and the device before the
        // stage whose root it was given.
        if (sso)
            sso->dispose();
        if (device)
            device->dispose();
        closeStage();
        stopServer();
    }

    template <class Done> void runUntil(Done done) { ASSERT_TRUE(turnFramesUntil(done, MostTurns, StepMs)); }

    std::shared_ptr<native::ServerSignOn> device;
    std::shared_ptr<FacebookSSO> sso;
};

TEST_F(FacebookSSOOnServerTest, ANativeLoginEndsWithTheTokenTheProfileAndTheFriends)
{
    sso = create<FacebookSSO>("app-1");
    ASSERT_TRUE(sso->supportsSSO());
    bool called = false;
    ASSERT_TRUE(sso->beginLogin("", {"publish_actions", "basic_info"}, [&called] { called = true; }));
    // No frame has been turned since beginLogin, so the panel has to be open by the time that call
    // returns.
    ASSERT_TRUE(device->signInPanel());
    device->signInPanel()->nameField()->setText("Ann");
    device->signInPanel()->passphraseField()->setText("ann's passphrase");
    // Filling the fields submits nothing; the signal carries the name and passphrase itself, so
    // its arguments repeat the text set above.
    device->signInPanel()->onSignIn.dispatch("Ann", "ann's passphrase");
    runUntil([&called] { return called; });

    EXPECT_FALSE(sso->fbAccesToken().empty());
    EXPECT_FALSE(sso->fbUid().empty());
    EXPECT_EQ(sso->fbName(), "Ann");
    EXPECT_FALSE(sso->fbExpireDate().empty());
    // Nobody else has an account yet: the friend list arrived, and is empty.
    EXPECT_EQ(sso->hasInstalledGame("FB_999"), -1);
    EXPECT_TRUE(sso->fbLogout());
    // A true result from fbLogout does not mean the session has ended yet; the token is read only
    // once the device reports it closed.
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
