#include "GamesTable.h"

#include "support/Relay.h"

#include "core/service/Authentication.h"
#include "core/service/QuorvaneService.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/GetConversationCommand.h"
#include "solitaire/commands/service/GetMatchDataCommand.h"
#include "solitaire/commands/service/PostPlayerStateCommand.h"
#include "solitaire/commands/service/PostUberMatchData.h"
#include "solitaire/commands/service/PutConversationCommand.h"
#include "solitaire/services/SolitaireService.h"

namespace quor::solitaire::test {

namespace {
using testing::RelayFault;
using testing::RelayRule;

nlohmann::json bodyOf(const testing::RelayExchange& exchange)
{
    return nlohmann::json::parse(exchange.body, nullptr, false);
}
} // namespace

class GameData : public GamesTable { };

TEST_F(GameData, ATurnUploadedByOnePlayerReachesTheOtherThroughThePoller)
{
    const auto id = invitedMatch();
    playAs(ann);
    const auto annsGame = game(id);
    playTurn(*annsGame, 3);
    Completions uploaded;
    SolitaireCommandsService::postUberMatchData(annsGame, uploaded.callback());
    ASSERT_TRUE(runUntil([&] { return uploaded.count == 1; }));
    EXPECT_EQ(annsGame->gameBlob().blobRevisionId, 1);
    EXPECT_EQ(serverMatch(ann, id)["nextturnplayers"], nlohmann::json({bob.userId}));
    EXPECT_EQ(view->shows, 1);
    EXPECT_EQ(view->loading, 0);

    playAs(bob);
    ASSERT_FALSE(SolitaireModel::gameModels()->hasGame(id));
    startPoller();
    ASSERT_TRUE(runUntil([&] { return SolitaireModel::gameModels()->hasGame(id); }));
    const auto bobsGame = game(id);
    EXPECT_EQ(bobsGame->gameBlob().blobRevisionId, 1);
    EXPECT_EQ(bobsGame->gameBlob().moveHead, annsGame->gameBlob().moveHead);
    EXPECT_TRUE(bobsGame->isMyTurn());
}

TEST_F(GameData, TheTurnUploadNamesWhoPlaysNext)
{
    const auto id = invitedMatch();
    playAs(ann);
    useRelay();
    const auto annsGame = game(id);
    Completions uploaded;
    SolitaireCommandsService::postUberMatchData(annsGame, uploaded.callback());
    ASSERT_TRUE(runUntil([&] { return uploaded.count == 1; }));
    playTurn(*annsGame);
    SolitaireCommandsService::postUberMatchData(annsGame, uploaded.callback());
    ASSERT_TRUE(runUntil([&] { return uploaded.count == 2; }));

    const auto posts = seen("/matches/" + id + "?");
    ASSERT_EQ(posts.size(), 2U);
    const auto midTurn = bodyOf(posts[0]);
    EXPECT_EQ(midTurn["nextturnplayers"], ann.userId) << "still my turn: my own id";
    EXPECT_TRUE(midTurn["datablob"].is_object()) << "the record nests as an object, not as text";
    EXPECT_EQ(midTurn["player_state"]["playerIndex"], 0);
    EXPECT_EQ(midTurn["status"], "inProgress");
    EXPECT_EQ(bodyOf(posts[1])["nextturnplayers"], bob.userId);
    EXPECT_EQ(annsGame->gameBlob().blobRevisionId, 2);

    const auto solo = SolitaireModel::gameModels()->getSinglePlayerGame();
    EXPECT_EQ(PostUberMatchData::body(*solo).get("nextturnplayers").asString(), ann.userId);
}

TEST_F(GameData, TheListTakesTheNewStatusAndOrderBeforeTheServerAnswers)
{
    const auto older = invitedMatch();
    const auto newer = invitedMatch();
    playAs(ann);
    auto& list = SolitaireModel::matches()->models;
    ASSERT_EQ(list.size(), 2U);
    const auto first = list.front()->id.value_or("");
    const auto quitter = game(first);
    quitter->quit();

    Completions uploaded;
    SolitaireCommandsService::postUberMatchData(quitter, uploaded.callback());
    EXPECT_EQ(uploaded.count, 0);
    EXPECT_EQ(match(first)->status, quitter->getStatus());
    EXPECT_EQ(list.back()->id, first) << "a match I quit goes below the ones still played";
    ASSERT_TRUE(runUntil([&] { return uploaded.count == 1; }));
    EXPECT_EQ(serverMatch(ann, first)["status"], quitter->getStatus());
    EXPECT_NE(older, newer);
}

TEST_F(GameData, AGuestIsAnsweredOnTheDeviceAndSendsNothing)
{
    useRelay();
    auto record = nlohmann::json{{"id", "77"}, {"matchmakingmode", "manual"}, {"blobRevisionId", 3},
        {"players", {"FB_guest", "FB_other"}}, {"nextturnplayers", {"FB_other"}}};
    SolitaireModel::matches()->parse(core::QuorvaneService::parseResponse(nlohmann::json::array({record}).dump()));
    const auto listed = match("77");
    const auto game = SolitaireModel::gameModels()->getGame(listed);
    game->historyIncriment();
    game->gameBlob().blobRevisionId = 2;
    const auto head = game->gameBlob().moveHead;

    Completions done;
    SolitaireCommandsService::postUberMatchData(game, done.callback());
    ASSERT_TRUE(runUntil([&] { return done.count == 1; }));
    EXPECT_EQ(game->gameBlob().blobRevisionId, 3);
    SolitaireCommandsService::postMatchData(game, done.callback());
    ASSERT_TRUE(runUntil([&] { return done.count == 2; }));
    EXPECT_EQ(game->gameBlob().blobRevisionId, 4);

    listed->blobRevisionId = 9;
    create<GetMatchDataCommand>(listed, done.callback());
    create<PostPlayerStateCommand>(game, done.callback());
    create<GetConversationCommand>(listed, done.callback());
    create<PutConversationCommand>(game, "hi", done.callback());
    ASSERT_TRUE(runUntil([&] { return done.count == 6; }));
    EXPECT_EQ(game->gameBlob().blobRevisionId, 0) << "the empty record carries no revision";
    EXPECT_EQ(game->gameBlob().moveHead, head);
    EXPECT_TRUE(relay->exchanges().empty());
    EXPECT_EQ(view->popups.size(), 0U);
}

TEST_F(GameData, AnUploadOutlastsRefusalsAndCompletesOnce)
{
    const auto id = invitedMatch();
    playAs(ann);
    useRelay().script(RelayRule{"", "/matches/" + id, 0, RelayFault::Refuse, {}, 3});
    const auto annsGame = game(id);
    playTurn(*annsGame);
    Completions uploaded;
    SolitaireCommandsService::postUberMatchData(annsGame, uploaded.callback());
    ASSERT_TRUE(runUntil([&] { return uploaded.count > 0; }));
    settle(64);
    EXPECT_EQ(uploaded.count, 1);
    EXPECT_EQ(annsGame->gameBlob().blobRevisionId, 1);
    EXPECT_EQ(serverMatch(ann, id)["blobRevisionId"], 1);
    EXPECT_EQ(view->shows, view->hides);
    EXPECT_TRUE(view->popups.empty());
}

TEST_F(GameData, ARejectedTokenEndsEveryCommandAtTheLoginScreen)
{
    const auto id = invitedMatch();
    playAs(ann);
    const auto annsGame = game(id);
    const auto listed = match(id);
    auto wrong = ann;
    wrong.accessToken = "not-a-token";
    const std::vector<std::function<void(std::function<void()>)>> commands = {
        [&](auto done) { SolitaireCommandsService::postUberMatchData(annsGame, done); },
        [&](auto done) { SolitaireCommandsService::postMatchData(annsGame, done); },
        [&](auto done) { SolitaireCommandsService::postPlayerState(annsGame, done); },
        [&](auto done) { SolitaireCommandsService::putConversation(annsGame, "hello", done); },
        [&](auto done) { create<GetConversationCommand>(listed, done); },
        [&](auto done) {
            listed->blobRevisionId = annsGame->gameBlob().blobRevisionId + 1;
            SolitaireCommandsService::getMatchData(listed, done);
        },
    };
    Completions completed;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        loginAs(wrong);
        commands[i](completed.callback());
        ASSERT_TRUE(runUntil([&] { return view->logins == static_cast<int>(i + 1); })) << "command " << i;
        settle(64);
        EXPECT_FALSE(SolitaireService::authentication().isLoggedIn());
    }
    EXPECT_EQ(completed.count, 0);
    EXPECT_EQ(view->loading, 0);
}

