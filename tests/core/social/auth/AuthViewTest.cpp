/*
 * Puts the Facebook and Google sign-in panels on an overlay tree and plays the network, the device
 * and the user. Facebook tests get their answers from ScriptedWebSession and ScriptedNativeSignOn,
 * while the Google sign-ins load pages over HTTP. Panels queue much of their work, so a test has
 * to settle, or pump HTTP as well, before it looks at the results. Success and failure both land
 * in outcomes, and log lines are kept so that tests can check that tokens and codes stay out of
 * them.
 */
#include "core/logging/Log.h"
#include "core/platform/PlatformConstants.h"
#include "core/service/Authentication.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/social/SocialNetworkUser.h"
#include "core/social/auth/FacebookAuthView.h"
#include "core/social/auth/FacebookSignInPanel.h"
#include "core/social/auth/GoogleAuthView.h"
#include "core/social/auth/ScriptedWebSession.h"
#include "core/utils/DeviceUtil.h"
#include "engine/io/HttpClient.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "engine/io/SecureStore.h"
#include "engine/overlay/Overlay.h"
#include "engine/runtime/MainQueue.h"
#include "engine/runtime/Timer.h"
#include "native/webview/SignInPages.h"
#include "native/webview/WebView.h"
#include "native/widgets/OverlayTextField.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace quor::core {
namespace {

using testing::ScriptedNativeSignOn;
using testing::ScriptedWebSession;

const display::Rectangle Screen{0, 0, 320, 568};
// Upper bound for the polling loops: with waits of 2 ms, 2000 turns come to about four seconds
// before a test gives up.
constexpr int MostTurns = 2000;

/// A panel on a bare overlay tree, over a scripted web API and device, with a profile of its own.
class AuthViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's folder,
        // and clearing it first drops what an earlier run with the same id may have left.
        folder = std::filesystem::temp_directory_path() / ("core-auth-view-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        io::Paths::setData(folder);
        record = std::make_shared<Authentication>("solitaire");
        // This instance, the web origin and the Facebook utilities are shared by the whole
        // process, so TearDown sets the two pointers back to null.
        native::FacebookWebSession::instance() = web;
        FacebookAuthView::webOrigin() = "https://maker.example";
        Log::addTarget([this](const std::string& line) { logged.push_back(line); });
        stage = create<OverlayItem>();
    }
    void TearDown() override
    {
        Log::removeTarget();
        // The stage goes first and its queued work is run while the scripted sessions are still
        // installed. The stores are closed before their folder is deleted.
        stage->dispose();
        settle();
        QuorvaneServiceLocator::quorvaneFacebookUtils() = nullptr;
        native::FacebookWebSession::instance() = nullptr;
        DeviceUtil::setDesktopRuntime(false);
        io::KeyValueStore::closeAll();
        io::SecureStore::closeAll();
        std::filesystem::remove_all(folder);
        Graveyard::release();
    }

    // Runs due timers and then queued work, three times over, because work done in one turn can
    // queue more for the next. The answer to a web init, for one, arrives through
    // MainQueue::later.
    static void settle()
    {
        for (int turn = 0; turn < 3; ++turn) {
            Timer::fireDue();
            MainQueue::drain();
        }
    }

    // The handlers are added before the panel joins the stage, so an answer that comes while it
    // settles is not missed. Afterwards outcomes holds the word success or the failure text, in
    // the order they came.
    template <class Panel> std::shared_ptr<Panel> put()
    {
        auto panel = create<Panel>(Screen, record);
        panel->onSuccess.add([this](const std::shared_ptr<Authentication>&) { outcomes.push_back("success"); });
        panel->onFailure.add([this](const std::string& why) { outcomes.push_back(why); });
        stage->addChild(panel);
        panel->checkStage();
        settle();
        return panel;
    }

    // Has to run before put, since the panel looks for native sign-on when it starts. With
    // supported false the device refuses to begin, and an empty token stands for a user who
    // cancelled.
    void withNative(bool supported, std::string token)
    {
        device->supported = supported;
        device->token = std::move(token);
        QuorvaneServiceLocator::quorvaneFacebookUtils() = device;
    }

    // Searches each line gathered so far, so it belongs after the steps that might log the secret.
    void expectNoSecretLogged(const std::string& secret) const
    {
        for (const auto& line : logged)
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }

