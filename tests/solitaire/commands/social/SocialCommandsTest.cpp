/*
 * Runs the social commands for scores, achievements, requests and the leaderboard against two
 * kinds of network. The scripted one refuses a chosen number of calls and notes the clock time of
 * each, which shows how often and how far apart a command retries. The live one talks to the test
 * server's web API, so what one account sends can be read back by another. Both are installed as
 * the platform's network, where the commands find them, so a test installs its network before it
 * creates a command. Results come through callbacks, which the tests count to catch a missing or
 * repeated answer.
 */
#include "solitaire/commands/live/DeviceStandIns.h"
#include "solitaire/commands/live/LiveServerTest.h"

#include "core/platform/IPlatform.h"
#include "core/platform/MobilePlatform.h"
#include "core/platform/PlatformConstants.h"
#include "core/service/Authentication.h"
#include "core/social/AbstractSocialNetwork.h"
#include "core/social/ISignInPanel.h"
#include "core/social/SocialNetworkMobile.h"
#include "core/social/SocialNetworkUser.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Object.h"
#include "native/socialweb/SocialWebApi.h"
#include "solitaire/commands/service/FBDeleteRequest.h"
#include "solitaire/commands/service/FBPostAchievementCommand.h"
#include "solitaire/commands/service/FBPostScoreCommand.h"
#include "solitaire/commands/service/FBRequestDataHelper.h"
#include "solitaire/commands/service/FBUpdateLeaderboard.h"
#include "solitaire/commands/service/FPGetPendingRequests.h"
#include "solitaire/model/AchievementsModel.h"
#include "solitaire/model/GameSettings.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"

namespace quor::solitaire::test {

namespace {

constexpr const char* appId = "777";
constexpr double msPerSecond = 1000;

/// A network that fails the first calls of each kind, and records when each call came.
class ScriptedNetwork : public core::AbstractSocialNetwork {
public:
    void postScore(std::int32_t score, Reply callback) override
    {
        // The score is noted before the answer is chosen, so refused posts are recorded too.
        scores.push_back(score);
        answer(callback, true);
    }
    void postAchievement(const std::string& url, Reply callback) override
    {
        achievements.push_back(url);
        answer(callback, true);
    }
    void readFriendsScores(Flag callback) override
    {
        // The time is stored first, so the size of the list is the number of the current call.
        // With two failures, calls 1 and 2 report false and call 3 reports true. This read has
        // just a flag to answer with, so it can't go through answer().
        times.push_back(Clock::nowMs());
        callback(times.size() > failures);
    }
    void getAllRequests(const std::string&, Reply callback) override { answer(callback, "pending"); }
    void deleteRequest(const std::string&, Reply callback) override { answer(callback, true); }

    // Counted over the calls of every kind together, as they share the one list of times.
    std::size_t failures = 0;
    std::vector<double> times;
    std::vector<std::int32_t> scores;
    std::vector<std::string> achievements;

private:
    // Answers before the network call returns, so any delay seen between two calls comes from the
    // command's own retry wait and not from the network.
    void answer(const Reply& callback, const serial::Value& result)
    {
        times.push_back(Clock::nowMs());
        const auto call = static_cast<int>(times.size());
        if (times.size() <= failures) {
            // A failed call may still carry a value; the last one is what the caller gets.
            auto failure = serial::Value::object();
            failure.asObject().set("message", "refused");
            // The number in the value tells a test which attempt's answer was passed on. The
            // second argument is the error, which is null on success.
            callback(std::string("call ") + std::to_string(call), failure);
            return;
        }
        callback(result, nullptr);
    }
};

class SocialCommandsTest : public LiveServerTest {
protected:
    void SetUp() override
    {
        LiveServerTest::SetUp();
        core::PlatformConstants::setAppId(appId);
        GameSettings::setPOST_ACHIEVEMENTS_TO_FACEBOOK(true);
    }
    void TearDown() override
    {
        core::Platform::install(nullptr);
        LiveServerTest::TearDown();
    }

