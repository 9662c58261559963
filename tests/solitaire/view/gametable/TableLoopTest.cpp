/*
 * Drives the table's command loop while the turn is with the other seat, and checks that it first
 * waits and then offers another match in a popup. Match records are built as JSON and parsed into
 * the shared matches model, from which findNextModel picks the one to offer. The matches are
 * listed before the table opens, because opening already runs the loop's first step. After that
 * the tests step the loop by hand, ending the wait with stopCurrentCommand and calling
 * runCommands.
 */
#include "solitaire/view/game/table/TableLoop.h"
#include "engine/serial/Json.h"
#include "solitaire/commands/game/AbstractGameCommand.h"
#include "solitaire/model/MatchesModel.h"
#include "solitaire/model/PlayerLogin.h"
#include "solitaire/view/gamecontrols/ControlsScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quor::solitaire::testing {
namespace {

// Must equal the player id spelled out in the records of match(), or no listed match would be on
// this player's turn.
constexpr const char* kMe = "FB_me";

/// A match record: "solo", or a two-player match whose turn is "mine" or "theirs", with the
/// opponent's display name when one is given.
std::string match(const std::string& id, const std::string& kind, const std::string& name = "")
{
    if (kind == "solo") {
        return R"({"id":")" + id + R"(","matchmakingmode":"singleplayer","status":"inProgress","players":["FB_me"],)"
            + R"("nextturnplayers":["FB_me"]})";
    }
    // Any kind other than "solo" and "mine" gives the turn to the opponent.
    const auto next = kind == "mine" ? "FB_me" : "FB_them";
    auto record = R"({"id":")" + id + R"(","matchmakingmode":"manual","status":"inProgress",)"
        + R"("players":["FB_me","FB_them"],"nextturnplayers":[")" + next + R"("])";
    // Without a name the whole profile entry is left out, which is what makes an opponent unnamed.
    if (!name.empty()) {
        record += R"(,"playersProfiles":{"FB_them":{"prettyName":")" + name + R"("}})";
    }
    return record + "}";
}

void listMatches(const std::vector<std::string>& records)
{
    std::string list = "[";
    for (const auto& record : records) {
        // The list starts as "[", so its size passes 1 once a record is in it, and the comma goes
        // before each record but the first. No records give "[]".
        list += (list.size() > 1 ? "," : "") + record;
    }
    // A list of its own: a record merged into an earlier list's would stay out of this one.
    SolitaireModel::matches() = std::make_shared<MatchesModel>();
    SolitaireModel::matches()->parse(serial::Json::parse(list + "]"));
}

struct TableLoopScene : ControlsScene {
    std::shared_ptr<PlayerLogin::Fixed> login = std::make_shared<PlayerLogin::Fixed>();

    void SetUp() override
    {
        ControlsScene::SetUp();
        login->id = kMe;
        login->loggedIn = true;
        PlayerLogin::install(login);
    }

    /// A solo deal whose turn has passed to the other seat, as after a pass.
    std::shared_ptr<GameModel> offTurnGame()
    {
        auto dealt = soloGame({{"t1", "021"}, {"dp0", "~054"}});
        // The entry pairs the current head with the other seat, so the turn changes without a move
        // being made.
        dealt->gameBlob().playeruparray.push_back({dealt->gameBlob().moveHead, 1});
        return dealt;
    }
};

TEST_F(TableLoopScene, OffersTheFirstTwoPlayerMatchOnMyTurnWithANamedOpponent)
{
    struct Case {
        const char* name;
        std::vector<std::string> records;
        const char* offered;
    };
    // In the first case "s" is solo and "a" has no name, which leaves "b". In the second the match
    // on my turn is unnamed and the named one is not on my turn, so nothing is offered.
    const Case cases[] = {
        {"named after solo and unnamed", {match("s", "solo"), match("a", "mine"), match("b", "mine", "Owl")}, "b"},
        {"their turn before any named one", {match("a", "mine"), match("t", "theirs", "Fox")}, ""},
        {"none", {}, ""},
    };
    for (const auto& c : cases) {
        listMatches(c.records);
        const auto next = TableLoop::findNextModel();
        EXPECT_EQ(next ? next->id.value_or("") : "", c.offered) << c.name;
    }
}

TEST_F(TableLoopScene, WaitsOffTheTurnAndOffersTheNextGameOnlyAfterTheFirstStep)
{
    listMatches({match("b", "mine", "Owl")});
    open(offTurnGame());
    const auto waiting = table->currentCommand();
    ASSERT_TRUE(waiting);
    EXPECT_FALSE(waiting->bDone);
    EXPECT_TRUE(popups().empty()) << "the first step offers nothing";

    table->runCommands();
    EXPECT_EQ(table->currentCommand(), waiting) << "a step while the wait runs changes nothing";
    EXPECT_EQ(table->popupId, -1);

    // Ends the wait by hand, so that the next runCommands is the loop's second step, the one that
    // may offer a match.
    table->stopCurrentCommand();
    table->runCommands();
    const auto offered = table->popupId;
    EXPECT_NE(offered, -1);
    runSeconds(kSettleSeconds);
    // The same id after settling shows that later steps did not open a second popup over the
    // first.
    EXPECT_EQ(table->popupId, offered);
    ASSERT_EQ(popups().size(), 1U);
    EXPECT_NE(onlyPopupMessage().find("Owl"), std::string::npos) << onlyPopupMessage();
    EXPECT_EQ(table->nextModel->id.value_or(""), "b");

    int continued = 0;
    table->onContinueToNextGame.add([&continued] { ++continued; });
    // The answer has two effects: the signal goes out once, and the offered match becomes the
    // current game.
    press(0);
    EXPECT_EQ(continued, 1);
    ASSERT_TRUE(SolitaireModel::currentGameModel());
    EXPECT_EQ(SolitaireModel::currentGameModel()->matchModel().id.value_or(""), "b");
}

TEST_F(TableLoopScene, StopsCallingBackOnceTheTableIsLeft)
{
    open(offTurnGame());
    int backs = 0;
    table->onBack.add([&backs] { ++backs; });
    // Taken before leaving, so the last check proves there was a command to drop and the empty one
    // after back() is a change.
    const auto waiting = table->currentCommand();
    table->back();
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(table->currentCommand());
    EXPECT_NE(waiting, nullptr);
}

} // namespace
} // namespace quor::solitaire::testing