    std::filesystem::path folder;
    std::shared_ptr<Authentication> record;
    std::shared_ptr<ScriptedWebSession> web = std::make_shared<ScriptedWebSession>();
    std::shared_ptr<ScriptedNativeSignOn> device = std::make_shared<ScriptedNativeSignOn>();
    std::shared_ptr<OverlayItem> stage;
    std::vector<std::string> outcomes;
    std::vector<std::string> logged;
};

TEST_F(AuthViewTest, ANativeSignInStartsTheSessionFromTheNativeTokenWithoutAPage)
{
    withNative(true, "good-token");
    auto panel = put<FacebookAuthView>();
    ASSERT_TRUE(device->waiting);
    // Running the stored callback plays the device finishing its sign-on; the panel then asks the
    // device for the token and the user id 77.
    device->waiting();
    settle();

    EXPECT_EQ(web->calls, std::vector<std::string>{"init good-token 77"});
    EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
    EXPECT_FALSE(panel->webView());
    EXPECT_EQ(record->accessToken(), "good-token");
    EXPECT_EQ(record->uid(), "77");
    ASSERT_TRUE(record->socialNetworkInfo());
    EXPECT_EQ(record->loginNetwork(), "FB");
    expectNoSecretLogged("good-token");
}

TEST_F(AuthViewTest, ACancelledNativeSignInSignalsCancelledAndOpensNoPage)
{
    withNative(true, "");
    auto panel = put<FacebookAuthView>();
    // The callback carries no result of its own. The empty token is what tells the panel of the
    // cancel, so no web init may follow.
    device->waiting();
    settle();
    EXPECT_EQ(outcomes, std::vector<std::string>{"cancelled"});
    EXPECT_TRUE(web->calls.empty());
    EXPECT_FALSE(panel->webView());
}

TEST_F(AuthViewTest, AStoredTokenTheNetworkTakesNeedsNoPage)
{
    withNative(false, "");
    record->setAccessToken("good-token");
    auto panel = put<FacebookAuthView>();
    // Only the token was stored, so the init call shows (none) for the user id.
    EXPECT_EQ(web->calls, std::vector<std::string>{"init good-token (none)"});
    EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
    EXPECT_FALSE(panel->webView());
}

TEST_F(AuthViewTest, ARefusedTokenOpensTheWebLoginInsetOverABlackBackdrop)
{
    // The scripted session accepts only good-token, so this one is refused and the panel goes on
    // to the web login.
    record->setAccessToken("old-token");
    auto panel = put<FacebookAuthView>();
    ASSERT_EQ(web->calls, (std::vector<std::string>{"init old-token (none)", "login touch"}));
    EXPECT_EQ(web->loginPermissions, PlatformConstants::FACEBOOK_REQUIREMENTS());
    ASSERT_TRUE(panel->webView());
    EXPECT_EQ(web->givenView.lock(), panel->webView());
    const auto inset = panel->webView()->viewPort();
    // The 320 by 568 screen loses 10 on each side: 320 - 20 = 300 wide and 568 - 20 = 548 high.
    EXPECT_EQ(inset, (display::Rectangle{10, 10, 300, 548}));
    ASSERT_EQ(panel->children().size(), 1U);
    const auto backdrop = std::dynamic_pointer_cast<OverlayRect>(panel->children().front());
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop->colour(), 0x000000U);
    EXPECT_EQ(backdrop->width(), Screen.width);
    EXPECT_EQ(backdrop->height(), Screen.height);
    EXPECT_TRUE(outcomes.empty());

    // The test calls the answer directly, not through the queue, so the results can be checked
    // without settling.
    web->pendingLogin(ScriptedWebSession::sessionFor("new-token"), std::nullopt);
    EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
    EXPECT_EQ(record->accessToken(), "new-token");
    EXPECT_FALSE(panel->webView());
    EXPECT_TRUE(panel->children().empty());
    expectNoSecretLogged("new-token");
}

