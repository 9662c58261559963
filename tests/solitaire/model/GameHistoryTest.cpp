/*
 * Checks the step history of a game: undoing moves, reading cards at an earlier step, and the
 * values recorded per step. Changes are written at the head, historyIncriment closes the step, and
 * advanceMove brings the replay cursor along. An undo does not erase anything; it adds a step that
 * puts the cards back and marks both steps. Most expectations rely on the fixed deal, which gives
 * known card ids in known piles.
 */
#include "GameFixture.h"
#include "solitaire/model/CreateMagicGames.h"
#include "solitaire/model/submodels/GameRecordCheck.h"

namespace quor::solitaire {
namespace {

using testing::GameTest;
using testing::pileCards;

/// A solo game of the testers' deal, its replay cursor at the head.
class GameHistory : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        game = games.getSinglePlayerGame(false, CreateMagicGames::deal);
        game->advanceMove();
    }

    /// Moves the top card of one pile onto another and closes the step, as the table does.
    void moveTop(const std::string& from, const std::string& to)
    {
        const auto cardId = game->getCardModelAt(from, game->getPileLength(from) - 1).id;
        game->moveCard(cardId, to, game->getPileLength(to), true);
        game->historyIncriment();
        game->advanceMove();
    }

    GameModels games;
    std::shared_ptr<GameModel> game;
};

TEST_F(GameHistory, UndoesOneMoveAtANewStepAndMarksBoth)
{
    moveTop("t2", "t1");
    EXPECT_EQ(game->gameBlob().moveHead, 2);
    EXPECT_TRUE(game->canUndoLastMove());
    game->undoLastMove();
    // The deal leaves the head at 1. The move fills step 1 and closing it gives head 2; the undo
    // is written at step 3 and leaves the head at 4.
    EXPECT_EQ(game->gameBlob().moveHead, 4);
    EXPECT_TRUE(game->isUndoMove(1));
    EXPECT_TRUE(game->isUndoMove(3));
    EXPECT_FALSE(game->isUndoMove(2));
    EXPECT_EQ(pileCards(*game, "t2"), (std::vector<std::string>{"044", "011"}));
    EXPECT_EQ(pileCards(*game, "t1"), (std::vector<std::string>{"043"}));
    EXPECT_FALSE(game->canUndoLastMove());
}

TEST_F(GameHistory, WalksBackThroughEarlierMovesPastScoresOneUndoAtATime)
{
    moveTop("t2", "t1");
    moveTop("t3", "t1");
    game->scoreIndividual(5);
    game->addAnimation("054", 5);
    game->historyIncriment();

    // The moves fill steps 1 and 2, the score step 3. The first undo passes over the score to step
    // 2; the second passes over the move already undone to step 1.
    game->undoLastMove();
    EXPECT_EQ(game->gameBlob().moveHead, 6);
    EXPECT_TRUE(game->isUndoMove(2));
    EXPECT_EQ(pileCards(*game, "t3"), (std::vector<std::string>{"052", "012", "054"}));
    game->undoLastMove();
    EXPECT_EQ(game->gameBlob().moveHead, 8);
    EXPECT_TRUE(game->isUndoMove(1));
    EXPECT_EQ(pileCards(*game, "t1"), (std::vector<std::string>{"043"}));
    EXPECT_FALSE(game->canUndoLastMove());
    EXPECT_EQ(game->getScoreForRun(), 5);
}

TEST_F(GameHistory, UndoesADeckFlipBackOntoTheStockFaceDown)
{
    game->setMyWasteIndex(game->getPileLength("wp0"));
    // The three flips share one step, because it is closed only after the loop. A single undo
    // therefore returns all three, and the stock goes from 18 cards back to 21.
    for (int flipped = 0; flipped < 3; ++flipped) {
        const auto top = game->getCardModelAt("dp0", game->getPileLength("dp0") - 1).id;
        game->moveCard(top, "wp0", game->getPileLength("wp0"), true);
    }
    game->historyIncriment();
    EXPECT_EQ(game->getPileLength("wp0"), 6);
    game->undoLastMove();
    EXPECT_EQ(game->getPileLength("dp0"), 21);
    EXPECT_EQ(pileCards(*game, "wp0"), (std::vector<std::string>{"124", "132", "134"}));
    EXPECT_FALSE(game->getCardModelAt("dp0", 20).getShowing(game->gameBlob().moveHead));
}

TEST_F(GameHistory, AnswersCardsAtTheCursorAndPilesAtTheHead)
{
    moveTop("t2", "t1");
    // With the cursor at the start, the card is still reported on t2, while the length of t1
    // already includes it.
    game->setMyMoveIndex(0);
    EXPECT_EQ(game->getCardPileId("011"), "t2");
    EXPECT_EQ(game->getPileLength("t1"), 2);
    game->advanceMove();
    EXPECT_EQ(game->getCardPileId("011"), "t1");
    EXPECT_EQ(game->getMoves(), (std::vector<std::string>{"011"}));
}

TEST_F(GameHistory, FindsTheWasteWindowAtTheCursor)
{
    EXPECT_EQ(game->getMyWasteIndex(), 0);
    // Each pair is a step and the index that holds from that step on, so step 6 still answers 0
    // and step 7 answers 3.
    game->gameBlob().p0WasteIndexes = {{0, 0}, {7, 3}};
    game->setMyMoveIndex(6);
    EXPECT_EQ(game->getMyWasteIndex(), 0);
    game->setMyMoveIndex(7);
    EXPECT_EQ(game->getMyWasteIndex(), 3);
    game->gameBlob().p1WasteIndexes.clear();
    EXPECT_EQ(game->getTheirWasteIndex(), 0);
}

TEST_F(GameHistory, CountsBudgetsOnlyInATwoPlayerGame)
{
    game->countTableMove();
    EXPECT_FALSE(game->getHasMadeAMoveThisTurn());
    EXPECT_EQ(game->gameBlob().tableMovesRemaining, GameBlob::DEFAULT_NUM_MOVES);

    GameModels duels;
    const auto duel = testing::dealtDuel(duels);
    // With no table moves left, the one extra move still keeps the budget open until it is
    // counted.
    duel->gameBlob().tableMovesRemaining = 0;
    duel->gameBlob().extraMoves = 1;
    EXPECT_FALSE(duel->isTableMovesUsedUp());
    duel->countTableMove();
    EXPECT_TRUE(duel->isTableMovesUsedUp());
    EXPECT_TRUE(duel->getHasMadeAMoveThisTurn());
}

TEST_F(GameHistory, StaysCheapWithAHugeHead)
{
    // The head is huge but few steps are recorded, so an answer found by visiting each id below it
    // would take far longer.
    game->gameBlob().moveHead = GameRecordCheck::MAX_MOVE_ID;
    game->setMyMoveIndex(GameRecordCheck::MAX_MOVE_ID);
    EXPECT_FALSE(game->canUndoLastMove());
    EXPECT_EQ(game->getScoreThisMove(), 0);
}

} // namespace
} // namespace quor::solitaire
