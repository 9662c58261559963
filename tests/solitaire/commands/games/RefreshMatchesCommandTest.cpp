#include "GamesTable.h"

#include "support/Relay.h"

#include "solitaire/commands/SolitaireCommandsService.h"

#include <cmath>

namespace quor::solitaire::test {

namespace {
const std::string listPath = "/matches/solitaire";
} // namespace

class Poller : public GamesTable {
protected:
    /// The manual clock's time when each of the first count requests went out.
    std::vector<double> timesOfRequests(std::size_t count)
    {
        std::vector<double> times;
        while (times.size() < count) {
            const auto target = times.size() + 1;
            if (!runUntil([&] { return relay->exchanges().size() >= target; })) {
                break;
            }
            times.push_back(Clock::nowMs());
        }
        return times;
    }
};

TEST_F(Poller, BacksOffQuadraticallyWhileNothingChanges)
{
    playAs(ann);
    useRelay();
    const auto start = Clock::nowMs();
    startPoller();
    const auto times = timesOfRequests(5);
    ASSERT_EQ(times.size(), 5U);
    std::vector<long> waits;
    double last = start;
    for (const auto time : times) {
        waits.push_back(std::lround(time - last));
        last = time;
    }
    EXPECT_EQ(waits, (std::vector<long>{0, 1000, 4000, 9000, 16000}));
    EXPECT_EQ(seen(listPath).size(), 5U);
}

TEST_F(Poller, ATickleWhilePausedWaitsForTheSwitchAndCallsBackOnce)
{
    playAs(ann);
    useRelay();
    poller = create<RefreshMatchesCommand>();
    EXPECT_TRUE(poller->paused());
    int calls = 0;
    const auto callback = std::make_shared<const RefreshMatchesCommand::Callback>([&calls] { ++calls; });
    poller->tickle(callback);
    poller->tickle(callback);
    settle(30);
    EXPECT_TRUE(relay->exchanges().empty());
    EXPECT_EQ(calls, 0);

    poller->setPaused(false);
    ASSERT_TRUE(runUntil([&] { return calls > 0; }));
    settle(2);
    EXPECT_EQ(calls, 1);
    poller->setPaused(true);
    const auto polls = relay->exchanges().size();
    settle(100);
    EXPECT_EQ(relay->exchanges().size(), polls);
    EXPECT_TRUE(SolitaireCommandsService::refreshMatchesCommand().paused()) << "the game's poller starts paused";
}

TEST_F(Poller, FetchesOutOfDateMatchesOneAtATimeInListOrder)
{
    const std::vector<std::string> ids = {invitedMatch(), invitedMatch()};
    playAs(ann);
    for (const auto& id : ids) {
        const auto turn = game(id);
        playTurn(*turn);
        Completions uploaded;
        SolitaireCommandsService::postUberMatchData(turn, uploaded.callback());
        ASSERT_TRUE(runUntil([&] { return uploaded.count == 1; }));
    }
    playAs(bob);
    useRelay();
    const auto first = match(SolitaireModel::matches()->models[0]->id.value_or(""))->id.value_or("");
    const auto second = SolitaireModel::matches()->models[1]->id.value_or("");
    startPoller();
    const auto times = timesOfRequests(7);
    ASSERT_EQ(times.size(), 7U);
    std::vector<std::string> targets;
    for (const auto& exchange : relay->exchanges()) {
        targets.push_back(exchange.target.substr(0, exchange.target.find('?')));
    }
    EXPECT_EQ(targets,
        (std::vector<std::string>{listPath, "/matches/" + first + "/data", listPath, "/matches/" + second + "/data",
            listPath, listPath, listPath}));
    EXPECT_EQ(std::lround(times[4] - times[0]), 0) << "each fetch is followed by a list poll at once";
    EXPECT_EQ(std::lround(times[5] - times[4]), 1000);
    EXPECT_EQ(std::lround(times[6] - times[5]), 4000);
    EXPECT_EQ(game(first)->gameBlob().blobRevisionId, 1);
    EXPECT_EQ(game(second)->gameBlob().blobRevisionId, 1);
}

TEST_F(Poller, ATokenRejectedDuringAFetchLetsPollingGoOn)
{
    const auto id = invitedMatch();
    playAs(ann);
    match(id)->blobRevisionId = 1;
    SolitaireModel::currentGameModel() = game(id);
    auto wrong = ann;
    wrong.accessToken = "not-a-token";
    loginAs(wrong);

    poller = create<RefreshMatchesCommand>();
    int listPolls = 0;
    poller->tickle(std::make_shared<const RefreshMatchesCommand::Callback>([&listPolls] { ++listPolls; }));
    poller->setPaused(false);
    ASSERT_TRUE(runUntil([&] { return view->logins == 1; }));
    // As the login screen does: the player's models go with the session.
    logout();
    EXPECT_TRUE(runUntil([&] { return listPolls == 1; })) << "the poller goes on as the guest";
}

} // namespace quor::solitaire::test