TEST_F(GameData, RepliesWithoutTheShapeTheyAreReadForAreRetried)
{
    const auto id = invitedMatch();
    playAs(ann);
    const auto annsGame = game(id);
    playTurn(*annsGame);
    auto& relay = useRelay();
    const std::string matchPath = "/matches/" + id;
    const auto garble = [&](const char* method, const std::string& path) {
        relay.script(RelayRule{method, path, 0, RelayFault::GarbleReply, {}, 1});
    };
    const std::string dropped = "drops the upload of [" + id + "]";

    garble("POST", matchPath + "?");
    Completions done;
    SolitaireCommandsService::postUberMatchData(annsGame, done.callback());
    ASSERT_TRUE(runUntil([&] { return done.count == 1; }));
    EXPECT_EQ(logged(dropped), 1U) << "the retry read the record, found the turn stored and sent nothing more";
    EXPECT_EQ(seen(matchPath + "?").size(), 1U);

    pollList();
    garble("GET", matchPath + "/data");
    SolitaireCommandsService::getMatchData(match(id), done.callback());
    ASSERT_TRUE(runUntil([&] { return done.count == 2; }));
    EXPECT_EQ(seen(matchPath + "/data").size(), 3U) << "the upload's read, the garbled fetch and its retry";
    EXPECT_EQ(annsGame->gameBlob().blobRevisionId, 1);

    garble("POST", matchPath + "/data");
    SolitaireCommandsService::postMatchData(annsGame, done.callback());
    ASSERT_TRUE(runUntil([&] { return done.count == 3; }));
    EXPECT_EQ(logged(dropped), 2U) << "a reply that is no number is no revision";
    EXPECT_EQ(serverMatch(ann, id)["blobRevisionId"], 2);

    directCall(bob, "PUT", matchPath + "/conversation/hey");
    garble("GET", matchPath + "/conversation");
    create<GetConversationCommand>(match(id), done.callback());
    ASSERT_TRUE(runUntil([&] { return done.count == 4; }));
    ASSERT_EQ(annsGame->getMessageCount(), 1);
    EXPECT_EQ(annsGame->getMessages()[0].text, "hey");
    EXPECT_EQ(seen(matchPath + "/conversation").size(), 2U);
    EXPECT_TRUE(view->popups.empty());
}

} // namespace quor::solitaire::test
