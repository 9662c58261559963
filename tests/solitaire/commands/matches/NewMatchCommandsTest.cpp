/*
 * Tests how a new match comes about, by invitation or by random pairing, from the creating request
 * to the game on screen. The command posts the creation, fetches the list until the new id appears
 * in it, makes that match the current game and, where this device deals, uploads the first state.
 * The tests disturb single steps, by garbling a list, refusing posts or staying a guest, and check
 * completions, popups, the busy overlay and the recorded events.
 */
#include "MatchCommandsTest.h"

#include "support/Relay.h"

#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/AbstractNewMatchCommand.h"
#include "solitaire/commands/service/PutNewMatchCommand.h"
#include "solitaire/commands/service/PutNewMatchRandom.h"
#include "solitaire/commands/service/RefreshMatchesCommand.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/model/SolitaireModel.h"

#include "engine/runtime/Clock.h"

namespace quor::solitaire::test {
namespace {

using testing::RelayFault;
using testing::RelayRule;

// The "?" keeps this to the creation itself; a longer path such as "/matches/solitaire/..." does
// not start with it.
constexpr const char* CREATE_TARGET = "/matches/solitaire?";
/// Every post below a match id but the creation: the first upload.
constexpr const char* MATCH_POSTS = "/matches/";

// A current game can exist without cards, as the joined random match below shows, so both the
// cards and a set status are asked for.
bool dealt(const GameModel& game)
{
    return !game.getCardModels().empty() && game.getStatus() != GameModel::STATUS_NOT_SET;
}

TEST_F(MatchCommandsTest, AnInvitationIsDealtUploadedAndOnScreenAndTheInviteeSeesIt)
{
    const auto ann = account("ann");
    const auto bob = account("bob");
    loginAs(ann);
    int completions = 0;

    SolitaireCommandsService::putNewMatch(bob.userId, counter(completions));

    ASSERT_TRUE(runUntil([&] { return completions > 0; }));
    // The wait above ends at the first completion; settling then gives a second call or a late
    // popup the chance to appear before the exact counts below.
    settle();
    const auto id = SolitaireModel::newMatch()->matchId;
    const auto game = SolitaireModel::currentGameModel();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->id(), id);
    EXPECT_TRUE(dealt(*game));
    const auto seen = serverMatch(bob, id);
    ASSERT_TRUE(seen.is_object());
    EXPECT_EQ(seen["invitedplayers"], nlohmann::json::array({bob.userId}));
    EXPECT_EQ(seen["players"], nlohmann::json::array({ann.userId}));
    EXPECT_GE(seen["blobRevisionId"].get<int>(), 1);
    EXPECT_EQ(analytic->events, std::vector<std::string>{"match_create_success_multi_player|retryCount:0"});
    EXPECT_EQ(view->loading, 0);
    EXPECT_TRUE(view->popups.empty());
    EXPECT_EQ(completions, 1);
}

TEST_F(MatchCommandsTest, AMatchListedOnlyOnTheSecondFetchIsFoundAfterOneInfoLine)
{
    const auto ann = account("ann");
    const auto bob = account("bob");
    loginAs(ann);
    // The first list after the creation arrives as garbage, which lists nothing.
    useRelay().script({"GET", "/matches/solitaire", 0, RelayFault::GarbleReply});
    int completions = 0;

    SolitaireCommandsService::putNewMatch(bob.userId, counter(completions));

    ASSERT_TRUE(runUntil([&] { return completions > 0; }));
    // One line stands for one miss: the garbled list lacks the new id, and the next fetch finds
    // it.
    EXPECT_EQ(logged(PutNewMatchCommand::NOT_LISTED_INFO), 1U);
    ASSERT_TRUE(SolitaireModel::currentGameModel());
    EXPECT_EQ(SolitaireModel::currentGameModel()->id(), SolitaireModel::newMatch()->matchId);
    EXPECT_TRUE(view->popups.empty());
}

TEST_F(MatchCommandsTest, RefusedCreationsAreRetriedAndMakeOneMatch)
{
    const auto ann = account("ann");
    const auto bob = account("bob");
    loginAs(ann);
    // The last value limits the rule to two refusals, so the third attempt gets through.
    useRelay().script({"POST", CREATE_TARGET, 0, RelayFault::Refuse, {}, 2});
    const auto startMs = Clock::nowMs();
    int completions = 0;

    SolitaireCommandsService::putNewMatch(bob.userId, counter(completions));

    ASSERT_TRUE(runUntil([&] { return completions > 0; }));
    EXPECT_GE(Clock::nowMs() - startMs, 2000);
    EXPECT_EQ(serverMatches(ann).size(), 1U);
    EXPECT_TRUE(view->popups.empty());
    EXPECT_EQ(view->loading, 0);
    ASSERT_EQ(analytic->events.size(), 1U);
    // The retries must show in the event; any count other than 0 is accepted.
    EXPECT_NE(analytic->events[0], "match_create_success_multi_player|retryCount:0");
}

TEST_F(MatchCommandsTest, ARandomRequestOpensAMatchThatTheNextOneJoinsWithoutDealing)
{
    const auto ann = account("ann");
    const auto bob = account("bob");
    loginAs(ann);
    int completions = 0;
    SolitaireCommandsService::putNewRandom(counter(completions));
    ASSERT_TRUE(runUntil([&] { return completions == 1; }));
    settle();
    const auto opened = SolitaireModel::newMatch()->matchId;
    ASSERT_TRUE(SolitaireModel::currentGameModel());
    EXPECT_TRUE(dealt(*SolitaireModel::currentGameModel()));
    EXPECT_TRUE(SolitaireCommandsService::refreshMatchesCommand().paused());
    // Kept for comparison after bob has joined: an unchanged revision then shows that his device
    // uploaded nothing.
    const auto uploaded = serverMatch(ann, opened)["blobRevisionId"].get<int>();
    EXPECT_GE(uploaded, 1);

    // Signing out replaces the player models, so bob starts without ann's match and has to learn
    // of it from the server.
    logout();
    loginAs(bob);
    useRelay();
    SolitaireCommandsService::putNewRandom(counter(completions));
    ASSERT_TRUE(runUntil([&] { return completions == 2; }));
    settle();

    EXPECT_EQ(SolitaireModel::newMatch()->matchId, opened);
    const auto game = SolitaireModel::currentGameModel();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->id(), opened);
    EXPECT_EQ(game->myPlayerIndex(), PutNewMatchRandom::JOINED_PLAYER_INDEX);
    EXPECT_TRUE(game->getCardModels().empty());
    // The relay came in after ann's creation, so it holds bob's requests alone; this start covers
    // every post below the match.
    EXPECT_EQ(relayed("POST", "/matches/" + opened), 0U);
    EXPECT_EQ(serverMatch(ann, opened)["blobRevisionId"].get<int>(), uploaded);
    EXPECT_EQ(analytic->events.back(), "match_create_success_random|retryCount:0");
    EXPECT_EQ(view->loading, 0);
}

