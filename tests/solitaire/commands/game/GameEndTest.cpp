/*
 * Checks the ways a game comes to an end: quitting, declining, game over, the other player's quit,
 * and the countdown of missed turns. A test starts a command, answers its popup through the
 * recording view, and then waits for bDone while the uploads run. Where the order of uploads
 * matters, a relay stands between client and server and uploads() reads it back as a short list.
 * The callback from counted() shows how often a command completed.
 */
#include "GameFlowFixture.h"

#include "support/Relay.h"

#include "common/assets/Localization.h"
#include "solitaire/commands/game/AbstractGameCommand.h"
#include "solitaire/commands/game/SolitaireCommandsGame.h"
#include "solitaire/model/GameModel.h"

#include <chrono>

namespace quor::solitaire::test {

namespace {
using namespace std::chrono_literals;
constexpr const char* PROGRESS_PATH = "/me/solitaire/achievements";
} // namespace

class GameEnd : public GameFlowTest {
protected:
    SolitaireCommandsGame::Callback counted()
    {
        // The callback holds the fixture's this pointer, so it must not run after the test object
        // is gone.
        return [this] { ++completions; };
    }
    /// The POSTs the relay saw, in order, as "match" or "progress".
    std::vector<std::string> uploads() const
    {
        std::vector<std::string> kinds;
        for (const auto& exchange : seen()) {
            if (exchange.method != "POST") {
                continue;
            }
            // rfind from position 0 is a prefix test, so a target with an id or a query behind the
            // path still counts. POSTs to other paths are left out, which keeps the lists
            // comparable.
            if (exchange.target.rfind("/matches/", 0) == 0) {
                kinds.emplace_back("match");
            } else if (exchange.target.rfind(PROGRESS_PATH, 0) == 0) {
                kinds.emplace_back("progress");
            }
        }
        return kinds;
    }

