/*
 * Checks FacebookSSO against a scripted device whose journal holds requests, events and the login
 * callback in one list, so a test can compare their order. The clock is manual: a queued answer
 * arrives only when settle() moves time on, fires the timers and drains the main queue. What the
 * device will answer is chosen through its public fields. The provider, the log target and the
 * clock mode are shared by the whole process, so TearDown puts them back after each test.
 */
#include "app/services/FacebookSSO.h"
#include "app/sso/ScriptedSignOn.h"
#include "core/logging/Log.h"
#include "core/platform/PlatformConstants.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/MainQueue.h"
#include "engine/runtime/Timer.h"

#include <gtest/gtest.h>

namespace quor::app {
namespace {

using testing::ScriptedSignOn;
using Journal = std::vector<std::string>;

// One settle() moves the clock 10 ms in steps of 1 ms. Several turns can be needed because answers
// chain: the login event leads to the profile request, and its reply to the friends request, each
// answered by a new delayed call.
constexpr int QuietTurns = 10;

class FacebookSSOTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setManual(true);
        native::SignOnExtension::provider() = [this] { return device; };
        core::Log::addTarget([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override
    {
        core::Log::removeTarget();
        native::SignOnExtension::provider() = nullptr;
        // The binding is disposed first, then settle() runs out whatever is still queued, while
        // the clock is manual and the fixture that the callbacks captured is alive.
        if (sso)
            sso->dispose();
        settle();
        Clock::setManual(false);
        Graveyard::release();
    }

    /// Runs the loop until every call that was waiting for the current event has run.
    static void settle()
    {
        for (int turn = 0; turn < QuietTurns; ++turn) {
            // The order matters: moving the clock makes timers due, firing them may queue work,
            // and draining last runs that work in the same turn.
            Clock::advance(1);
            Timer::fireDue();
            MainQueue::drain();
        }
    }

    // Creating the binding already writes "init app-17" into the journal, so a test that needs
    // another provider sets it before calling this.
    std::shared_ptr<FacebookSSO> make()
    {
        sso = create<FacebookSSO>("app-17");
        return sso;
    }

    /// Starts a login whose callback writes itself into the device's journal.
    bool login()
    {
        return sso->beginLogin("ignored", core::PlatformConstants::FACEBOOK_REQUIREMENTS(),
            [this] { device->journal.push_back("callback"); });
    }

    // Made together with the fixture, so a test can set its switches before make(). The provider
    // returns this same object each time, and its journal and session outlive a disposed binding.
    std::shared_ptr<ScriptedSignOn> device = std::make_shared<ScriptedSignOn>();
    std::shared_ptr<FacebookSSO> sso;
    Journal logged;
};

TEST_F(FacebookSSOTest, AFirstLoginFetchesTheProfileAndTheFriendsBeforeItsCallbackAndNeverLogsTheToken)
{
    make();
    EXPECT_EQ(FacebookSSO::instance(), sso);
    ASSERT_TRUE(sso->supportsSSO());
    EXPECT_FALSE(sso->fbName());

    ASSERT_TRUE(login());
    // Nothing has settled yet, so the request is the last entry and its answer is still queued.
    // The permissions reach the device as one text joined with commas.
    EXPECT_EQ(device->journal.back(),
        "login basic_info,user_location,read_requests,user_games_activity,friends_games_activity");
    settle();

    // The space after "loggedIn" belongs to the entry: the device writes the event name, a space
    // and the graph path, which is empty for this event.
    const Journal expected{"init app-17",
        "login basic_info,user_location,read_requests,user_games_activity,friends_games_activity", "event loggedIn ",
        "me", "event rawReply me", "friends installed", "event rawReply me/friends", "callback"};
    EXPECT_EQ(device->journal, expected);
    EXPECT_EQ(sso->fbAccesToken(), "native-token");
    EXPECT_EQ(sso->fbUid(), "10");
    // The expiry date is the value that the scripted profile carries as "updated_time".
    EXPECT_EQ(sso->fbExpireDate(), "2026-12-01T10:00:00+0000");
    EXPECT_EQ(sso->fbName(), "Me");
    for (const auto& line : logged)
        EXPECT_EQ(line.find("native-token"), std::string::npos) << line;
}

TEST_F(FacebookSSOTest, ALoginWhileSignedInWithKnownFriendsEndsRightAfterTheProfile)
{
    make();
    login();
    settle();
    // Drops the entries of the first login, so the comparison below sees the second one alone.
    device->journal.clear();

    ASSERT_TRUE(login());
    settle();
    // There is no "login" entry because the session is still open, and no "friends" entry because
    // the list of the first login is kept. The profile is fetched again each time.
    EXPECT_EQ(device->journal, (Journal{"me", "event rawReply me", "callback"}));
}

TEST_F(FacebookSSOTest, ACancelledLoginRunsTheCallbackAtOnceWithNoToken)
{
    device->cancelLogin = true;
    make();
    login();
    settle();
    EXPECT_EQ(device->journal.back(), "callback");
    // The entry just before the callback is the cancel event itself, which shows that neither
    // profile nor friends were requested in between.
    EXPECT_EQ(device->journal.at(device->journal.size() - 2), "event loginCanceled ");
    EXPECT_EQ(sso->fbAccesToken(), "");
    EXPECT_FALSE(sso->fbLogout());
}

TEST_F(FacebookSSOTest, AWaitingLoginAlsoEndsOnADialogOrPublishEvent)
{
    // With answers off the login request stays open, so only the event fired by hand below can end
    // it.
    device->answers = false;
    make();
    for (const auto type :
        {native::SignOnEventType::DialogFinished, native::SignOnEventType::PublishPermissionFailed}) {
        // After clearing, the entries are the login request at 0, the fired event at 1 and the
        // callback at 2. The second pass starts a new login on the same binding, which works only
        // if the first one has ended.
        device->journal.clear();
        sso->beginLogin(
            "", core::PlatformConstants::FACEBOOK_REQUIREMENTS(), [this] { device->journal.push_back("callback"); });
        device->fire({.type = type});
        settle();
        ASSERT_GE(device->journal.size(), 3U);
        EXPECT_EQ(device->journal.at(2), "callback") << native::signOnEventName(type);
    }
}

TEST_F(FacebookSSOTest, InstalledFlagsAreUnknownUntilTheFriendsArrive)
{
    make();
    EXPECT_EQ(sso->hasInstalledGame("FB_11"), -1);
    login();
    settle();

    // The answers are 1 for a friend who has the game, 0 for a friend who has not, and -1 for an
    // id that is not in the list. "FB_11" and "fb_11" are both looked up as "11"; "Fb_11" keeps
    // its mixed-case prefix and so matches nobody.
    const std::vector<std::pair<std::string, int>> cases{
        {"FB_11", 1}, {"11", 1}, {"fb_11", 1}, {"FB_12", 0}, {"12", 0}, {"13", -1}, {"Fb_11", -1}};
    for (const auto& [uid, answer] : cases)
        EXPECT_EQ(sso->hasInstalledGame(uid), answer) << uid;
}

TEST(FacebookSSOIds, OnlyTheVeryStartOfTheTextLosesItsPrefix)
{
    // Only the exact spellings "FB_" and "fb_" are cut, once and at position 0: a leading space
    // protects the prefix, and a later id in a list keeps its own. A bare prefix becomes an empty
    // text, while no value stays no value.
    const std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> cases{{"FB_1", "1"},
        {"fb_1", "1"}, {"FB_1,FB_2", "1,FB_2"}, {"Fb_1", "Fb_1"}, {" FB_1", " FB_1"}, {"1", "1"}, {"FB_", ""},
        {std::nullopt, std::nullopt}};
    for (const auto& [uid, fixed] : cases)
        EXPECT_EQ(FacebookSSO::fixUpId(uid), fixed) << uid.value_or("(none)");
}

TEST_F(FacebookSSOTest, TheRequestDialogAndThePhotoPostGetWhatTheCallerGave)
{
    make();
    sso->showFacebookRequestDialog("Play with me", "Quorvane", "game=3", std::vector<std::string>{"app_users"},
        std::vector<std::string>{"FB_1", "FB_2"}, std::vector<std::string>{"FB_9"}, true);
    ASSERT_TRUE(device->lastDialog);
    EXPECT_EQ(device->lastDialog->message, "Play with me");
    EXPECT_EQ(device->lastDialog->title, "Quorvane");
    EXPECT_EQ(device->lastDialog->data, "game=3");
    EXPECT_EQ(device->lastDialog->filters, "app_users");
    // The two ids form the text "FB_1,FB_2", from which only the prefix at the very start is cut,
    // giving "1,FB_2". The excluded ids below are passed on with their prefix.
    EXPECT_EQ(device->lastDialog->to, "1,FB_2");
    EXPECT_EQ(device->lastDialog->excludeIds, "FB_9");
    EXPECT_TRUE(device->lastDialog->frictionless);

    sso->shareGenericMessageWithImage("Won", "in 3 moves", true, nullptr);
    EXPECT_EQ(device->lastCaption, "Won\nin 3 moves");
}

TEST_F(FacebookSSOTest, ThePublishPermissionAnswersOnceAndIsForgottenByTheNextRun)
{
    make();
    std::vector<bool> answers;
    sso->requestWritePublish([&answers](bool granted) { answers.push_back(granted); });
    // The answer is never given inside the call; it comes with an event on a later turn.
    EXPECT_TRUE(answers.empty());
    settle();
    // A second grant arrives after the request was answered. Had the callback been kept, answers
    // would now hold two entries.
    device->fire({.type = native::SignOnEventType::PublishPermissionUpdated});
    settle();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(sso->hasRequestWritePublish());

    // The granted flag belongs to the binding, so a new one starts without it although the device
    // is the same.
    sso->dispose();
    make();
    EXPECT_FALSE(sso->hasRequestWritePublish());
    device->grantPublish = false;
    sso->requestWritePublish([&answers](bool granted) { answers.push_back(granted); });
    settle();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(FacebookSSOTest, ADeviceWithoutNativeSignOnSaysSoAndNeverLeavesACallerWaiting)
{
    native::SignOnExtension::provider() = nullptr;
    make();
    EXPECT_FALSE(sso->supportsSSO());
    EXPECT_FALSE(login());
    EXPECT_FALSE(sso->fbLogout());
    EXPECT_EQ(sso->fbAccesToken(), "");

    // Empty means the callback never ran, which a plain bool could not tell apart from a refusal.
    std::optional<bool> answer;
    sso->requestWritePublish([&answer](bool granted) { answer = granted; });
    settle();
    EXPECT_EQ(answer, false);
}

TEST_F(FacebookSSOTest, LogoutSignsOutANativeSessionOnly)
{
    make();
    EXPECT_FALSE(sso->fbLogout());
    login();
    settle();
    EXPECT_TRUE(sso->fbLogout());
    // The "loggedOut" event is still queued at this point, so the request is the last entry. The
    // name from the profile is still there as well.
    EXPECT_EQ(device->journal.back(), "logout");
    EXPECT_EQ(sso->fbName(), "Me");
}

} // namespace
} // namespace quor::app
