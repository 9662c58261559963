/*
 * Checks when a power gem may be used, what stays counted after it ends, and how a use reaches the
 * other player's device. The model judges turns by the signed-in player, so the tests change seats
 * by signing in again. A use is kept in the game blob as a range of steps: useGem opens it, and
 * clearGem or the end of the turn closes it. One plain test drives GameGemsModel directly with
 * step numbers picked by hand.
 */
#include "GameFixture.h"

#include <stdexcept>

namespace quor::solitaire {
namespace {

using testing::ALICE;
using testing::BOB;
using testing::GameTest;

class GameGems : public GameTest {
protected:
    void SetUp() override
    {
        // The base fixture clears the login, so it has to run before dealtDuel signs alice in.
        GameTest::SetUp();
        game = testing::dealtDuel(games);
        game->advanceMove();
    }

    /// A card move at the head, so that there is something to undo.
    void moveSomething()
    {
        // Positions count from the bottom, so the top card sits at length minus one. Its id is
        // copied before the move changes the pile.
        const auto top = game->getCardModelAt("t2", game->getPileLength("t2") - 1).id;
        game->moveCard(top, "t1", game->getPileLength("t1"), true);
        game->historyIncriment();
        game->advanceMove();
    }

    GameModels games;
    std::shared_ptr<GameModel> game;
};

TEST_F(GameGems, AllowsEachPowerGemOnceAndOneGemAtATime)
{
    EXPECT_TRUE(game->canIUseGem(GameModel::GEM_HEARTS));
    game->useGem(GameModel::GEM_HEARTS);
    EXPECT_TRUE(game->gemActive());
    EXPECT_FALSE(game->canIUseGem(GameModel::GEM_SPADES));
    moveSomething();
    // There is a move to undo by now, so the refusal comes from the hearts gem that is still on.
    EXPECT_FALSE(game->canIUseGem(GameModel::GEM_CLUBS));
    game->clearGem(GameModel::GEM_HEARTS);
    EXPECT_FALSE(game->gemActive());
    EXPECT_FALSE(game->canIUseGem(GameModel::GEM_HEARTS));
    EXPECT_TRUE(game->isGemUsed(GameModel::GEM_HEARTS));
    EXPECT_EQ(game->gameBlob().extraMoves, 1);
    EXPECT_EQ(game->gameBlob().multiplierForTurn, 1);
    EXPECT_TRUE(game->getHasMadeAMoveThisTurn());
    EXPECT_EQ(game->gemsUsedThisTurn(), 1);
}

TEST_F(GameGems, LetsUndoRepeatWhileItIsOnButCountsItTowardsTheFour)
{
    std::vector<std::int32_t> signalled;
    game->onGemUsed.add([&](std::int32_t gemId) { signalled.push_back(gemId); });
    moveSomething();
    game->useGem(GameModel::GEM_CLUBS);
    EXPECT_TRUE(game->canIUseGem(GameModel::GEM_CLUBS));
    game->useGem(GameModel::GEM_CLUBS);
    const auto& uses = game->gameBlob().getGems().uses();
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses.front().end, GemUse::OPEN_END);
    game->clearGem(GameModel::GEM_CLUBS);
    game->useGem(GameModel::GEM_HEARTS);
    game->clearGem(GameModel::GEM_HEARTS);
    game->useGem(GameModel::GEM_SPADES);
    game->clearGem(GameModel::GEM_SPADES);
    // Clubs twice, hearts and spades make four uses, so diamonds is refused although it was not
    // used itself.
    EXPECT_FALSE(game->canIUseGem(GameModel::GEM_DIAMONDS));
    EXPECT_EQ(signalled, (std::vector<std::int32_t>{2, 2, 3, 4}));
}

TEST_F(GameGems, NeverAllowsDiamondsAlone)
{
    GameModels solo;
    EXPECT_FALSE(solo.getSinglePlayerGame()->canIUseGem(GameModel::GEM_DIAMONDS));
    EXPECT_TRUE(game->canIUseGem(GameModel::GEM_DIAMONDS));
}

TEST_F(GameGems, RefusesAGemOutsideMyTurn)
{
    testing::signIn(BOB);
    try {
        game->useGem(GameModel::GEM_HEARTS);
        FAIL() << "a gem was used in the other player's turn";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "GameBlob::useGem using a gem when it's not your turn");
    }
}

TEST(GameGemsModel, CoversTheStepsFromItsStartUpToItsEnd)
{
    GameGemsModel gems;
    // The last two numbers are the first step covered and the end step, which is no longer
    // covered: 12 to 14 are on, 15 is off.
    gems.parse(serial::Json::parse("[[3, 0, 12, 15]]"));
    const std::pair<std::int32_t, bool> cases[] = {{11, false}, {12, true}, {14, true}, {15, false}};
    for (const auto& [moveId, on] : cases) {
        EXPECT_EQ(gems.gemActive(moveId), on) << moveId;
    }
    EXPECT_THROW(gems.getGem(15), std::logic_error);

    gems.turnOnGem(GameModel::GEM_SPADES, 0, 20);
    try {
        gems.turnOffGem(GameModel::GEM_SPADES, 1, 21);
        FAIL() << "the other player's gem was switched off";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Trying to turn off a gem, but you got the wrong gem");
    }
    // The right seat is not enough: the use began at step 20, so it cannot end at 19.
    EXPECT_THROW(gems.turnOffGem(GameModel::GEM_SPADES, 0, 19), std::logic_error);
}

TEST_F(GameGems, EndsAUseReceivedWhileOnWhenItArrivesClosed)
{
    game->useGem(GameModel::GEM_HEARTS);
    const auto whileOn = serial::Json::parse(game->gameBlob().toJson());

    testing::signIn(BOB);
    GameModels bobs;
    const auto theirs = bobs.parse(1, whileOn, testing::duelMatch(ALICE, 1));
    EXPECT_TRUE(theirs->gameBlob().getGems().gemActive(game->gameBlob().moveHead));

    testing::signIn(ALICE);
    moveSomething();
    game->nextTurn();
    const auto closed = serial::Json::parse(game->gameBlob().toJson());
    testing::signIn(BOB);
    // The match id is the same, so this blob updates the game bob already holds, and theirs shows
    // the change.
    bobs.parse(2, closed, testing::duelMatch(BOB, 2));
    EXPECT_EQ(theirs->gameBlob().getGems().uses().front().end, game->gameBlob().getGems().uses().front().end);
    // gemActive answers at the replay cursor, so the cursor must reach the new head first.
    theirs->setMyMoveIndex(theirs->gameBlob().moveHead);
    EXPECT_FALSE(theirs->gemActive());
    EXPECT_TRUE(theirs->canIUseGem(GameModel::GEM_SPADES));
    EXPECT_NO_THROW(theirs->nextTurn());
}

} // namespace
} // namespace quor::solitaire