TEST_F(MatchCommandsTest, TheRandomRequestNamesTheUsersToAvoid)
{
    const auto ann = account("ann");
    loginAs(ann);
    useRelay();
    // The ids are static state of the command class and outlive the request, so they are emptied
    // again below before another test asks for a random match.
    PutNewMatchRandom::setRandomUserIds({"FB_7", "FB_9"});
    int completions = 0;

    SolitaireCommandsService::putNewRandom(counter(completions));
    ASSERT_TRUE(runUntil([&] { return completions > 0; }));
    PutNewMatchRandom::setRandomUserIds({});

    // The whole query is spelled out, so the order of its parts and the comma between the ids are
    // pinned as well.
    EXPECT_EQ(relayed("POST",
                  std::string(CREATE_TARGET) + "login_network=FB&access_token=" + ann.accessToken
                      + "&matchmakingmode=random&randomusers=FB_7,FB_9"),
        1U);
}

// The first upload's own popup must be tappable, so no overlay of the creating command may lie
// over it; once it is closed the creation finishes.
TEST_F(MatchCommandsTest, TheFirstUploadsErrorPopupIsNotCoveredByTheCreatingCommandsOverlay)
{
    const auto ann = account("ann");
    const auto bob = account("bob");
    loginAs(ann);
    auto& relay = useRelay();
    // MATCH_POSTS is a prefix of CREATE_TARGET too. This rule, scripted first, lets creations pass
    // while the next one refuses the uploads.
    relay.script({"POST", CREATE_TARGET, 0, RelayFault::Pass, {}, RelayRule::kAlways});
    relay.script({"POST", MATCH_POSTS, 0, RelayFault::Refuse, {}, RelayRule::kAlways});
    const std::vector<std::pair<std::string, std::function<void(SolitaireCommandsService::Callback)>>> creations{
        {"random", [](auto done) { SolitaireCommandsService::putNewRandom(std::move(done)); }},
        {"invitation", [&](auto done) { SolitaireCommandsService::putNewMatch(bob.userId, std::move(done)); }},
    };
    for (const auto& [name, create] : creations) {
        SCOPED_TRACE(name);
        view->popups.clear();
        int completions = 0;
        create(counter(completions));

        ASSERT_TRUE(runUntil([&] { return !view->popups.empty(); }, std::chrono::seconds(60)));
        EXPECT_EQ(view->loading, 0);
        EXPECT_EQ(completions, 0);
        // Closing the popup, not a successful upload, is what finishes the creation, as the rule
        // still refuses the posts.
        view->popups.front()->onDismiss();
        ASSERT_TRUE(runUntil([&] { return completions > 0; }));
        EXPECT_EQ(view->loading, 0);
    }
}

