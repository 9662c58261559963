/*
 * Checks how turns pass between two seats: the falling multiplier, cash-outs, missed turns,
 * quitting, winning and the marks that last one turn. A single game object plays both sides, and
 * signing in the other player changes what "my" means in its answers. The pass helper follows the
 * order a real pass needs, and scoreTimes builds up a run with the turn state a scoring move
 * leaves behind. Solo games are checked for ignoring the multiplier and turn changes.
 */
#include "GameFixture.h"

namespace quor::solitaire {
namespace {

using testing::ALICE;
using testing::BOB;
using testing::GameTest;

/// One device of a two-player match that plays both seats, switching the signed-in player.
class GameTurns : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        game = testing::dealtDuel(games);
        game->advanceMove();
    }

    /// Ends the turn as the pass does: settle the multiplier, count a missed turn, hand over.
    void pass()
    {
        // A turn without a score ends the run. The cash-out comes before the reset because it pays
        // the run at the multiplier still in force.
        if (game->getMultiplierThisTurn() == 0) {
            game->addCashOut();
            game->setMultiplier(GameBlob::MULTIPLIER_MAX);
        } else {
            game->setMultiplier(game->getMultiplierForNextTurnIfWePassNow());
        }
        if (!game->getHasMadeAMoveThisTurn()) {
            game->addCreepyCountdown();
            // The quit is recorded before nextTurn and the sign-in, so it falls on the player
            // whose missed turn used up the countdown.
            if (game->getCreepyCountdownCount() == 0) {
                game->historyIncriment();
                game->quit();
            }
        }
        game->nextTurn();
        game->setMyMoveIndex(game->gameBlob().moveHead);
        // The seat is read after nextTurn has added its entry, so it names the player who is now
        // up.
        testing::signIn(game->isMultiPlayer() && seatOfNext() == 0 ? ALICE : BOB);
        game->setMyMoveIndex(game->gameBlob().moveHead);
    }

    std::int32_t seatOfNext() const { return game->gameBlob().playeruparray.back()[1]; }

    void scoreTimes(int count, std::int32_t amount)
    {
        for (int i = 0; i < count; ++i) {
            game->scoreIndividual(amount);
            game->addAnimation("011", amount);
            game->historyIncriment();
            game->advanceMove();
            // Only a positive amount raises the turn's multiplier; an amount of zero still counts
            // as a move.
            game->gameBlob().multiplierForTurn += amount > 0 ? 1 : 0;
            game->gameBlob().madeAMoveThisTurn = true;
        }
    }

    GameModels games;
    std::shared_ptr<GameModel> game;
};

TEST_F(GameTurns, FallsTheMultiplierWithinARunAndCashesTheRunOutWhenATurnScoresNothing)
{
    scoreTimes(2, 10);
    pass();
    EXPECT_EQ(game->getMultiplier(), 2);
    EXPECT_TRUE(game->isMyTurn());
    EXPECT_EQ(game->myPlayerIndex(), 1);
    // Five more scores bring the run to 2 * 10 + 5 * 1 = 25, but do not lift the multiplier above
    // 2 again.
    scoreTimes(5, 1);
    pass();
    EXPECT_EQ(game->getMultiplier(), 2);
    // The turn scores nothing but counts as played, so the pass cashes out without adding a missed
    // turn.
    game->gameBlob().madeAMoveThisTurn = true;
    // The step is noted before the pass because the cash-out is written there, and hasCashOut
    // looks at the cursor's step only.
    const auto cashOutStep = game->gameBlob().moveHead;
    pass();
    EXPECT_EQ(game->getMultiplier(), GameBlob::MULTIPLIER_MAX);
    EXPECT_EQ(game->getTotalCoinsEarned(), 25 * 2);
    EXPECT_EQ(game->getScoreForRun(), 0);
    game->setMyMoveIndex(cashOutStep);
    ASSERT_TRUE(game->hasCashOut());
    EXPECT_EQ(game->getCashOut().total(), 50);
}

TEST_F(GameTurns, EndsTheMatchAfterFourTurnsWithoutAMove)
{
    for (int missed = 0; missed < 4; ++missed) {
        pass();
    }
    EXPECT_EQ(game->getCreepyCountdownCount(), 0);
    // Alice missed turns one and three, bob two and four: bob's pass used the countdown up.
    EXPECT_EQ(game->getStatus(), GameModel::STATUS_PLAYER_2_QUIT);
    EXPECT_EQ(game->gameBlob().getCreepyCountdowns().records().size(), 4u);
}

