/*
 * Checks how updateToHead walks the cursor from its place to the head of the game's history,
 * showing one recorded step at a time, and what it does once it gets there. Tests first record
 * steps on the model, closing each with historyIncriment, then start a replay and release the card
 * arrivals, popups and cash-out signal it waits for. At the head, the state of the game and the
 * fake table's answers choose the follow-up: the your-move overlay, auto-complete, a no-moves
 * popup, a cash-out or the end of the game.
 */
#include "GameFlowFixture.h"

#include "solitaire/commands/game/AbstractGameCommand.h"
#include "solitaire/commands/game/SolitaireCommandsGame.h"
#include "solitaire/model/GameModel.h"

namespace quor::solitaire::test {

namespace {
constexpr std::int32_t RUN_SCORE = 45;
constexpr std::int32_t ANIMATION_AMOUNT = 5;
} // namespace

class Replay : public GameFlowTest {
protected:
    std::shared_ptr<AbstractGameCommand> replay(const std::shared_ptr<GameModel>& game)
    {
        return SolitaireCommandsGame::updateToHead(table, game, nullptr, nullptr, nullptr, [this] { ++completions; });
    }
    /// Puts the top card of a tableau pile on a foundation, as one step.
    static std::string moveTopCardToFoundation(GameModel& game, const std::string& pile = "t7")
    {
        // Indexes start at 0, so the top card of a pile of 7 is at 6. The id is read before the
        // move, while the card is still in this pile.
        const auto cardId = game.getCardModelAt(pile, game.getPileLength(pile) - 1).id;
        game.moveCard(cardId, "f1", 0, true);
        // Closes the step: what was recorded since the last call is shown together, and the cursor
        // stays behind the new head.
        game.historyIncriment();
        return cardId;
    }
    /// Turns the whole stock onto the waste, as one step.
    static void emptyStock(GameModel& game)
    {
        const auto deck = game.getMyDeckPileId();
        const auto waste = game.getMyWastePileId();
        while (game.getPileLength(deck) > 0) {
            const auto cardId = game.getCardModelAt(deck, game.getPileLength(deck) - 1).id;
            // Each card goes on top of the waste, so the stock comes out in reverse order. Both
            // lengths are read afresh because every move changes them.
            game.moveCard(cardId, waste, game.getPileLength(waste), true);
        }
        // Called once after the loop, so the whole turn-over is a single step however many cards
        // it moves.
        game.historyIncriment();
        // With the cursor on the new head, a later replay skips the step and goes straight to its
        // decision at the head.
        toHead(game);
    }
    /// Every card on its foundation, as one step.
    static void completeTable(GameModel& game)
    {
        constexpr std::int32_t ranks = 13;
        constexpr std::int32_t suits = 4;
        for (std::int32_t rank = 1; rank <= ranks; ++rank) {
            for (std::int32_t suit = 1; suit <= suits; ++suit) {
                // Ranks start at 1 and positions at 0: an ace goes to 0 and a king to 12. Ranks
                // are the outer loop, so each foundation grows from its ace upwards.
                game.moveCard(GameModel::getCardId(rank, suit), "f" + std::to_string(suit), rank - 1, true, false);
            }
        }
        game.historyIncriment();
        toHead(game);
    }