TEST_F(MatchCommandsTest, AGuestsCreationThatIsNeverListedEndsAtTheErrorPopup)
{
    struct Case {
        std::string name;
        std::function<void(SolitaireCommandsService::Callback)> create;
        std::string messageId;
        std::string infoLine;
        /// The id of the last attempt: a guest's invitation is answered with its attempt count.
        std::string lastId;
    };
    const std::vector<Case> cases{
        {"random", [](auto done) { SolitaireCommandsService::putNewRandom(std::move(done)); },
            PutNewMatchRandom::ERROR_MESSAGE_ID, PutNewMatchRandom::NOT_LISTED_INFO, ""},
        {"invitation", [](auto done) { SolitaireCommandsService::putNewMatch("FB_1", std::move(done)); },
            PutNewMatchCommand::ERROR_MESSAGE_ID, PutNewMatchCommand::NOT_LISTED_INFO, "5"},
    };
    // The guest's commands send nothing through it; it is there so that the empty exchange list at
    // the end can show just that.
    useRelay();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        view->popups.clear();
        // The client log runs on through both cases, so only its growth is compared.
        const auto infoBefore = logged(test.infoLine);
        int completions = 0;
        test.create(counter(completions));

        ASSERT_TRUE(runUntil([&] { return !view->popups.empty(); }, std::chrono::seconds(5)));
        constexpr auto attempts = AbstractServiceCommand::DEFAULT_RETRY_COUNT + 1;
        // Each attempt fetches the list up to MAX_LIST_FETCHES times and logs the line between two
        // fetches, not after the last. A cap of 3, for instance, would give 2 lines per attempt.
        EXPECT_EQ(logged(test.infoLine) - infoBefore,
            static_cast<std::size_t>(attempts * (AbstractNewMatchCommand::MAX_LIST_FETCHES - 1)));
        // The two cases have different message ids, so the total since the test began is already
        // the count of one case.
        EXPECT_EQ(logged("QuorvaneService Error [" + test.messageId + "]"), 1U);
        EXPECT_EQ(SolitaireModel::newMatch()->matchId, test.lastId);
        EXPECT_EQ(view->loading, 0);
        EXPECT_EQ(completions, 0);

        view->popups.front()->onDismiss();
        // Runs the loop on after the dismissal, so a completion called twice would be caught.
        settle();
        EXPECT_EQ(completions, 1);
    }
    EXPECT_TRUE(relay->exchanges().empty());
    EXPECT_TRUE(SolitaireModel::matches()->models.empty());
}

} // namespace
} // namespace quor::solitaire::test