TEST_F(GameTurns, MakesAQuitDoneWhenTheOtherPlayerHadQuit)
{
    game->quit();
    EXPECT_TRUE(game->isMeAQuitter());
    testing::signIn(BOB);
    EXPECT_TRUE(game->isQuit());
    game->quit();
    EXPECT_EQ(game->getStatus(), GameModel::STATUS_DONE);
    EXPECT_TRUE(game->isDone());
    testing::signIn(ALICE);
    EXPECT_TRUE(game->isDone());
}

TEST_F(GameTurns, CompletesForTheWinnerFirstAndIsDoneOnceBothSawTheWin)
{
    // Bob wins while it is alice's turn: setWon goes by the signed-in seat, not by whose turn it
    // is.
    testing::signIn(BOB);
    game->setWon(true);
    EXPECT_EQ(game->getStatus(), GameModel::STATUS_PLAYER_2_COMPLETE);
    testing::signIn(ALICE);
    game->setWon(true);
    EXPECT_EQ(game->getStatus(), GameModel::STATUS_DONE);
}

TEST_F(GameTurns, ReadsTheRunAtTheCursorFromTheLastScoringStep)
{
    game->gameBlob().scoreThisRunThisMove = {{0, 0}, {5, 10}, {9, 25}};
    // Cursor 7 lies between two entries and takes the 10 from step 5; 1000 lies past the last
    // entry and keeps its 25.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{4, 0}, {7, 10}, {9, 25}, {1000, 25}};
    for (const auto& [cursor, run] : cases) {
        game->setMyMoveIndex(cursor);
        EXPECT_EQ(game->getScoreThisMove(), run) << cursor;
    }
}

TEST_F(GameTurns, CashesOutNothingForAnEmptyRun)
{
    const auto head = game->gameBlob().moveHead;
    game->addCashOut();
    EXPECT_EQ(game->gameBlob().moveHead, head);
    EXPECT_TRUE(game->gameBlob().getCashOuts().records().empty());
}

TEST_F(GameTurns, KeepsASoloGameAtMultiplierOne)
{
    GameModels solo;
    const auto single = solo.getSinglePlayerGame();
    // Both values would change a two-player game; a solo game answers 1 and adds no entry to its
    // multipliers.
    single->gameBlob().multiplierForTurn = 3;
    single->setMultiplier(2);
    EXPECT_EQ(single->getMultiplier(), 1);
    EXPECT_EQ(single->getMultiplierThisTurn(), 1);
    EXPECT_EQ(single->gameBlob().multipliers.size(), 1u);
    const auto turns = single->getNumTurns();
    single->nextTurn();
    EXPECT_EQ(single->getNumTurns(), turns);
}

TEST_F(GameTurns, HandsTheMatchRecordToTheNextPlayer)
{
    game->nextTurn();
    EXPECT_EQ(game->matchModel().nextturnplayers, (std::vector<std::string>{BOB}));
    EXPECT_TRUE(game->gameBlob().awaitingApprovalToPlay);
    EXPECT_FALSE(game->isMyTurn());
}

TEST_F(GameTurns, ClearsTheTurnsMarksAtTheTurnChange)
{
    // A card id ends in its suit digit, after two digits for the value: 054 is value 5 of suit 4.
    game->plantCard(2, "054");
    game->retireCard(2, "011");
    game->retireCard(2, "021");
    EXPECT_TRUE(game->isCardOfSuitPlanted(2, 5, 4));
    EXPECT_TRUE(game->isCardPlanted(2, 5));
    EXPECT_FALSE(game->isCardPlanted(1, 5));
    EXPECT_TRUE(game->isCardPlantedThisTurn(5));
    EXPECT_EQ(game->gameBlob().numRetiresThisTurn, 2);
    game->nextTurn();
    EXPECT_FALSE(game->isCardPlantedThisTurn(5));
    EXPECT_EQ(game->gameBlob().numRetiresThisTurn, 0);
    // The turn change resets the count of retired cards, but the cards themselves stay retired.
    EXPECT_TRUE(game->isCardRetired(2, 1));
}

} // namespace
} // namespace quor::solitaire
