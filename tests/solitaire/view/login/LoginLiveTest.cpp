/*
 * Plays sign-in attempts on the login screen from start to outcome, on a simulated device with a
 * real server behind the network. The fixture installs a platform around a chosen network, then
 * open() builds the screen, hangs counting listeners on its three exits and puts it on the stage.
 * The network has to be installed before open(), because the tests see results as soon as the
 * screen is staged. Tests then wait for an exit or a popup and compare the counts with the static
 * login state, which is shared by all screens and so is reset for each test.
 */
#include "solitaire/commands/live/DeviceStandIns.h"
#include "solitaire/commands/live/LiveServerTest.h"
#include "support/Relay.h"

#include "common/assets/AssetManager.h"
#include "common/assets/defs/ConfigDef.h"
#include "common/ui/ComponentRegistry.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorLabel.h"
#include "core/platform/AbstractPlatform.h"
#include "core/platform/IAssetCache.h"
#include "core/service/Authentication.h"
#include "core/social/AbstractSocialNetwork.h"
#include "core/social/SocialNetworkMobile.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Clock.h"
#include "native/socialweb/SocialWebApi.h"
#include "solitaire/model/AchievementsBlob.h"
#include "solitaire/model/AchievementsModel.h"
#include "solitaire/model/CachedBlobs.h"
#include "solitaire/model/GameSettings.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"
#include "solitaire/view/login/Login.h"

#include <map>

namespace quor::solitaire::test {
namespace {

// One millisecond past the limit, converted from seconds: a limit of 120 seconds would give
// 120001.
constexpr double kHungMs = Login::kMaxLoginTime * 1000.0 + 1;
constexpr const char* kMeData = "/me/solitaire";

// Reads the service address at the moment of the call. A test that puts the relay in the way
// afterwards therefore builds and installs a new network, rather than keeping the one from SetUp.
std::shared_ptr<core::ISocialNetworkInterface> gameNetwork()
{
    return std::make_shared<core::SocialNetworkMobile>(
        std::make_shared<native::SocialWebApi>(SolitaireService::SERVICE_URL()),
        [](const display::Rectangle&, std::shared_ptr<core::Authentication> session,
            std::shared_ptr<native::ISocialWebApi>) { return std::make_shared<SignedInPanel>(session); });
}

/// A network whose sign-in never answers.
class SilentNetwork : public core::AbstractSocialNetwork {
public:
    // Drops the SignedIn callback without calling it, so the attempt that began stays open for as
    // long as the test likes.
    void init(const std::optional<std::string>&, std::shared_ptr<core::Authentication>, const display::Rectangle&,
        std::shared_ptr<display::DisplayObjectContainer>, SignedIn) override
    {
    }
};
} // namespace

/// The login screen on a stage of its own, with plain widgets in its slots, over the game's social
/// network and the real server.
class LoginLive : public LiveServerTest {
protected:
    // The base set-up runs first. Login's run state and the settings are static, so they are
    // cleared here or an earlier test's attempt would leak into this one. The network comes last
    // and can still be replaced by a test before it calls open().
    void SetUp() override
    {
        LiveServerTest::SetUp();
        common::AssetManager::setConfig(std::make_shared<common::ConfigDef>());
        common::registerCommonClasses();
        Login::registerClass();
        Login::resetRun();
        GameSettings::resetMemoryOnly();
        CachedBlobs::registerWithCache();
        ended = Login::attemptEnded().add([this] { ++attemptsEnded; });
        useNetwork(gameNetwork());
    }

    void TearDown() override
    {
        // The signal is static and its listener captures this fixture, so it must be dropped
        // before the fixture is destroyed.
        Login::attemptEnded().removeAll();
        if (screen) {
            screen->removeFromParent(true);
        }
        core::Platform::install(nullptr);
        common::AssetManager::setConfig(nullptr);
        LiveServerTest::TearDown();
    }

    // Every platform installed here gets the same files object, so progress saved by a test is
    // still there after it swaps the network.
    void useNetwork(std::shared_ptr<core::ISocialNetworkInterface> network)
    {
        core::Platform::install(std::make_shared<core::AbstractPlatform>(files, std::move(network), nullptr));
    }

    // Fills the widget slots, the first-use flag and the listeners before the screen joins the
    // stage, so whatever it does on arrival finds its widgets and is counted.
    void open(bool firstUseGame = false)
    {
        screen = create<Login>();
        screen->firstUseGame = firstUseGame;
        screen->facebookAuthButton = create<common::QuorButton>(nullptr);
        screen->skipButton = create<common::QuorButton>(nullptr);
        for (auto* label : {&screen->statusLabel, &screen->disclosureLabel, &screen->versionLabel}) {
            *label = create<common::QuorLabel>(nullptr);
        }
        for (auto* signal : {&screen->onContinue, &screen->onSkipLogin, &screen->onFUX}) {
            signal->add([this, signal](std::shared_ptr<Login>) { ++led[signal]; });
        }
        stage->addChild(screen);
    }

