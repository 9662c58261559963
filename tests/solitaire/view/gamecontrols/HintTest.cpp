/*
 * Checks the hint button from both sides: what a press shows, costs and uploads, and when the
 * timer brings the button back or takes it away. openWith() fixes the layout, the coin balance and
 * the first-hint setting, and pressHint() turns one press into an Outcome to compare. The timer
 * tests call startHintTimer(), stopHintTimer() and recheckHint() directly and then move game time
 * past the table's hint delay. Wallet uploads are noticed through the guest file, which each check
 * deletes again.
 */
#include "solitaire/view/gamecontrols/ControlsScene.h"

#include "common/assets/Localization.h"
#include "common/ui/QuorButton.h"
#include "engine/tween/Juggler.h"
#include "solitaire/view/bank/BankView.h"
#include "solitaire/view/game/card/Card.h"
#include "solitaire/view/game/rules/MoveSearch.h"

namespace quor::solitaire::testing {
namespace {

/// The queen of clubs can go on the king of diamonds.
const rulestest::Layout ONE_MOVE = {{"t1", "131"}, {"t2", "~052 122"}};
/// No card can move, but an empty pile beside a face-down bottom card is what hearts opens.
const rulestest::Layout HEARTS_HELP = {{"t1", "~052 073"}};
/// The nine of hearts can go on the ten of clubs, and then nothing is left to do.
const rulestest::Layout LAST_MOVE = {{"t1", "~052 093"}, {"t2", "102"}};
/// No card can move and no gem helps.
const rulestest::Layout STUCK = {{"t1", "073"}};

struct HintScene : ControlsScene {
    std::int32_t cost() const { return Constants::HELP_COST(); }

    // Leaves the wallet at exactly the given number of coins and no popup on the table, so
    // whatever pressHint() measures comes from the press.
    void openWith(const rulestest::Layout& layout, std::int32_t coins, bool firstHint)
    {
        open(soloGame(layout));
        closePopups();
        GameSettings::setHINTINFO_ON(firstHint);
        // The difference may be negative, so this lowers a balance as well as raising it.
        wallet().earnCoins(coins - wallet().getNumCoins());
        // What the turn rules' search leaves behind for the hint.
        table->isNoMoveAvailableAtAll();
        // Called for its side effect: it deletes the guest file, so an upload caused by the coins
        // set above isn't counted as the press's own.
        walletUploaded();
    }

    CurrencyModel& wallet() { return *SolitaireModel::currency(); }

    bool wobbling(const std::string& cardId) const
    {
        return Juggler::main().containsTweens(*table->cardView(cardId)->imageSprite2());
    }

    /// What a press shows, spends and uploads.
    struct Outcome {
        std::string message;
        std::int32_t spent = 0;
        bool uploaded = false;
    };