TEST_F(AuthViewTest, WebLoginFailuresReachTheCallerWithTheirReason)
{
    // The first text of a failure is preferred when present, so The user denied wins over error
    // 200. Without it the second text, network down, is reported.
    const std::vector<std::pair<native::FacebookWebFailure, std::string>> cases{
        {{"The user denied", "error 200"}, "The user denied"}, {{std::nullopt, "network down"}, "network down"}};
    auto panel = put<FacebookAuthView>();
    for (const auto& [failure, reason] : cases) {
        outcomes.clear();
        web->calls.clear();
        panel->reInit();
        settle();
        ASSERT_TRUE(web->pendingLogin);
        // Emptying pendingLogin before the answer runs makes the assertion above prove, in the
        // next round, that reInit asked for a new login.
        std::exchange(web->pendingLogin, nullptr)(std::nullopt, failure);
        EXPECT_EQ(outcomes, std::vector<std::string>{reason});
        EXPECT_EQ(logged.back().find("facebook login failed: " + reason) != std::string::npos, true) << logged.back();
    }
}

TEST_F(AuthViewTest, ClosingThePageEndsASignInOrASignOut)
{
    // Taps need hitTest, which the bare stage lacks, so a whole overlay supplies the root that put
    // adds the panel to.
    auto overlay = create<Overlay>();
    stage = overlay->root();
    auto panel = put<FacebookAuthView>();
    ASSERT_TRUE(panel->webView());
    // The border takes the tap; the page inside it keeps its own.
    EXPECT_EQ(overlay->hitTest(Screen.width / 2, Screen.height / 2), panel->webView()->view());
    // Half the inset from the left edge lies outside the page, so the tap lands on the backdrop.
    const auto border = overlay->hitTest(AbstractAuthView::Inset / 2, Screen.height / 2);
    ASSERT_EQ(border, panel->children().front());
    border->onTap.dispatch();
    EXPECT_EQ(outcomes, std::vector<std::string>{"User initiated close"});
    EXPECT_FALSE(panel->webView());

    outcomes.clear();
    std::optional<bool> signedOut;
    // A sign-out opens a page too. Closing it answers false to this callback alone, which is why
    // outcomes must stay empty.
    panel->logout([&signedOut](bool done) { signedOut = done; });
    EXPECT_EQ(web->calls.back(), "logout https://maker.example");
    ASSERT_TRUE(panel->webView());
    panel->children().front()->onTap.dispatch();
    EXPECT_EQ(signedOut, false);
    EXPECT_TRUE(outcomes.empty());

    signedOut.reset();
    panel->logout([&signedOut](bool done) { signedOut = done; });
    web->pendingLogout(true);
    EXPECT_EQ(signedOut, true);
    EXPECT_FALSE(panel->webView());
    overlay->dispose();
}

TEST_F(AuthViewTest, AnUnreachablePageSignalsOffline)
{
    auto panel = put<FacebookAuthView>();
    // Port 1 on the local machine normally has no listener, so the load fails without reaching any
    // outside network.
    panel->webView()->loadUrl("http://127.0.0.1:1/dialog");
    for (int turn = 0; turn < MostTurns && outcomes.empty(); ++turn) {
        io::HttpClient::wait(std::chrono::milliseconds(2));
        io::HttpClient::pump();
    }
    EXPECT_EQ(outcomes, std::vector<std::string>{"offline?"});
}