    // Indexing the map adds a zero entry for a signal that has not fired, which is why this is not
    // const. The zero leaves outcomes() unchanged.
    int ledBy(Signal<std::shared_ptr<Login>>& signal) { return led[&signal]; }
    // Adds up the three exits, so a total of 1 proves that one exit fired once; a continue
    // followed by a skip would give 2.
    int outcomes() const
    {
        int total = 0;
        for (const auto& [signal, count] : led) {
            total += count;
        }
        return total;
    }
    // True when all three parts are visible. A false result therefore says that at least one is
    // hidden, not that all are.
    bool buttonsShown() const
    {
        return screen->facebookAuthButton->visible() && screen->skipButton->visible()
            && screen->disclosureLabel->visible();
    }

    /// A guest's progress with a piece of the first deck done, saved on the device.
    void saveGuestProgress()
    {
        // Marks piece "1" of deck 0 and stores the blob under the name the cache reads, so it must
        // run before the screen loads the progress. The skip test later expects a completion count
        // of 1 for that deck.
        auto progress = std::make_shared<AchievementsBlob>();
        progress->getDeckStats(0).deckCompletion.flags["1"] = true;
        files->files["achievements.obj"] = CachedBlobs::of(std::shared_ptr<const AchievementsBlob>(progress));
    }

    std::shared_ptr<SavedFiles> files = std::make_shared<SavedFiles>();
    std::shared_ptr<display::Stage> stage = create<display::Stage>(320, 568);
    std::shared_ptr<Login> screen;
    // Keyed by the address of the screen's signal, so the counts make sense while that screen is
    // alive.
    std::map<Signal<std::shared_ptr<Login>>*, int> led;
    int attemptsEnded = 0;
    Connection ended;
};

TEST_F(LoginLive, AFreshInstallationShowsTheButtonsAtOnceAndEndsTheAttempt)
{
    open();

    // Checked without running any frames: with no stored session the buttons appear during open()
    // itself.
    EXPECT_TRUE(buttonsShown());
    EXPECT_EQ(attemptsEnded, 1);
    EXPECT_FALSE(Login::isInLoginProcess());
    EXPECT_EQ(outcomes(), 0);
}

TEST_F(LoginLive, AStoredSessionSignsInWithoutATouchAndContinuesOnce)
{
    loginAs(account("stored"));
    open();

    ASSERT_TRUE(runUntil([&] { return outcomes() > 0; }));
    // Time goes on after the first outcome so that a second, late one would be counted and fail
    // the checks below.
    settle();
    EXPECT_EQ(ledBy(screen->onContinue), 1);
    EXPECT_EQ(outcomes(), 1);
    EXPECT_EQ(attemptsEnded, 1);
    EXPECT_FALSE(buttonsShown());
}

TEST_F(LoginLive, AFailedPlayerDataLoadShowsTheButtonsAgainInsteadOfContinuing)
{
    loginAs(account("nodata"));
    // The session is made before this rule exists, and the rule refuses player data requests for
    // good, so the sign-in can succeed while the load behind it cannot.
    useRelay().script({"GET", kMeData, 0, testing::RelayFault::Refuse, {}, testing::RelayRule::kAlways});
    useNetwork(gameNetwork());
    open();

    ASSERT_TRUE(runUntil([&] { return !view->popups.empty(); }, std::chrono::seconds(120)));
    // Stands in for the player closing the popup; the buttons are looked at after that, not while
    // it is open.
    view->popups.front()->onDismiss();
    settle();

    EXPECT_EQ(outcomes(), 0);
    EXPECT_TRUE(buttonsShown());
}

TEST_F(LoginLive, SkipReadsTheGuestsSavedProgressBeforeTheFirstUseTest)
{
    // The finished piece marks the guest as someone who has played. Even with firstUseGame set,
    // the screen must take the skip exit, and the first-time setting must stay true.
    saveGuestProgress();
    open(true);
    screen->skipButton->onRelease.dispatch();
    runUntil([&] { return outcomes() > 0; });

    EXPECT_EQ(ledBy(screen->onSkipLogin), 1);
    EXPECT_EQ(ledBy(screen->onFUX), 0);
    EXPECT_EQ(SolitaireModel::achievements()->getDeckCompletionCount(0, 4), 1);
    EXPECT_TRUE(GameSettings::FIRST_TIME());
}

TEST_F(LoginLive, TheFirstUseTestClearsTheSettingEvenWhenTheTutorialIsRefused)
{
    // The counterpart of the test above: with no saved progress the first-use path is taken and
    // the setting is cleared. The total is checked instead of a particular exit, as the point is
    // that the player is led on once.
    open(true);
    screen->skipButton->onRelease.dispatch();
    settle(1);

    EXPECT_FALSE(GameSettings::FIRST_TIME());
    EXPECT_EQ(outcomes(), 1);
}

TEST_F(LoginLive, AnAttemptThatNeverAnswersCountsAsHungAfterTwoMinutes)
{
    useNetwork(std::make_shared<SilentNetwork>());
    open();
    EXPECT_TRUE(Login::isInLoginProcess());
    EXPECT_FALSE(Login::somethingWentWrongInLoginProcess());

    // Passing the limit changes the answers of both queries, yet no end is dispatched:
    // attemptsEnded stays 0, so a listener to that signal hears nothing about a hung attempt.
    Clock::advance(kHungMs);
    EXPECT_FALSE(Login::isInLoginProcess());
    EXPECT_TRUE(Login::somethingWentWrongInLoginProcess());
    EXPECT_EQ(attemptsEnded, 0);
}

} // namespace quor::solitaire::test