    Outcome pressHint()
    {
        const auto before = wallet().getNumCoins();
        controls().hintButton_onPress();
        runSeconds(kSettleSeconds);
        // Braced initialisers are evaluated left to right, so the message and the balance are read
        // before walletUploaded() lets another second pass.
        return {onlyPopupMessage(), before - wallet().getNumCoins(), walletUploaded()};
    }
};

TEST_F(HintScene, EachPressShowsSpendsAndUploadsOnlyWhatItsCaseSays)
{
    using common::Localization;
    struct Case {
        const char* name;
        const char* shot;
        const rulestest::Layout* layout;
        bool firstHint;
        std::int32_t coinsOverCost;
        std::string message;
        bool paid;
    };
    const std::int32_t price = cost();
    // At a price of 0 the paid and the free cases would spend the same, and the table below would
    // prove nothing.
    ASSERT_GT(price, 0);
    // The opening balance is the price plus coinsOverCost. With -1 the player is one coin short,
    // with 0 a paid press ends on an empty wallet, and with 100 the player could pay, so a free
    // case shows that nothing was taken.
    const std::vector<Case> cases = {
        {"the first hint only explains", "hint_first_time", &ONE_MOVE, true, 100,
            Localization::getStringAndSubstitute("game_hint_first_time", {price}), false},
        {"one coin short buys nothing", "hint_no_money", &ONE_MOVE, false, -1,
            Localization::getString("no_money_for_help"), false},
        {"coins equal to the cost show the card", "hint_card", &ONE_MOVE, false, 0, "", true},
        {"a gem that opens a move costs the same", "hint_gem", &HEARTS_HELP, false, 0,
            Localization::getStringAndSubstitute("gem_help", {Localization::getString("gem_3")}), true},
        {"no move and no gem is free", "hint_no_moves", &STUCK, false, 100, Localization::getString("no_moves"), false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        openWith(*each.layout, price + each.coinsOverCost, each.firstHint);
        const auto outcome = pressHint();
        EXPECT_EQ(outcome.message, each.message);
        EXPECT_EQ(outcome.spent, each.paid ? price : 0);
        EXPECT_EQ(outcome.uploaded, each.paid);
        // This holds for all five cases, paid or not: the press leaves the button hidden and the
        // timer running towards its next appearance.
        EXPECT_FALSE(table->hintButton->visible());
        EXPECT_TRUE(controls().hintTimerRunning());
        shotOfView(each.shot);
        closePopups();
        // The next pass replaces the table pointer without disposing of the table, so it is taken
        // down here while it can still be reached.
        table->dispose();
        runSeconds(kSettleSeconds);
    }
}

TEST_F(HintScene, APaidHintWobblesTheMovableCardAndAGemHintPointsAtThatGemsBankCounter)
{
    openWith(ONE_MOVE, cost(), false);
    pressHint();
    // pressHint() runs two seconds in all, one after the press and one in walletUploaded(), so the
    // wobble has to last at least that long.
    EXPECT_TRUE(wobbling("122"));

    table->dispose();
    openWith(HEARTS_HELP, cost(), false);
    const auto counter = BankAnimManager::instance().gemView(GameTable::GEM_HEARTS);
    ASSERT_TRUE(counter);
    const auto shown = counter->pendingValue();
    controls().hintButton_onPress();
    // The counter drops by one within the press itself, before any frame runs, and is back at its
    // old value after the show time. The hint points at the gem without changing the count the
    // player ends up with.
    EXPECT_EQ(counter->pendingValue(), shown - 1);
    runSeconds(BankAnimManager::kShowGemSeconds + kSettleSeconds);
    EXPECT_EQ(counter->pendingValue(), shown);
}

TEST_F(HintScene, OkayOnTheFirstHintRepeatsThePressAsAnOrdinaryHintForGood)
{
    openWith(ONE_MOVE, cost(), true);
    controls().hintButton_onPress();
    runSeconds(kSettleSeconds);
    ASSERT_EQ(popups().size(), 1U);
    EXPECT_EQ(wallet().getNumCoins(), cost());

    // Button 0 accepts. It clears the first-hint flag and carries out the paid hint at once, which
    // takes the balance from the cost down to 0.
    press(0);
    EXPECT_FALSE(GameSettings::HINTINFO_ON());
    EXPECT_EQ(wallet().getNumCoins(), 0);
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(wobbling("122"));

    // Later presses skip the explanation: with no coins left the shop is offered.
    controls().hintButton_onPress();
    runSeconds(kSettleSeconds);
    EXPECT_EQ(onlyPopupMessage(), common::Localization::getString("no_money_for_help"));
}

TEST_F(HintScene, CancelOnTheFirstHintChangesNothing)
{
    openWith(ONE_MOVE, cost(), true);
    controls().hintButton_onPress();
    runSeconds(kSettleSeconds);
    // Button 1 declines. The flag stays set, so the next press would explain again instead of
    // charging.
    press(1);
    EXPECT_TRUE(GameSettings::HINTINFO_ON());
    EXPECT_EQ(wallet().getNumCoins(), cost());
    EXPECT_TRUE(popups().empty());
}

TEST_F(HintScene, TheButtonFadesInAfterTheDelayOnlyWhenSomethingCanBeShown)
{
    openWith(ONE_MOVE, cost(), false);
    ASSERT_FALSE(table->hintButton->visible());
    ASSERT_TRUE(table->getTableMove(true));
    controls().startHintTimer();
    // For a delay of d seconds the button is looked at twice: at d - 1, when it must still be
    // hidden, and at d + fade + 1, when it must be opaque and the timer stopped.
    runSeconds(table->hintButtonDelay - kSettleSeconds);
    EXPECT_FALSE(table->hintButton->visible());
    runSeconds(kSettleSeconds + TableControls::HINT_FADE_SECONDS + kSettleSeconds);
    EXPECT_TRUE(table->hintButton->visible());
    EXPECT_DOUBLE_EQ(table->hintButton->alpha(), 1);
    EXPECT_FALSE(controls().hintTimerRunning());
    shotOfView("hint_button_shown");

    table->dispose();
    // The same wait on a table without a move or a helpful gem must end with the button hidden:
    // the delay running out isn't enough to show it.
    openWith(STUCK, cost(), false);
    controls().startHintTimer();
    runSeconds(table->hintButtonDelay + kSettleSeconds);
    EXPECT_FALSE(table->hintButton->visible());
}

TEST_F(HintScene, AHiddenTableWaitsAnotherDelayBeforeShowingTheButton)
{
    openWith(ONE_MOVE, cost(), false);
    ASSERT_TRUE(table->getTableMove(true));
    table->setVisible(false);
    controls().startHintTimer();
    // The delay runs out while the table is invisible. The timer must go on running instead of
    // giving up, since nothing restarts it below once the table is visible again.
    runSeconds(table->hintButtonDelay + kSettleSeconds);
    EXPECT_FALSE(table->hintButton->visible());
    EXPECT_TRUE(controls().hintTimerRunning());

    table->setVisible(true);
    runSeconds(table->hintButtonDelay + kSettleSeconds);
    EXPECT_TRUE(table->hintButton->visible());
}

TEST_F(HintScene, TheRecheckRestartsAStoppedTimerAndFadesTheButtonOnceNoMoveIsLeft)
{
    openWith(LAST_MOVE, cost(), false);
    // With the timer stopped a full delay passes without the button, so its later appearance can
    // be put down to recheckHint().
    controls().stopHintTimer();
    runSeconds(table->hintButtonDelay + kSettleSeconds);
    ASSERT_FALSE(table->hintButton->visible());

    ASSERT_TRUE(table->getTableMove(true));
    controls().recheckHint();
    runSeconds(table->hintButtonDelay + kSettleSeconds);
    ASSERT_TRUE(table->hintButton->visible());

    // The nine goes on the ten and a search finds nothing left: the re-check fades it out.
    ASSERT_TRUE(table->dropCard(*table->cardView("093"), true));
    runSeconds(kSettleSeconds);
    closePopups();
    // The card found by the last search is held both by the search and by the table, so both are
    // emptied to stand for a search that found nothing.
    table->moveSearch().setMovableCard(std::nullopt);
    table->movableCard.reset();
    controls().recheckHint();
    // This wait covers the fade and a settling second, without adding the hint delay.
    runSeconds(TableControls::HINT_FADE_SECONDS + kSettleSeconds);
    EXPECT_FALSE(table->hintButton->visible());
}

} // namespace
} // namespace quor::solitaire::testing
