#include "GamesTable.h"

#include "support/Relay.h"

#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/AbstractServiceCommand.h"
#include "solitaire/model/PopupModel.h"

#include <chrono>

namespace quor::solitaire::test {

namespace {
using testing::RelayFault;
using testing::RelayOutcome;
using testing::RelayRule;
using namespace std::chrono_literals;
} // namespace

class UploadOrder : public GamesTable {
protected:
    std::string turnPath(const std::string& id) const { return "/matches/" + id + "?"; }
};

TEST_F(UploadOrder, ASlowUploadNeverOverwritesALaterOne)
{
    const auto id = invitedMatch();
    playAs(ann);
    useRelay().script(RelayRule{"POST", turnPath(id), 0, RelayFault::DelayRequest, 300ms, 1});
    const auto annsGame = game(id);
    Completions uploaded;
    for (int upload = 0; upload < 3; ++upload) {
        annsGame->historyIncriment();
        SolitaireCommandsService::postUberMatchData(annsGame, uploaded.callback());
    }
    SolitaireCommandsService::postMatchData(annsGame, uploaded.callback());
    ASSERT_TRUE(runUntil([&] { return uploaded.count == 4; }));
    settle(1);
    EXPECT_EQ(uploaded.count, 4);
    EXPECT_EQ(serverData(id)["moveHead"], annsGame->gameBlob().moveHead);
    EXPECT_EQ(annsGame->gameBlob().blobRevisionId, serverMatch(ann, id)["blobRevisionId"].get<int>());
    EXPECT_EQ(view->loading, 0);
}

TEST_F(UploadOrder, ARetryAfterALostReplyLeavesTheOtherPlayersTurnAlone)
{
    const auto id = invitedMatch();
    playAs(ann);
    auto& relay = useRelay();
    relay.script(RelayRule{"POST", turnPath(id), 0, RelayFault::DeliverThenLose, {}, 1});
    const auto annsGame = game(id);
    playTurn(*annsGame);
    Completions uploaded;
    SolitaireCommandsService::postUberMatchData(annsGame, uploaded.callback());
    ASSERT_TRUE(runUntil([&] {
        const auto posts = seen(turnPath(id));
        return !posts.empty() && posts[0].outcome == RelayOutcome::Lost;
    }));
    ASSERT_EQ(serverMatch(ann, id)["blobRevisionId"], 1) << "the turn was stored, only its reply was lost";

    const nlohmann::json bobsTurn{{"datablob", {{"id", id}, {"moveHead", 40}}}, {"player_state", {{"playerIndex", 1}}},
        {"status", "inProgress"}, {"nextturnplayers", ann.userId}};
    directCall(bob, "POST", "/matches/" + id, bobsTurn.dump());
    ASSERT_TRUE(runUntil([&] { return uploaded.count == 1; }));
    settle(64);
    EXPECT_EQ(uploaded.count, 1);
    EXPECT_EQ(serverData(id)["moveHead"], 40) << "bob's turn stays";
    EXPECT_EQ(seen(turnPath(id)).size(), 1U);
    EXPECT_TRUE(view->popups.empty());
}

TEST_F(UploadOrder, AGivenUpTurnGoesOutOnceTheServerAnswersAgain)
{
    const auto id = invitedMatch();
    playAs(ann);
    const int attempts = 1 + AbstractServiceCommand::DEFAULT_RETRY_COUNT;
    useRelay().script(RelayRule{"", "/matches/" + id, 0, RelayFault::Refuse, {}, attempts});
    const auto annsGame = game(id);
    playTurn(*annsGame, 2);
    Completions uploaded;
    SolitaireCommandsService::postUberMatchData(annsGame, uploaded.callback());
    ASSERT_TRUE(runUntil([&] { return !view->popups.empty(); }));
    view->popups.front()->onDismiss();
    EXPECT_EQ(uploaded.count, 1) << "closing the question completes the upload";
    EXPECT_EQ(serverMatch(ann, id)["blobRevisionId"], 0);

    startPoller();
    ASSERT_TRUE(runUntil([&] { return annsGame->gameBlob().blobRevisionId == 1; }));
    EXPECT_EQ(serverData(id)["moveHead"], annsGame->gameBlob().moveHead);
    EXPECT_EQ(serverMatch(bob, id)["nextturnplayers"], nlohmann::json({bob.userId}));
    poller->setPaused(true);
    settle(64);
    EXPECT_EQ(uploaded.count, 1);
    EXPECT_EQ(view->popups.size(), 1U);
    EXPECT_EQ(serverMatch(ann, id)["blobRevisionId"], 1) << "sent once";
}

TEST_F(UploadOrder, FetchingOnesOwnOlderRecordKeepsTheNewerCards)
{
    const auto id = invitedMatch();
    playAs(ann);
    const auto annsGame = game(id);
    for (int move = 0; move < 5; ++move) {
        annsGame->historyIncriment();
    }
    const auto head = annsGame->gameBlob().moveHead;
    auto older = nlohmann::json::parse(annsGame->gameBlob().toJson());
    older["moveHead"] = head - 3;
    int changes = 0;
    annsGame->onChange.add([&changes](GameModel&) { ++changes; });

    struct Case {
        const char* status;
        const char* kept;
    };
    const std::vector<Case> cases = {
        {"inProgress", "inProgress"},
        {"player1Quit", "inProgress"},
        {"player2Quit", "player2Quit"},
        {"done", "done"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        older["status"] = cases[i].status;
        directCall(ann, "POST", "/matches/" + id + "/data", older.dump());
        pollList();
        Completions fetched;
        SolitaireCommandsService::getMatchData(match(id), fetched.callback());
        ASSERT_TRUE(runUntil([&] { return fetched.count == 1; })) << cases[i].status;
        EXPECT_EQ(annsGame->gameBlob().moveHead, head) << cases[i].status;
        EXPECT_EQ(annsGame->gameBlob().blobRevisionId, static_cast<int>(i + 1)) << cases[i].status;
        EXPECT_EQ(annsGame->getStatus(), cases[i].kept) << cases[i].status;
    }
    EXPECT_EQ(changes, 2) << "the other player's quit, and done";
}

} // namespace quor::solitaire::test
