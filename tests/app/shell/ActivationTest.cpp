/*
 * Exercises what the shell does when the game leaves and regains the foreground, and how the badge
 * number is counted. A test sets what the server will say, calls startUp(), switches with
 * deactivate() and activate(), and reads the counters in calls. A young sign-in changes the
 * outcome: it holds back quitting, muting and the badge report, but not the veil. Version checks
 * run on seconds the test advances, and their replies come through answer().
 */
#include "ShellFixture.h"

#include "app/BadgeCount.h"
#include "engine/runtime/Uncaught.h"
#include "solitaire/model/MatchModel.h"

#include <stdexcept>

namespace quor::testing {
namespace {

using ShellActivation = ShellFixture;

enum class Mark { None, UncaughtError, ConfigChanged };

struct QuitCase {
    const char* name;
    Mark mark;
    bool desktop;
    bool inLogin;
    bool loginHung;
    bool quits;
};

TEST_F(ShellActivation, QuitsAtDeactivationOnlyWhenMarkedOutsideASignInAndNeverOnTheDesktop)
{
    // The desktop outranks both reasons to quit. Elsewhere a young sign-in holds back a mark,
    // while a hung one quits even without a mark.
    const QuitCase cases[] = {
        {"clean run", Mark::None, false, false, false, false},
        {"after an uncaught error", Mark::UncaughtError, false, false, false, true},
        {"after the configuration changed", Mark::ConfigChanged, false, false, false, true},
        {"desktop after an error", Mark::UncaughtError, true, false, false, false},
        {"marked, during a young sign-in", Mark::UncaughtError, false, true, false, false},
        {"a sign-in hung past 120 s", Mark::None, false, false, true, true},
        {"a sign-in hung, on the desktop", Mark::None, true, false, true, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The marks are static and would carry over from one case to the next. The quitter is set
        // again after the reset.
        solitaire::SolitaireUpdate::reset();
        solitaire::SolitaireUpdate::setQuitter([this] { ++calls.quits; });
        // The old name is the remembered one, so a server that names config_new.xml counts as a
        // change.
        core::Preferences::setProperty(solitaire::SolitaireUpdate::GAME_CONFIG_KEY, "config_old.xml");
        calls = {};
        inLogin = test.inLogin;
        loginHung = test.loginHung;
        serverSays(0, test.mark == Mark::ConfigChanged ? "config_new.xml" : "config_old.xml");
        startUp(test.desktop);
        if (test.mark == Mark::UncaughtError) {
            // guard() keeps the exception from ending the test and leaves the mark that the next
            // deactivation reads.
            Uncaught::guard([] { throw std::runtime_error("boom"); });
        }
        app->deactivate();
        EXPECT_EQ(calls.quits, test.quits ? 1 : 0);
        app->dispose();
        app.reset();
    }
}

TEST_F(ShellActivation, ADeactivationDuringAYoungSignInKeepsTheSessionButStillVeils)
{
    serverSays(0);
    startUp();
    inLogin = true;
    app->deactivate();
    EXPECT_EQ(calls.busyStarts, 1) << "the veil goes up";
    EXPECT_EQ(calls.badgeReports, 0);
    EXPECT_TRUE(calls.mutes.empty()) << "the music plays on";
    EXPECT_FALSE(app->versionCheckArmed());

    // The same app, now outside a sign-in, does report and mute, so it was the sign-in that held
    // both back.
    inLogin = false;
    app->activate();
    app->deactivate();
    EXPECT_EQ(calls.badgeReports, 1);
    ASSERT_FALSE(calls.mutes.empty());
    EXPECT_TRUE(calls.mutes.back());
}

TEST_F(ShellActivation, EveryActivationSaysTheGameIsReadyAndAnswersTheVeil)
{
    serverSays(0);
    startUp();
    int ready = 0;
    // Added after startUp(), so a signal sent during the start isn't counted.
    app->onGameReady.add([&ready] { ++ready; });
    app->deactivate();
    app->activate();
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(calls.busyStops, calls.busyStarts);
    EXPECT_FALSE(calls.mutes.back()) << "the music resumes";
}

TEST_F(ShellActivation, AnActivationSoonAfterADeactivationFetchesNothingUntil300SecondsHavePassed)
{
    serverSays(0);
    startUp();
    EXPECT_EQ(calls.versionFetches, 1);
    advanceSeconds(10);
    app->deactivate();
    EXPECT_FALSE(app->versionCheckArmed());
    advanceSeconds(1);
    app->activate();
    EXPECT_EQ(calls.versionFetches, 1);
    EXPECT_TRUE(app->versionCheckArmed());

    // The wait runs from the activation, not from the first fetch 11 seconds earlier: one second
    // short of the limit nothing is fetched, and the next second brings the second fetch.
    advanceSeconds(app::solitaire::MIN_VERSION_CHECK_TIME_S - 1);
    EXPECT_EQ(calls.versionFetches, 1);
    advanceSeconds(1);
    EXPECT_EQ(calls.versionFetches, 2);
    answer(versionDone);
    EXPECT_TRUE(app->versionCheckArmed()) << "each check arms the next";
    advanceSeconds(app::solitaire::MIN_VERSION_CHECK_TIME_S);
    EXPECT_EQ(calls.versionFetches, 3);
}

TEST_F(ShellActivation, APeriodicCheckThatFindsTheClientOutdatedShowsTheNoticeEachTime)
{
    serverSays(0);
    startUp();
    // One above the client's own version makes it outdated. The start was answered with 0, so the
    // notice comes from the periodic checks.
    serverSays(solitaire::ClientVersion::VERSION + 1);
    for (int check = 0; check < 2; ++check) {
        advanceSeconds(app::solitaire::MIN_VERSION_CHECK_TIME_S);
        answer(versionDone);
        EXPECT_EQ(overlay->children().size(), 1U) << "one notice, shown again";
    }
}

TEST_F(ShellActivation, TheBadgeCountsMatchesAgainstSomeoneThatWaitForThePlayer)
{
    const auto me = solitaire::MatchModel::getMyUserId();
    const auto match = [&me](const char* mode, std::int32_t revision, bool myTurn) {
        auto made = solitaire::MatchModel::create();
        made->matchmakingmode = mode;
        made->blobRevisionId = revision;
        made->players = {me, "rival"};
        made->nextturnplayers = {myTurn ? me : std::string("rival")};
        return made;
    };
    using solitaire::MatchModel;
    EXPECT_EQ(app::BadgeCount::count({}), 0);
    EXPECT_EQ(app::BadgeCount::count({match(MatchModel::MODE_SINGLE_PLAYER, 3, true)}), 0);
    EXPECT_EQ(app::BadgeCount::count({match(MatchModel::MODE_RANDOM, 0, true)}), 1)
        << "a random match counts before its first record";
    // A manual match without a record stays out even when it is the player's turn.
    EXPECT_EQ(app::BadgeCount::count({match(MatchModel::MODE_MANUAL, 0, true)}), 0);
    // Two of the three count: the manual match on the player's turn and the random one. The match
    // where the rival moves next is left out.
    EXPECT_EQ(app::BadgeCount::count({match(MatchModel::MODE_MANUAL, 2, true), match(MatchModel::MODE_MANUAL, 2, false),
                  match(MatchModel::MODE_RANDOM, 1, true)}),
        2);
}

} // namespace
} // namespace quor::testing