TEST_F(AuthViewTest, TakenOffTheStageThePanelDropsItsListenersAndItsPage)
{
    auto panel = put<FacebookAuthView>();
    // A weak pointer, so that the test itself does not keep the page alive. The page must still
    // exist when isDisposed is read, hence the assertion before lock.
    const std::weak_ptr<native::WebView> page = panel->webView();
    panel->removeFromParent();
    panel->checkStage();
    EXPECT_FALSE(panel->webView());
    ASSERT_FALSE(page.expired());
    EXPECT_TRUE(page.lock()->isDisposed());
    // The handlers added by put must be gone by now, or this late failure would show up in
    // outcomes.
    panel->onFailure.dispatch("late");
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(AuthViewTest, TheNetworksClientDrivesThePanelOnTheOverlay)
{
    record->setAccessToken("good-token");
    // The factory already holds the stage, so addTo can be given null and the panel still signs
    // in.
    const auto make = FacebookSignInPanel::factory(stage);
    const auto panel = make(Screen, record, nullptr);
    std::vector<std::string> heard;
    panel->setHandlers([&heard](const std::shared_ptr<Authentication>& session) { heard.push_back(session->uid()); },
        [&heard](const std::string& error) { heard.push_back(error); });
    panel->addTo(nullptr);
    settle();
    EXPECT_EQ(heard, std::vector<std::string>{"77"});

    // The record still holds good-token, which the session now refuses, so reInit has to fall
    // through to the page login.
    web->acceptedToken = "another";
    panel->reInit();
    settle();
    ASSERT_TRUE(web->pendingLogin);
    web->pendingLogin(std::nullopt, native::FacebookWebFailure{std::nullopt, "refused"});
    EXPECT_EQ(heard, (std::vector<std::string>{"77", "refused"}));
}

TEST_F(AuthViewTest, GoogleDesktopLogsOnlyTheHostAndPathOfEachLocation)
{
    DeviceUtil::setDesktopRuntime(true);
    GoogleAuthView::settings()
        = {"client", "secret", "http://127.0.0.1:1", "https://api.example", "http://localhost:7"};
    auto panel = put<GoogleAuthView>();
    ASSERT_TRUE(panel->webView());
    // The location carries one secret in its query and another in its fragment. Only
    // accounts.example/o/oauth2/approval may be logged, with everything from the question mark on
    // left out.
    panel->webView()->onLocationChange.dispatch("https://accounts.example/o/oauth2/approval?code=4/CODE-1234#x=TOKEN");
    expectNoSecretLogged("CODE-1234");
    expectNoSecretLogged("TOKEN");
    EXPECT_NE(logged.back().find("accounts.example/o/oauth2/approval"), std::string::npos) << logged.back();
}

/// The Google panel against real authorization pages.
class GoogleAuthViewTest : public AuthViewTest {
protected:
    void SetUp() override
    {
        // The base sets up the profile, the record and the stage that put relies on, so it runs
        // first.
        AuthViewTest::SetUp();
        GoogleAuthView::settings() = {"client", native::testing::SignInPages::Secret, pages.url(),
            "https://api.example", "http://127.0.0.1:1/back"};
    }

    // Waits for the form to load, fills its last field and submits with the given button: 0 sends
    // the passphrase, 1 cancels. It returns once the panel has reported an outcome.
    void signIn(const std::string& passphrase, std::size_t button)
    {
        panel = put<GoogleAuthView>();
        ASSERT_TRUE(panel->webView());
        const auto view = panel->webView();
        pumpUntil([&view] { return !view->fields().empty(); });
        view->fields().back()->setText(passphrase);
        view->submit(button);
        pumpUntil([this] { return !outcomes.empty(); });
    }

    // Turns HTTP as well as timers and queued work, since a sign-in passes through all of them.
    // The condition is tested again after the loop, so running out of turns fails the test instead
    // of passing unnoticed.
    template <class Done> void pumpUntil(Done done)
    {
        for (int turn = 0; turn < MostTurns && !done(); ++turn) {
            io::HttpClient::wait(std::chrono::milliseconds(2));
            io::HttpClient::pump();
            settle();
        }
        ASSERT_TRUE(done());
    }

    // A member, so the pages exist before SetUp asks for their address and last until the test is
    // over.
    native::testing::SignInPages pages;
    std::shared_ptr<GoogleAuthView> panel;
};

TEST_F(GoogleAuthViewTest, SignsInWithTheTradedTokenAndTakesItselfOff)
{
    signIn(native::testing::SignInPages::Passphrase, 0);
    EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
    EXPECT_EQ(record->accessToken(), native::testing::SignInPages::Token);
    EXPECT_EQ(record->uid(), "Google User");
    EXPECT_EQ(record->loginNetwork(), "GG");
    // On success and on failure alike the Google panel leaves its parent by itself, without a call
    // from the test.
    EXPECT_FALSE(panel->parent());
    EXPECT_FALSE(panel->webView());
    expectNoSecretLogged(native::testing::SignInPages::Token);
    expectNoSecretLogged(native::testing::SignInPages::Code);
}

TEST_F(GoogleAuthViewTest, ACancelledSignInFailsWithTheSimulatorNote)
{
    signIn("", 1);
    ASSERT_EQ(outcomes.size(), 1U);
    EXPECT_EQ(outcomes.front(), "access_denied NOTE: Google Auth doesn't work in the simulator");
    EXPECT_FALSE(record->accessToken());
    EXPECT_FALSE(panel->parent());
}

} // namespace
} // namespace quor::core
