/*
 * Checks that a recorded cash-out is paid into the wallet at once, is paid a single time per
 * recorded step, and keeps its command open until the table reports that the popup has closed.
 * Each test records a cash-out with recordCashOut, which leaves the cursor on that step, and then
 * runs the command on it. The tests compare coins before and after, and close the popup where
 * needed by dispatching cashoutComplete on the fake table.
 */
#include "GameFlowFixture.h"

#include "engine/io/KeyValueStore.h"
#include "engine/runtime/Clock.h"
#include "solitaire/commands/game/AbstractGameCommand.h"
#include "solitaire/commands/game/SolitaireCommandsGame.h"
#include "solitaire/model/GameModel.h"

namespace quor::solitaire::test {

namespace {
constexpr std::int32_t RUN_SCORE = 45;
constexpr std::int32_t MULTIPLIER = 3;
constexpr std::int64_t A_MINUTE_MS = 60'000;
} // namespace

class CashOut : public GameFlowTest {
protected:
    /// Records a cash-out of the run at the head and puts the cursor on it.
    static std::int32_t recordCashOut(GameModel& game, std::int32_t score = RUN_SCORE)
    {
        game.scoreIndividual(score);
        game.addCashOut();
        // addCashOut has closed the step, so the head lies one past it: with the head at 5 the
        // cursor goes to 4. The returned index lets a test come back to the same step later.
        game.setMyMoveIndex(game.gameBlob().moveHead - 1);
        return game.myMoveIndex();
    }
    std::shared_ptr<AbstractGameCommand> cashOut(const std::shared_ptr<GameModel>& game)
    {
        return SolitaireCommandsGame::cashOut(game, table, [this] { ++completions; });
    }
    static std::int32_t coins() { return SolitaireModel::currency()->getNumCoins(); }

    int completions = 0;
};

TEST_F(CashOut, CreditsTheRunTimesItsMultiplierAtOnceAndCompletesWhenThePopupCloses)
{
    const auto game = twoPlayerGame();
    game->setMultiplier(MULTIPLIER);
    recordCashOut(*game);
    useRelay();
    const auto before = coins();

    const auto command = cashOut(game);
    // 45 times 3 adds 135 coins, while the popup is still open.
    EXPECT_EQ(coins(), before + RUN_SCORE * MULTIPLIER);
    EXPECT_EQ(table->cashOuts, (std::vector<std::pair<std::int32_t, std::int32_t>>{{RUN_SCORE, MULTIPLIER}}));
    // A second without the signal shows that the command waits for the popup and not for a timer.
    settle(1);
    EXPECT_FALSE(command->bDone);
    const auto posts = seen();
    const auto wallet = std::find_if(posts.begin(), posts.end(), [](const auto& exchange) {
        return exchange.method == "POST" && exchange.target.find("/currency") != std::string::npos;
    });
    const auto record = std::find_if(posts.begin(), posts.end(), [this](const auto& exchange) {
        return exchange.method == "POST" && exchange.target.rfind("/matches/" + matchId, 0) == 0;
    });
    ASSERT_NE(wallet, posts.end());
    ASSERT_NE(record, posts.end()) << "on my turn the game record follows the wallet";
    // The exchange numbers give the order at the relay: the wallet has to be posted before the
    // game record.
    EXPECT_LT(wallet->number, record->number);

    table->cashoutComplete.dispatch();
    EXPECT_TRUE(command->bDone);
    EXPECT_EQ(completions, 1);
}

TEST_F(CashOut, PaysEachCashOutOnceEvenWhenItsStepIsReplayedAfterARestart)
{
    const auto game = offlineSoloGame();
    const auto step = recordCashOut(*game);
    const auto before = coins();
    cashOut(game);
    table->cashoutComplete.dispatch();
    ASSERT_EQ(coins(), before + RUN_SCORE);

    // Back on the step that was already paid, as when the player watches the move again.
    game->setMyMoveIndex(step);
    const auto replayed = cashOut(game);
    EXPECT_TRUE(replayed->bDone) << "a step shown again completes at once";
    EXPECT_EQ(coins(), before + RUN_SCORE);

    // Closing the stores and building a new model from the serialized blob imitates a restart: a
    // paid mark held just in the old model's memory would be lost, and the 45 coins would be paid
    // again.
    io::KeyValueStore::closeAll();
    const auto restarted = std::make_shared<GameModel>(game->gameBlob().toValue(), game->matchModelRef());
    restarted->setMyMoveIndex(step);
    cashOut(restarted);
    EXPECT_EQ(coins(), before + RUN_SCORE) << "nor after a restart";
    EXPECT_EQ(table->cashOuts.size(), 1U);
    // One completion for the paid run and one for each of the two replays, which finish without a
    // popup.
    EXPECT_EQ(completions, 3);
}

TEST_F(CashOut, PaysTheNextSoloGameFiledUnderTheSameId)
{
    const auto first = offlineSoloGame();
    const auto step = recordCashOut(*first);
    cashOut(first);
    // Read after the first payment, so the difference below is the second game's 45 coins alone.
    const auto before = coins();

    // The next game gets the same id and records its cash-out at the same step index, so these two
    // can't tell the payments apart. Moving the clock on by a minute gives the games different
    // times.
    Clock::setWallMs(Clock::wallMs() + A_MINUTE_MS);
    const auto next = offlineSoloGame();
    ASSERT_EQ(next->id(), first->id());
    ASSERT_EQ(recordCashOut(*next), step);
    cashOut(next);
    EXPECT_EQ(coins(), before + RUN_SCORE);
    EXPECT_EQ(table->cashOuts.size(), 2U);
}

} // namespace quor::solitaire::test
