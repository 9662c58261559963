/*
 * Covers the controls that end or hand over a turn: the options menu, pass, quit and the blocking
 * of input. Most tests go through openCounting(), which hooks the table's two signals to counters,
 * so a test can tell a quit that starts a new game from one that just leaves. The quit tests
 * answer the confirmation popup with press(), where button 0 accepts and button 1 declines.
 */
#include "solitaire/view/gamecontrols/ControlsScene.h"

#include "common/assets/Localization.h"
#include "common/ui/QuorButton.h"
#include "solitaire/model/GameFixture.h"

namespace quor::solitaire::testing {
namespace {

const rulestest::Layout ONE_MOVE = {{"t1", "131"}, {"t2", "~052 122"}};

struct TurnScene : ControlsScene {
    int newGames = 0;
    int quits = 0;

    void openCounting(std::shared_ptr<GameModel> shown)
    {
        open(std::move(shown));
        closePopups();
        // The handlers write to the fixture through this. That is sound because the fixture's
        // teardown disposes of the table before the fixture itself goes away.
        table->onNewGame.add([this] { ++newGames; });
        table->onGameQuit.add([this] { ++quits; });
    }

    std::shared_ptr<GameModel> fuxGame()
    {
        auto tutorial = soloGame(ONE_MOVE);
        tutorial->isFUX = true;
        return tutorial;
    }

    std::string notYourTurn() const { return common::Localization::getString("not_your_turn"); }
};

TEST_F(TurnScene, TheOptionsMenuOffersWhatEachKindOfGameAllows)
{
    using Entries = std::vector<std::string>;
    open(dealtDuel(games));
    EXPECT_EQ(table->getCustomOptionsMenu(), (Entries{"pass", "quit"}));
    table->dispose();
    open(fuxGame());
    EXPECT_EQ(table->getCustomOptionsMenu(), Entries{"quit"});
    table->dispose();
    open(soloGame(ONE_MOVE));
    EXPECT_EQ(table->getCustomOptionsMenu(), Entries{"new_game"});
}

TEST_F(TurnScene, OffTurnEveryEntryOnlySaysItIsNotYourTurn)
{
    auto duel = dealtDuel(games);
    // Ending the first player's turn hands the duel to the other side, which the assertion below
    // confirms before the menu is tried.
    duel->nextTurn();
    openCounting(duel);
    ASSERT_FALSE(game->isMyTurn());
    for (const std::int32_t index : {0, 1}) {
        SCOPED_TRACE(index);
        table->onCustomOptionsMenu(index);
        runSeconds(kSettleSeconds);
        EXPECT_EQ(onlyPopupMessage(), notYourTurn());
        closePopups();
    }
    // A duel's menu has two entries, 0 and 1, so index 2 is past the end and must not even bring
    // up the message.
    table->onCustomOptionsMenu(2);
    runSeconds(kSettleSeconds);
    EXPECT_TRUE(popups().empty());
    EXPECT_FALSE(game->isDone());
}

TEST_F(TurnScene, PassDuringAReplayDoesNothing)
{
    openCounting(dealtDuel(games));
    const auto turns = game->getNumTurns();
    // Blocked input stands for the replay here, and pass_onReleased() is called directly, so the
    // handler itself has to turn the request down.
    table->blockInput(true, true);
    controls().pass_onReleased();
    runSeconds(kSettleSeconds);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(game->getNumTurns(), turns);
}

TEST_F(TurnScene, BlockingShowsTheBlockerAndDisablesBackOnlyWhenAsked)
{
    open(soloGame(ONE_MOVE));
    const auto& back = *table->backButton;
    table->blockInput(true, true);
    EXPECT_TRUE(table->bInputBlocked);
    EXPECT_TRUE(table->inputBlocker->visible());
    EXPECT_FALSE(back.isEnabled());
    EXPECT_DOUBLE_EQ(back.alpha(), TableControls::BACK_DISABLED_ALPHA);

    // Without the second argument, blocking leaves the back button as it is: still disabled here
    // after the call above, but enabled at the end of the test, where unblocking has come in
    // between.
    table->blockInput(true);
    EXPECT_FALSE(back.isEnabled());
    EXPECT_DOUBLE_EQ(back.alpha(), TableControls::BACK_DISABLED_ALPHA);

    table->blockInput(false);
    EXPECT_FALSE(table->bInputBlocked);
    EXPECT_FALSE(table->inputBlocker->visible());
    EXPECT_TRUE(back.isEnabled());
    EXPECT_DOUBLE_EQ(back.alpha(), 1);

    table->blockInput(true);
    EXPECT_TRUE(back.isEnabled());
}

TEST_F(TurnScene, QuittingASoloGameStartsANewOneAndDecliningChangesNothing)
{
    openCounting(soloGame(ONE_MOVE));
    table->onCustomOptionsMenu(0);
    runSeconds(kSettleSeconds);
    ASSERT_EQ(popups().size(), 1U);
    press(1);
    EXPECT_FALSE(game->isDone());
    EXPECT_EQ(newGames, 0);

    // Points are scored first so that the zero checked after quitting shows a run score that was
    // cleared, not one that was never set.
    game->scoreIndividual(7);
    table->onCustomOptionsMenu(0);
    runSeconds(kSettleSeconds);
    press(0);
    runSeconds(kSettleSeconds);
    EXPECT_TRUE(game->isDone());
    EXPECT_EQ(game->getScoreForRun(), 0);
    EXPECT_EQ(newGames, 1);
    EXPECT_EQ(quits, 0);
}

TEST_F(TurnScene, QuittingATutorialOrADuelEndsItWithoutANewGame)
{
    for (const bool duel : {false, true}) {
        SCOPED_TRACE(duel ? "duel" : "tutorial");
        // The counters belong to the fixture and outlive each table, so the second pass would
        // otherwise start at the first pass's totals.
        newGames = quits = 0;
        openCounting(duel ? dealtDuel(games) : fuxGame());
        table->endGame_onReleased();
        runSeconds(kSettleSeconds);
        press(0);
        runSeconds(kSettleSeconds);
        EXPECT_TRUE(game->isDone());
        EXPECT_EQ(quits, 1);
        EXPECT_EQ(newGames, 0);
        closePopups();
        table->dispose();
        runSeconds(kSettleSeconds);
    }
}

} // namespace
} // namespace quor::solitaire::testing
