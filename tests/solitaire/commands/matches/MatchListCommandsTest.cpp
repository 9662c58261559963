/*
 * Tests the commands that fetch the match list, join a match and pass the turn on, for logged-in
 * players, a guest and a rejected token. A test arranges accounts and matches directly on the
 * server, logs one account in and starts a command through SolitaireCommandsService. It then runs
 * the loop until a completion, a popup or the login screen shows how the command ended. Results
 * are read from the game's models, the server's own match record, the relay's exchanges and the
 * recording view. Retry waits run on the manual clock, so they can be checked exactly.
 */
#include "MatchCommandsTest.h"

#include "support/Relay.h"

#include "engine/runtime/Clock.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/GetMatchesCommand.h"
#include "solitaire/commands/service/PutJoinMatchCommand.h"
#include "solitaire/commands/service/PutNextTurnCommand.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"

namespace quor::solitaire::test {
namespace {

using testing::RelayFault;
using testing::RelayRule;

// Compared exactly, which works because runUntil moves the clock straight to each due timer.
constexpr double GUEST_ANSWER_MS = 100;
// Time on the manual clock from the first attempt of a failing join until its popup, all retry
// waits included. The rejected token test also uses it, as 62 seconds, to leave room for a retry
// that must not come.
constexpr double FULL_RETRY_CYCLE_MS = 62'000;

class MatchListTest : public MatchCommandsTest {
protected:
    // True means that the command completed, not that it succeeded: a refused list completes too.
    // False means that the loop ran dry or out of time.
    bool fetchList()
    {
        bool completed = false;
        SolitaireCommandsService::getMatches([&] { completed = true; });
        return runUntil([&] { return completed; });
    }
    std::vector<std::string> listTargets() const
    {
        std::vector<std::string> targets;
        for (const auto& exchange : relay->exchanges()) {
            if (exchange.method == "GET" && exchange.target.rfind("/matches/solitaire", 0) == 0) {
                targets.push_back(exchange.target);
            }
        }
        return targets;
    }
};

TEST_F(MatchListTest, TheListRequestNamesTheRevisionsTheDeviceHolds)
{
    const auto ann = account("ann");
    const auto bob = account("bob");
    const auto first = arrangeInvitation(ann, bob);
    const auto second = arrangeInvitation(ann, bob);
    loginAs(ann);
    useRelay();

    ASSERT_TRUE(fetchList());
    ASSERT_TRUE(SolitaireModel::matches()->hasMatch(first));
    ASSERT_TRUE(SolitaireModel::matches()->hasMatch(second));
    ASSERT_TRUE(fetchList());

    const auto targets = listTargets();
    ASSERT_EQ(targets.size(), 2U);
    // The first request starts from a device without matches, so it names no revisions; the second
    // names both, in the form "12:1,13:1".
    EXPECT_EQ(targets[0].find("knownRevisions"), std::string::npos);
    const auto& matches = *SolitaireModel::matches();
    // Built in the model's own order, since the request has to list the same items in the same
    // order to be found as one substring.
    std::string known;
    for (const auto& item : matches.getKnownMatches()) {
        known += (known.empty() ? "" : ",") + item;
    }
    EXPECT_NE(targets[1].find("&knownRevisions=" + known), std::string::npos) << targets[1];
    EXPECT_NE(known.find(first + ":1"), std::string::npos);
    EXPECT_EQ(logged(GetMatchesCommand::FAILED_WARNING), 0U);
}

TEST_F(MatchListTest, AFailedListCompletesWithAWarningAndNoPopup)
{
    const auto ann = account("ann");
    arrangeInvitation(ann, account("bob"));
    loginAs(ann);
    // The rule does not run out, so a retry is refused as well and the command ends on its failure
    // path.
    useRelay().script({"GET", "/matches/solitaire", 0, RelayFault::Refuse, {}, RelayRule::kAlways});

    ASSERT_TRUE(fetchList());

    EXPECT_EQ(logged(GetMatchesCommand::FAILED_WARNING), 1U);
    EXPECT_TRUE(SolitaireModel::matches()->models.empty());
    EXPECT_TRUE(view->popups.empty());
    EXPECT_EQ(view->logins, 0);
    EXPECT_TRUE(SolitaireService::authentication().isLoggedIn());
}

TEST_F(MatchListTest, AGuestsListStaysUnchangedAndCompletesAfterATenthOfASecond)
{
    // Nobody is logged in here; the relay is installed only to show that the guest's request does
    // not reach the network.
    useRelay();
    const auto startMs = Clock::nowMs();
    bool completed = false;
    double completedMs = 0;
    SolitaireCommandsService::getMatches([&] {
        completed = true;
        completedMs = Clock::nowMs();
    });

    ASSERT_TRUE(runUntil([&] { return completed; }));
    EXPECT_DOUBLE_EQ(completedMs - startMs, GUEST_ANSWER_MS);
    EXPECT_TRUE(SolitaireModel::matches()->models.empty());
    EXPECT_TRUE(relay->exchanges().empty());
    EXPECT_EQ(logged("MatchesModel"), 0U);
}

TEST_F(MatchListTest, JoiningAddsMeOnceAndLeavesAFullMatchAsItIs)
{
    const auto ann = account("ann");
    const auto bob = account("bob");
    const auto id = arrangeInvitation(ann, bob);
    loginAs(bob);
    ASSERT_TRUE(fetchList());
    int completions = 0;

    SolitaireCommandsService::putJoinMatch(id, counter(completions));
    ASSERT_TRUE(runUntil([&] { return completions == 1; }));
    const std::vector<std::string> seated{ann.userId, bob.userId};
    EXPECT_EQ(SolitaireModel::matches()->getMatchModel(id)->players, seated);
    EXPECT_EQ(serverMatch(ann, id)["players"], nlohmann::json(seated));
    EXPECT_EQ(logged(PutJoinMatchCommand::ALREADY_SEATED_ERROR), 0U);

    // The second join finds bob already among the players. It logs the error and leaves the list
    // alone, yet still completes, so a caller waiting on it can go on.
    SolitaireCommandsService::putJoinMatch(id, counter(completions));
    ASSERT_TRUE(runUntil([&] { return completions == 2; }));
    EXPECT_EQ(SolitaireModel::matches()->getMatchModel(id)->players, seated);
    EXPECT_EQ(logged(PutJoinMatchCommand::ALREADY_SEATED_ERROR), 1U);
    EXPECT_EQ(view->shows, view->hides);
}

TEST_F(MatchListTest, JoiningAMatchTheServerDoesNotHaveRetriesThenAsksThePlayer)
{
    loginAs(account("bob"));
    const auto startMs = Clock::nowMs();
    int completions = 0;

    SolitaireCommandsService::putJoinMatch("404404", counter(completions));
    ASSERT_TRUE(runUntil([&] { return !view->popups.empty(); }));

    EXPECT_DOUBLE_EQ(Clock::nowMs() - startMs, FULL_RETRY_CYCLE_MS);
    // The reference stays good when the second popup is pushed: the view's vector holds shared
    // pointers, and the first one is not removed.
    const auto& popup = *view->popups.front();
    EXPECT_EQ(popup.priority, PopupModel::POPUP_PRIORITY_HIGH);
    EXPECT_EQ(popup.buttonLabels.size(), 1U);
    EXPECT_EQ(logged(std::string("QuorvaneService Error [") + PutJoinMatchCommand::ERROR_MESSAGE_ID), 1U);
    EXPECT_EQ(view->loading, 0);
    EXPECT_EQ(completions, 0);

    // Pressing the button runs the whole cycle again, so the second popup comes at 2 * 62000 =
    // 124000 ms. The completion is held back until a popup is dismissed.
    popup.callbacks.front()();
    ASSERT_TRUE(runUntil([&] { return view->popups.size() == 2; }));
    EXPECT_DOUBLE_EQ(Clock::nowMs() - startMs, 2 * FULL_RETRY_CYCLE_MS);
    view->popups.back()->onDismiss();
    EXPECT_EQ(completions, 1);
}

TEST_F(MatchListTest, TheNextTurnGoesToWhoeverTheGameSaysPlaysNext)
{
    const auto ann = account("ann");
    const auto bob = account("bob");
    const auto id = arrangeInvitation(ann, bob);
    directCall(bob, "PUT", "/matches/" + id + "/players/me");
    loginAs(ann);
    ASSERT_TRUE(fetchList());
    const auto game = SolitaireModel::gameModels()->getGame(SolitaireModel::matches()->getMatchModel(id));
    ASSERT_TRUE(game->isMyTurn());
    useRelay();
    int completions = 0;

    for (const auto& next : {bob.userId, ann.userId}) {
        SCOPED_TRACE(next);
        game->nextTurn();
        ASSERT_EQ(game->isMyTurn(), next == ann.userId);
        SolitaireCommandsService::putNextTurn(game, counter(completions));
        const auto expected = completions + 1;
        ASSERT_TRUE(runUntil([&] { return completions == expected; }));

        EXPECT_EQ(serverMatch(ann, id)["nextturnplayers"], nlohmann::json::array({next}));
        // The closing "?" pins the whole path, and each player is named in one round only, so the
        // count is 1 both times.
        EXPECT_EQ(relayed("POST", "/matches/" + id + "/nextturnplayers/" + next + "?"), 1U);
    }
    EXPECT_EQ(view->shows, 2);
    EXPECT_EQ(view->loading, 0);
}

// A rejected token is never retried: the session ends at the login screen without completion.
TEST_F(MatchListTest, EveryCommandWithARejectedTokenEndsAtTheLoginScreen)
{
    const auto ann = account("ann");
    const auto bob = account("bob");
    const auto id = arrangeInvitation(ann, bob);
    // Id, name and expiry date stay bob's, so the token alone is wrong.
    auto stale = bob;
    stale.accessToken = "not-a-token";
    const std::vector<std::pair<std::string, std::function<void(SolitaireCommandsService::Callback)>>> commands{
        {"join", [&](auto done) { SolitaireCommandsService::putJoinMatch(id, std::move(done)); }},
        {"invite", [&](auto done) { SolitaireCommandsService::putNewMatch(ann.userId, std::move(done)); }},
        {"random", [](auto done) { SolitaireCommandsService::putNewRandom(std::move(done)); }},
        {"solo", [](auto done) { SolitaireCommandsService::putNewMatchSinglePlayer(std::move(done)); }},
        {"next turn",
            [](auto done) {
                SolitaireCommandsService::putNextTurn(
                    SolitaireModel::gameModels()->getSinglePlayerGame(), std::move(done));
            }},
    };
    for (const auto& [name, start] : commands) {
        SCOPED_TRACE(name);
        // The login is made anew in each round because the rejected token ended the session of the
        // round before.
        loginAs(stale);
        const auto loginsBefore = view->logins;
        int completions = 0;

        start(counter(completions));
        ASSERT_TRUE(runUntil([&] { return view->logins > loginsBefore; }));
        // A full retry cycle passes after the login screen was asked for, so a hidden retry, a
        // second login request or a late completion would show in the checks below.
        settle(FULL_RETRY_CYCLE_MS / 1000);

        EXPECT_FALSE(SolitaireService::authentication().isLoggedIn());
        EXPECT_EQ(view->logins, loginsBefore + 1);
        EXPECT_EQ(view->loading, 0);
        EXPECT_EQ(completions, 0);
    }
    EXPECT_TRUE(view->popups.empty());
}

} // namespace
} // namespace quor::solitaire::test