    int completions = 0;
};

TEST_F(Replay, AtTheHeadWithNothingToDoCompletesWhileItIsMadeAndGivesInputBack)
{
    const auto game = offlineSoloGame();
    const auto command = replay(game);
    EXPECT_TRUE(command->bDone);
    EXPECT_EQ(completions, 1);
    // Input and the back button are blocked at the start and both given back at the end, even when
    // there is no step to show.
    const std::vector<std::pair<bool, bool>> blocks{{true, true}, {false, false}};
    EXPECT_EQ(table->blocks, blocks);
}

TEST_F(Replay, ShowsEveryKindOfStepInTurnAndAdvancesTheCursorAsEachStarts)
{
    const auto game = offlineSoloGame();
    const auto start = game->myMoveIndex();
    const auto cardId = moveTopCardToFoundation(*game);
    game->addAnimation(cardId, ANIMATION_AMOUNT);
    game->historyIncriment();
    // A second call with nothing recorded in between makes an empty step. From start on, the steps
    // are card move, animation, empty step, cash-out and countdown.
    game->historyIncriment();
    game->scoreIndividual(RUN_SCORE);
    // addCashOut and addCreepyCountdown need no historyIncriment after them here; each stands as a
    // step of its own.
    game->addCashOut();
    game->addCreepyCountdown();
    const auto coins = SolitaireModel::currency()->getNumCoins();

    const auto command = replay(game);
    // The fake table holds the card's arrival back, so the replay is caught in the middle of its
    // first step.
    ASSERT_EQ(table->placed.size(), 1U);
    EXPECT_EQ(table->placed[0].cardId, cardId);
    EXPECT_TRUE(table->placed[0].animate);
    EXPECT_EQ(table->turned, (std::vector<std::pair<std::string, bool>>{{cardId, true}}));
    EXPECT_EQ(table->sorts, 1);
    EXPECT_EQ(game->myMoveIndex(), start + 1) << "the cursor moves on while the card is still on its way";
    EXPECT_EQ(table->uiUpdates, 1);

    table->arriveAll();
    // 0.1 s falls inside the pause of 0.2 s, so the next step must not have begun.
    settle(0.1);
    EXPECT_TRUE(table->scores.empty()) << "a pause of 0.2 s follows the card moves";
    ASSERT_TRUE(runUntil([&] { return !table->scores.empty(); }));
    EXPECT_EQ(table->scores, (std::vector<std::pair<std::string, std::int32_t>>{{cardId, ANIMATION_AMOUNT}}));

    ASSERT_TRUE(runUntil([&] { return !table->cashOuts.empty(); })) << "the empty step passes by itself";
    EXPECT_EQ(table->cashOuts, (std::vector<std::pair<std::int32_t, std::int32_t>>{{RUN_SCORE, 1}}));
    // The run of 45 is paid at multiplier 1 as the step starts, before the popup is closed.
    EXPECT_EQ(SolitaireModel::currency()->getNumCoins(), coins + RUN_SCORE);
    // A second is well beyond the pause between steps, so the missing countdown popup shows a wait
    // for the signal.
    settle(1);
    EXPECT_TRUE(flow->popups.empty()) << "the replay waits for the cash-out popup to close";

    table->cashoutComplete.dispatch();
    ASSERT_EQ(flow->popups.size(), 1U);
    EXPECT_TRUE(table->yourMoveDisabled) << "a countdown skips the next your-move overlay";
    EXPECT_EQ(flow->last().autoClose, 0);
    EXPECT_FALSE(command->bDone);

    flow->press("okay");
    EXPECT_TRUE(command->bDone);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(game->onHead());
    EXPECT_FALSE(table->inputBlocked());
}

TEST_F(Replay, CardsThatArriveAtOnceStillMakeOneStep)
{
    const auto game = offlineSoloGame();
    const auto first = game->getCardModelAt("t7", game->getPileLength("t7") - 1).id;
    const auto second = game->getCardModelAt("t6", game->getPileLength("t6") - 1).id;
    game->moveCard(first, "f1", 0, true);
    game->moveCard(second, "f2", 0, true);
    game->historyIncriment();
    // The second call adds an empty step between the two moves and the animation.
    game->historyIncriment();
    game->addAnimation(first, ANIMATION_AMOUNT);
    game->historyIncriment();
    // Both arrivals now come from inside positionCard, the first before the second card has been
    // placed. The replay must not take the first one for the end of the step.
    table->arriveAtOnce = true;

    replay(game);
    // 0.25 s is past the 0.2 s pause after the moves, but not past the further time of the empty
    // step. A replay that moved on once per card would have reached the animation sooner.
    settle(0.25);
    EXPECT_TRUE(table->scores.empty()) << "the pause after the moves, then the empty step";
    ASSERT_TRUE(runUntil([&] { return !table->scores.empty(); }));
    EXPECT_EQ(table->scores.size(), 1U);
    ASSERT_TRUE(runUntil([&] { return completions == 1; }));
}

TEST_F(Replay, StoppedWhileCardsMoveIgnoresWhatArrivesLater)
{
    const auto game = offlineSoloGame();
    moveTopCardToFoundation(*game, "t7");
    // Leaves an empty step after the move, so that a replay that went on after the stop would
    // show: uiUpdates would rise to 2 and the cursor would reach the head.
    game->historyIncriment();
    const auto command = replay(game);
    ASSERT_EQ(table->placed.size(), 1U);
    command->stop();
    EXPECT_FALSE(table->inputBlocked()) << "input comes back at once";

    // The callbacks kept by the table outlive the stop, so the command itself has to ignore them.
    table->arriveAll();
    settle(1);
    EXPECT_EQ(table->uiUpdates, 1) << "no further step was taken";
    EXPECT_FALSE(game->onHead());
    EXPECT_EQ(completions, 0);
}

TEST_F(Replay, AStepHoldingTwoKindsStopsTheReplayWithAnError)
{
    const auto game = offlineSoloGame();
    const auto cardId = game->getCardModelAt("t7", game->getPileLength("t7") - 1).id;
    game->moveCard(cardId, "f1", 0, true);
    // No historyIncriment stands between the move and the animation, so both land in one step,
    // which may hold a single kind.
    game->addAnimation(cardId, ANIMATION_AMOUNT);
    game->historyIncriment();

    const auto command = replay(game);
    EXPECT_EQ(logged("More than one thing to do this turn, possible because we didn't call "
                     "gameModel.historyIncriment?"),
        1U);
    // The step is refused as a whole: neither the move nor the animation is shown.
    EXPECT_TRUE(table->placed.empty());
    EXPECT_TRUE(table->scores.empty());
    settle(1);
    EXPECT_FALSE(command->bDone);
    EXPECT_TRUE(table->inputBlocked()) << "until the player leaves the table";
}

TEST_F(Replay, ANewReplayTakesOverAndTheOldOneFallsSilent)
{
    const auto game = offlineSoloGame();
    moveTopCardToFoundation(*game, "t7");
    const auto first = replay(game);
    // Kept aside so that the first replay's arrival can be released after the second has begun.
    auto firstArrival = std::move(table->placed.front().onArrived);
    table->placed.clear();
    // The first replay moved the cursor on as its step began, so the second finds itself at the
    // head with no card to place.
    const auto second = replay(game);
    EXPECT_EQ(logged("Running more than one UpdateToHeadCommand at one time"), 1U);

    firstArrival();
    settle(1);
    EXPECT_EQ(completions, 1) << "only the second replay completes";
    EXPECT_TRUE(second->bDone);
    EXPECT_FALSE(first->bDone);
}

TEST_F(Replay, AtTheHeadOfMyTurnAwaitingApprovalShowsTheYourMoveOverlay)
{
    const auto game = twoPlayerGame();
    game->gameBlob().awaitingApprovalToPlay = true;
    // Both marks are set beforehand, and the replay has to clear both as it shows the overlay.
    game->setMyStuckState(true);
    const auto command = replay(game);
    EXPECT_TRUE(command->bDone);
    EXPECT_EQ(table->yourMovePopups, 1);
    EXPECT_FALSE(game->gameBlob().awaitingApprovalToPlay);
    EXPECT_FALSE(game->getMyStuckState());
}

TEST_F(Replay, AtTheHeadOfMyTurnTheMoveSearchDecidesWhatFollows)
{
    const auto game = twoPlayerGame();
    // A table that can finish itself is dealt with first, without a popup.
    table->autoCompletable = true;
    EXPECT_TRUE(replay(game)->bDone);
    EXPECT_EQ(table->autoCompletes, 1);

    table->autoCompletable = false;
    // The search finds no move, but the stock still holds cards to turn, so the player isn't stuck
    // yet.
    table->noMove = true;
    EXPECT_TRUE(replay(game)->bDone) << "with cards left in the stock there is still a move";
    EXPECT_TRUE(flow->popups.empty());

    // With the stock empty, the same answer from the search now means that the player is stuck.
    emptyStock(*game);
    const auto stuck = replay(game);
    EXPECT_FALSE(stuck->bDone);
    ASSERT_EQ(flow->popups.size(), 1U);
    EXPECT_EQ(flow->last().header, text("game_no_more_moves"));
    // The stuck replay still waits for its popup. It is stopped so that the next one doesn't count
    // as a second replay running at the same time.
    stuck->stop();

    // noMove stays set, so this case also shows that used-up moves are looked at before a missing
    // move.
    table->movesUsedUp = true;
    const auto spent = replay(game);
    EXPECT_EQ(logged("not built yet: CommandShowTurnOver"), 1U);
    EXPECT_FALSE(spent->bDone);
}

TEST_F(Replay, AtTheHeadOfAGameTheOtherPlayerQuitTellsThePlayer)
{
    const auto game = twoPlayerGame();
    game->gameBlob().status = game->amIPlayer1() ? "player2Quit" : "player1Quit";
    const auto command = replay(game);
    ASSERT_EQ(flow->popups.size(), 1U);
    EXPECT_EQ(flow->last().header, text("quit_game_over"));
    EXPECT_EQ(flow->last().priority, PopupModel::POPUP_PRIORITY_HIGH);
    flow->press("okay");
    // The status turns to done through the same quit handling as in quitConfirm, and its uploads
    // take time.
    ASSERT_TRUE(runUntil([&] { return command->bDone; }));
    EXPECT_EQ(game->getStatus(), "done");
}

TEST_F(Replay, ACompletedTableShowsTheRunsCashOutBeforeTheGameIsOver)
{
    const auto game = twoPlayerGame();
    // The run's score is left open and the test records no cash-out; the replay has to make one of
    // the 45 points when it finds the table complete.
    game->scoreIndividual(RUN_SCORE);
    completeTable(*game);
    const auto command = replay(game);
    EXPECT_TRUE(game->isWon());
    ASSERT_TRUE(runUntil([&] { return !table->cashOuts.empty(); }));
    EXPECT_EQ(table->cashOuts.front().first, RUN_SCORE);
    settle(1);
    // While the popup is open the turn must stay mine, even after a second.
    EXPECT_TRUE(game->isMyTurn()) << "the game is over only after the cash-out";

    table->cashoutComplete.dispatch();
    ASSERT_TRUE(runUntil([&] { return command->bDone; }));
    EXPECT_FALSE(game->isMyTurn()) << "the completed game was handed on and uploaded";
    // Equal heads on server and device show that the steps added at the end were uploaded too.
    EXPECT_EQ(serverData(matchId)["moveHead"], game->gameBlob().moveHead);
}

TEST_F(Replay, AnInvitedPlayerAnswersBeforeAnyStepIsShown)
{
    // Ann invites bob directly on the server, and bob then signs in, so the replay runs on the
    // invited player's side.
    const auto invitation = directCall(ann, "PUT", "/matches/solitaire", "", "invitedplayer=" + bob.userId);
    const auto id = invitation.get<std::string>();
    playAs(bob);
    // The new variable's name is already in scope here and hides the fixture's method, so this->
    // is needed to reach it.
    const auto game = this->game(id);
    toHead(*game);
    // An empty step ahead of the cursor gives the replay something to show, which uiUpdates would
    // count if it came before the answer.
    game->historyIncriment();

    const auto declined = replay(game);
    ASSERT_EQ(flow->popups.size(), 1U);
    EXPECT_EQ(flow->last().header, text("game_newgame"));
    EXPECT_EQ(flow->invitePictureUrls.size(), 1U);
    EXPECT_EQ(table->uiUpdates, 0) << "no step before the answer";
    flow->press("no");
    // The press removed the invitation, so the one popup left is the question whether to decline.
    ASSERT_EQ(flow->popups.size(), 1U) << "declining asks once more";
    // A "no" here takes back the decline: the command ends, bob has not joined, and the invitation
    // stays open for the next replay.
    flow->press("no");
    EXPECT_TRUE(declined->bDone);
    EXPECT_FALSE(game->matchModel().amIAPlayer());

    const auto accepted = replay(game);
    EXPECT_EQ(flow->last().header, text("game_newgame")) << "the next replay asks again";
    flow->press("yes");
    ASSERT_TRUE(runUntil([&] { return accepted->bDone; }));
    EXPECT_TRUE(game->matchModel().amIAPlayer());
    // The count was 0 before the answer, so the 1 is the waiting step.
    EXPECT_EQ(table->uiUpdates, 1) << "the step was shown once the match was joined";
}

} // namespace quor::solitaire::test