    int completions = 0;
};

TEST_F(GameEnd, QuitUploadsTheMatchThenTheProgressAndCompletesAfterBoth)
{
    const auto game = twoPlayerGame();
    const auto turns = game->getNumTurns();
    // The progress request is held back by 300 ms, so the two uploads don't end together and the
    // wait for bDone has a real gap to cover.
    useRelay().script(testing::RelayRule{"POST", PROGRESS_PATH, 0, testing::RelayFault::DelayRequest, 300ms, 1});
    const auto command = SolitaireCommandsGame::quitGame(game, table, counted());
    EXPECT_EQ(flow->last().message, text("quit_confirm"));
    EXPECT_EQ(flow->last().priority, PopupModel::POPUP_PRIORITY_HIGH);
    flow->press("yes");
    EXPECT_TRUE(game->isMeAQuitter());
    // In a two-player game the quit adds a turn to the list, and the cursor must follow to the new
    // head; the solo quit below leaves the count as it was.
    EXPECT_EQ(game->getNumTurns(), turns + 1);
    EXPECT_TRUE(game->onHead());

    // Waiting for both uploads before comparing means that the list is complete and the check is
    // about order alone.
    ASSERT_TRUE(runUntil([&] { return uploads().size() == 2; }));
    EXPECT_EQ(uploads(), (std::vector<std::string>{"match", "progress"}));
    ASSERT_TRUE(runUntil([&] { return command->bDone; }));
    EXPECT_EQ(completions, 1);
    // The server's copy shows that the quit status itself was uploaded, not merely some state of
    // the match.
    EXPECT_EQ(serverMatch(ann, matchId)["status"], game->getStatus());
}

TEST_F(GameEnd, QuitOfASoloGameAsksInItsOwnWordsAndKeepsTheTurnList)
{
    const auto game = soloGame();
    const auto turns = game->getNumTurns();
    const auto command = SolitaireCommandsGame::quitGame(game, table, counted());
    EXPECT_EQ(flow->last().message, text("quit_confirm_singleplayer"));
    flow->press("yes");
    EXPECT_TRUE(game->isMeAQuitter());
    EXPECT_EQ(game->getNumTurns(), turns);
    ASSERT_TRUE(runUntil([&] { return command->bDone; }));
}

TEST_F(GameEnd, NoOnAConfirmationEndsTheCommandAndLeavesTheGameAlone)
{
    const auto game = twoPlayerGame();
    const auto head = game->gameBlob().moveHead;
    const auto quit = SolitaireCommandsGame::quitGame(game, table, counted());
    flow->press("no");
    // The first popup is gone once its button is pressed, so the second "no" answers the decline.
    const auto decline = SolitaireCommandsGame::declineGame(game, table, counted());
    flow->press("no");
    EXPECT_TRUE(quit->bDone);
    EXPECT_TRUE(decline->bDone);
    // A refusal also calls back, once per command. The unchanged head below shows that neither
    // command recorded a step.
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(game->isDone());
    EXPECT_EQ(game->gameBlob().moveHead, head);
}

TEST_F(GameEnd, DeclineWithoutConfirmationLeavesTheCursorOnTheNewHead)
{
    const auto game = twoPlayerGame();
    // twoPlayerGame() leaves the cursor at the head, where the onHead check would prove little;
    // starting from 0 makes the command move it.
    game->setMyMoveIndex(0);
    const auto command = SolitaireCommandsGame::declineGame(game, table, counted(), true);
    EXPECT_TRUE(flow->popups.empty());
    EXPECT_TRUE(game->onHead());
    EXPECT_TRUE(game->isMeAQuitter());
    ASSERT_TRUE(runUntil([&] { return command->bDone; }));
}

TEST_F(GameEnd, GameOverOfAGameBothCompletedOnlyUploadsTheMatch)
{
    const auto game = twoPlayerGame();
    // With the status already done there is no quit to record: the turn count stays the same and
    // no progress upload follows the match.
    game->gameBlob().status = GameModel::STATUS_DONE;
    const auto turns = game->getNumTurns();
    // The relay goes in after the game is made, so the list holds the command's own uploads.
    useRelay();
    const auto command = SolitaireCommandsGame::gameOverCommand(game, table, counted());
    ASSERT_TRUE(runUntil([&] { return command->bDone; }));
    EXPECT_EQ(game->getNumTurns(), turns);
    EXPECT_EQ(uploads(), std::vector<std::string>{"match"});
}

TEST_F(GameEnd, TheOtherPlayersQuitAfterTheLastMissedTurnUploadsWithoutAPopup)
{
    const auto game = twoPlayerGame();
    game->gameBlob().status = game->amIPlayer1() ? "player2Quit" : "player1Quit";
    // At a count of 0 the command skips the popup and sets the status to done before it returns.
    // The next test leaves the count alone and does get a popup.
    game->gameBlob().creepyCountdownCount = 0;
    useRelay();
    const auto command = SolitaireCommandsGame::quitConfirm(game, table, counted());
    EXPECT_TRUE(flow->popups.empty());
    EXPECT_EQ(game->getStatus(), GameModel::STATUS_DONE);
    ASSERT_TRUE(runUntil([&] { return command->bDone; }));
    EXPECT_EQ(uploads(), (std::vector<std::string>{"match", "progress"}));
}

TEST_F(GameEnd, TheOtherPlayersQuitWithNeitherStuckGoesStraightToTheUploads)
{
    const auto game = twoPlayerGame();
    game->gameBlob().status = game->amIPlayer1() ? "player2Quit" : "player1Quit";
    const auto command = SolitaireCommandsGame::quitConfirm(game, table, counted());
    EXPECT_EQ(flow->last().message,
        common::Localization::getStringAndSubstitute("quit_they_quit", {game->matchModel().getTheirDisplayName()}));
    flow->press("okay");
    // The recording view offers a slot machine by default, so an empty list means that the command
    // did not ask for one. It comes up when both players are stuck.
    EXPECT_TRUE(flow->slotMachineSpins.empty());
    ASSERT_TRUE(runUntil([&] { return command->bDone; }));
}

TEST_F(GameEnd, TheCountdownTellsWhoMissedATurnAndHowManyAreLeft)
{
    const auto game = twoPlayerGame();
    // The entry belongs to the step under the cursor. Its middle number, 1, selects the "one"
    // header and the pictures numbered 1 below, and the player index selects the text about the
    // other player.
    game->gameBlob().getCreepyCountdowns().add({game->myMoveIndex(), 1, game->theirPlayerIndex()});
    const auto command = SolitaireCommandsGame::creepyCountdown(game, counted());
    const auto& popup = flow->last();
    EXPECT_EQ(popup.header, text("game_move_fail_header_one") + "\n" + text("game_move_fail_header_sub"));
    EXPECT_EQ(popup.message,
        common::Localization::getStringAndSubstitute(
            "game_move_fail_them", {game->matchModel().getTheirDisplayName()}));
    EXPECT_EQ(popup.autoClose, 0);
    EXPECT_EQ(popup.headerColor, 0U);
    EXPECT_EQ(flow->pictures,
        (std::vector<std::string>{"game_countdown_1", "game_countdown_1_ol", "ingame-miss_count_numbers_1"}));
    flow->press("okay");
    EXPECT_TRUE(command->bDone);
}

} // namespace quor::solitaire::test