    /// The game's own social network over our server's web API, signed in as the login.
    std::shared_ptr<core::ISocialNetworkInterface> useLiveNetwork()
    {
        // The service owns its authentication object, so the shared pointer gets a deleter that
        // does nothing. With the default one, dropping the last reference would delete an object
        // that was not allocated for it.
        auto session = std::shared_ptr<core::Authentication>(&SolitaireService::authentication(), [](auto*) {});
        auto network = std::make_shared<core::SocialNetworkMobile>(
            std::make_shared<native::SocialWebApi>(SolitaireService::SERVICE_URL()),
            [session](const display::Rectangle&, std::shared_ptr<core::Authentication>,
                std::shared_ptr<native::ISocialWebApi>) { return std::make_shared<SignedInPanel>(session); });
        bool signedIn = false;
        // The callback has to run before init returns, as the flag is checked right after it.
        network->init("FB", session, display::Rectangle{}, nullptr, [&](auto who, auto) { signedIn = who != nullptr; });
        EXPECT_TRUE(signedIn);
        core::Platform::install(std::make_shared<core::MobilePlatform>(network));
        return network;
    }
    std::shared_ptr<ScriptedNetwork> useScriptedNetwork(std::size_t failures)
    {
        // Each call installs a new network with empty records, so a case in a loop starts counting
        // from zero.
        auto network = std::make_shared<ScriptedNetwork>();
        network->failures = failures;
        core::Platform::install(std::make_shared<core::MobilePlatform>(network));
        return network;
    }
};

struct Outcomes {
    int completed = 0;
    int failed = 0;
    // Optional, so that a command that never answered can be told from one that answered with
    // null.
    std::optional<serial::Value> response;
};

// Starts five commands, of which the leaderboard update is the one with a separate failure
// callback. The delete callback expects null, so this suits just the cases where no request is
// made. The callbacks keep a reference to the outcomes, which must therefore outlive the commands.
void startEveryCommand(Outcomes& outcomes)
{
    create<FBPostAchievementCommand>("https://host/deck.html", [&] { ++outcomes.completed; });
    create<FBPostScoreCommand>([&] { ++outcomes.completed; });
    create<FBUpdateLeaderboard>([&] { ++outcomes.completed; }, [&] { ++outcomes.failed; });
    create<FPGetPendingRequests>("", [&](const serial::Value& response) {
        ++outcomes.completed;
        outcomes.response = response;
    });
    create<FBDeleteRequest>("1_2", [&](const serial::Value& response) {
        ++outcomes.completed;
        EXPECT_TRUE(response.isNull());
    });
}

} // namespace

TEST_F(SocialCommandsTest, AGuestOrAnotherNetworksPlayerGetsEveryCommandDoneAtOnce)
{
    const auto network = useScriptedNetwork(0);
    Outcomes guest;
    startEveryCommand(guest);
    // No clock time passes between the start and this check, so the five callbacks must have run
    // while the commands were being created.
    EXPECT_EQ(guest.completed, 5);
    EXPECT_EQ(guest.failed, 0);
    ASSERT_TRUE(guest.response);
    EXPECT_TRUE(guest.response->isNull());

    loginAs(account("gail"));
    // The player stays logged in but now counts as coming from another network, which must lead to
    // the same quick answers as for a guest.
    SolitaireService::authentication().setLoginNetwork(std::string("GG"));
    Outcomes google;
    startEveryCommand(google);
    EXPECT_EQ(google.completed, 5);
    EXPECT_TRUE(network->times.empty()) << "nothing reaches the network";
    EXPECT_FALSE(FBRequestDataHelper::GetNewGameRequestData());
}

TEST_F(SocialCommandsTest, PostsScoresButNoAchievementsWhenPostingIsOff)
{
    loginAs(account("ann"));
    const auto network = useScriptedNetwork(0);
    GameSettings::setPOST_ACHIEVEMENTS_TO_FACEBOOK(false);
    int done = 0;
    create<FBPostAchievementCommand>("https://host/piece.html", [&] { ++done; });
    create<FBPostScoreCommand>([&] { ++done; });
    // The achievement command still reports completion although it sent nothing, so a caller
    // waiting for it is not left hanging.
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(network->achievements.empty());
    ASSERT_EQ(network->scores.size(), 1u);
    EXPECT_EQ(network->scores[0], SolitaireModel::achievements()->getCombinedScore());
}

TEST_F(SocialCommandsTest, RetriesFailedPostsAndReadsOnTheirOwnSchedule)
{
    loginAs(account("ann"));
    struct Case {
        const char* what;
        std::size_t failures;
        std::size_t calls;
        std::vector<double> waits;
    };
    // Nine failures are more than any command's tries, so those rows show where it gives up: five
    // calls with waits of 2, 4, 8 and 16 s, or a single call for the score. The delete row fails
    // twice and succeeds on its third call, 6 s after the first.
    const std::vector<Case> cases{
        {"achievement", 9, 5, {2, 4, 8, 16}},
        {"score", 9, 1, {}},
        {"requests", 9, 5, {2, 4, 8, 16}},
        {"delete", 2, 3, {2, 4}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const auto network = useScriptedNetwork(each.failures);
        int done = 0;
        serial::Value response;
        const auto keep = [&](const serial::Value& value) {
            ++done;
            response = value;
        };
        // Copied into a string so that the comparisons below look at the text and not at pointers.
        const std::string what = each.what;
        if (what == "achievement") {
            create<FBPostAchievementCommand>("https://host/a.html", [&] { ++done; });
        } else if (what == "score") {
            create<FBPostScoreCommand>([&] { ++done; });
        } else if (what == "requests") {
            create<FPGetPendingRequests>("", keep);
        } else {
            create<FBDeleteRequest>("5_1", keep);
        }
        ASSERT_TRUE(runUntil([&] { return done > 0; }));
        // Waits on after the answer so that an extra try or a second callback would show. If the
        // waits went on doubling, a sixth call would come after 32 s, well within this minute.
        settle(60);
        EXPECT_EQ(done, 1);
        // Has to stop the test on a mismatch, because the loop below reads one entry past each
        // wait's index.
        ASSERT_EQ(network->times.size(), each.calls);
        for (std::size_t i = 0; i < each.waits.size(); ++i) {
            EXPECT_DOUBLE_EQ(network->times[i + 1] - network->times[i], each.waits[i] * msPerSecond);
        }
        if (what == "requests") {
            EXPECT_EQ(response.toText(), "call 5") << "the fifth call's value, after 30 s";
        }
        if (what == "delete") {
            EXPECT_TRUE(response.isBool() && response.asBool());
        }
    }
}

TEST_F(SocialCommandsTest, ALeaderboardReadRetriesOnceThenReportsFailureOnly)
{
    loginAs(account("ann"));
    // With one failure the second call succeeds and only completed is called; with two the command
    // gives up and only failed is called. Both cases make two calls, 2 s apart.
    for (const std::size_t failures : {1u, 2u}) {
        SCOPED_TRACE(failures);
        const auto network = useScriptedNetwork(failures);
        Outcomes outcomes;
        create<FBUpdateLeaderboard>([&] { ++outcomes.completed; }, [&] { ++outcomes.failed; });
        settle(60);
        ASSERT_EQ(network->times.size(), 2u);
        EXPECT_DOUBLE_EQ(network->times[1] - network->times[0], 2 * msPerSecond);
        EXPECT_EQ(outcomes.completed, failures == 1 ? 1 : 0);
        EXPECT_EQ(outcomes.failed, failures == 1 ? 0 : 1);
    }
}

TEST_F(SocialCommandsTest, AScorePostedByOneFriendReachesAnothersLeaderboard)
{
    const auto ann = account("ann");
    const auto bob = account("bob");
    loginAs(ann);
    useLiveNetwork();
    int posted = 0;
    create<FBPostScoreCommand>([&] { ++posted; });
    // The post must be finished before the login changes, or Bob's leaderboard could be read
    // before Ann's score is there.
    ASSERT_TRUE(runUntil([&] { return posted == 1; }));

    loginAs(bob);
    const auto network = useLiveNetwork();
    bool friends = false;
    network->initFriends([&] { friends = true; }, [] { FAIL() << "no friend list"; });
    ASSERT_TRUE(runUntil([&] { return friends; }));
    // The record is fetched once, before the update, and read again after it. This also checks
    // that the update writes the score into the existing friend record instead of replacing it.
    const auto annRecord = network->getFriend(ann.id);
    EXPECT_EQ(annRecord->score, core::SocialNetworkUser::NO_SCORE);

    Outcomes outcomes;
    create<FBUpdateLeaderboard>([&] { ++outcomes.completed; }, [&] { ++outcomes.failed; });
    ASSERT_TRUE(runUntil([&] { return outcomes.completed == 1; }));
    EXPECT_EQ(outcomes.failed, 0);
    EXPECT_EQ(annRecord->score, SolitaireModel::achievements()->getCombinedScore());
    EXPECT_NE(annRecord->getSmallPic(), core::SocialNetworkUser::DEFAULT_PIC()) << "everyone has a picture";
}

TEST_F(SocialCommandsTest, ReadsAndDeletesTheRequestsInThePlayersInbox)
{
    const auto ann = account("ann");
    const auto bob = account("bob");
    // Ann's request goes straight to the server, so the inbox is filled without using the commands
    // under test.
    directCall(ann, "POST", "/me/solitaire/apprequests",
        nlohmann::json::array({{{"message", "A gift"}, {"to", bob.userId}, {"data", "gift:5"}}}).dump());
    loginAs(bob);
    useLiveNetwork();

    std::optional<serial::Value> pending;
    create<FPGetPendingRequests>("", [&](const serial::Value& response) { pending = response; });
    ASSERT_TRUE(runUntil([&] { return pending.has_value(); }));
    ASSERT_TRUE(pending->isArray());
    ASSERT_EQ(pending->asArray().size(), 1u);
    const auto request = pending->at(0);
    EXPECT_EQ(request.get("message").toText(), "A gift");
    EXPECT_EQ(request.get("data").toText(), "gift:5");

    std::optional<serial::Value> deleted;
    // The id is taken from the request just read, since the server assigns it.
    create<FBDeleteRequest>(request.get("id").toText(), [&](const serial::Value& response) { deleted = response; });
    ASSERT_TRUE(runUntil([&] { return deleted.has_value(); }));
    EXPECT_TRUE(deleted->isBool() && deleted->asBool());

    // Without the reset the wait below would end at once on the first answer, and the deletion
    // would not be checked.
    pending.reset();
    create<FPGetPendingRequests>("", [&](const serial::Value& response) { pending = response; });
    ASSERT_TRUE(runUntil([&] { return pending.has_value(); }));
    // An inbox with nothing in it comes back as an empty array, not as null, which is the answer
    // when no network was asked.
    EXPECT_TRUE(pending->isArray() && pending->asArray().empty());
}

} // namespace quor::solitaire::test
