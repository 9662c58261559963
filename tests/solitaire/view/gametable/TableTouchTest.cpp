/*
 * Plays touches on an open solo table and compares the game model and the card positions before
 * and after. The fixture's touch helpers take points of the table, convert them to the stage and
 * hand them to the scene, and a frame or some seconds are then run before the outcome is read. A
 * layout lists each pile from the bottom up; a card id is two digits of rank and one of suit, with
 * "~" for face down. The move head is the measure of whether a move was recorded.
 */
#include "solitaire/view/game/card/Card.h"
#include "solitaire/view/game/card/CardPlaceholder.h"
#include "solitaire/view/game/table/TableDrag.h"
#include "solitaire/view/game/table/TableLayout.h"
#include "solitaire/view/gamecontrols/ControlsScene.h"
#include "solitaire/view/gameover/GameOverPopup.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quor::solitaire::testing {
namespace {

using rulestest::Layout;

// t2 holds a red jack, a black ten and a red nine over two face-down kings; f1 the ace of
// diamonds, which the two of diamonds on t1 can follow, as it could follow the black three on t3.
const Layout kTable = {
    {"t1", "021"},
    {"t2", "~134 ~124 113 102 093"},
    {"t3", "032"},
    {"f1", "011"},
    {"dp0", "~054 ~064"},
};

// The touch helpers here hide those of ControlsScene, so the base versions must be called by their
// qualified names; a plain call would recurse.
struct GameTable : ControlsScene {
    Card& card(const std::string& id) { return *table->allCards.at(id); }
    double centreX(const std::string& id) { return card(id).x() + Card::CARD_WIDTH / 2; }
    double centreY(const std::string& id) { return card(id).y() + Card::CARD_HEIGHT / 2; }
    /// Inside the strip of a fanned card that the card above it leaves uncovered.
    double stripY(const std::string& id) { return card(id).y() + kStrip; }
    // A few points below the card's top edge. A touch further down could land on the card lying
    // over it.
    static constexpr double kStrip = 7;
    std::int32_t head() const { return game->gameBlob().moveHead; }

    // Touches in the table's points; the stage has the phone's pixels.
    display::Point onStage(double x, double y) const { return table->localToGlobal({x, y}); }
    void down(double x, double y)
    {
        const auto p = onStage(x, y);
        ControlsScene::down(p.x, p.y);
    }
    void move(double x, double y)
    {
        const auto p = onStage(x, y);
        ControlsScene::move(p.x, p.y);
    }
    void up(double x, double y)
    {
        const auto p = onStage(x, y);
        ControlsScene::up(p.x, p.y);
    }
    void tap(double x, double y)
    {
        down(x, y);
        up(x, y);
    }

    // Leaves the finger down after the second press, since that press is what counts as the double
    // tap. A test in which it starts a drag has to call up() itself. The centre is read once, so
    // both presses hit the same point even if the card shifts in between.
    void doubleTap(const std::string& id)
    {
        const auto x = centreX(id);
        const auto y = centreY(id);
        tap(x, y);
        frame();
        down(x, y);
        frame();
    }
};

TEST_F(GameTable, DragsTheTouchedCardWithTheCardsAboveItFifteenApartAndInsideTheTable)
{
    open(soloGame(kTable));
    const auto startX = card("113").x();
    const auto startY = card("113").y();
    down(centreX("113"), stripY("113"));
    move(centreX("113") + 30, stripY("113") + 100);
    frame();

    // The touched jack, the ten and the nine are carried; the face-down card beneath them stays
    // behind.
    ASSERT_EQ(table->drag().dragCards().size(), 3U);
    EXPECT_TRUE(card("113").dragging());
    EXPECT_DOUBLE_EQ(card("113").x(), startX + 30);
    EXPECT_DOUBLE_EQ(card("113").y(), startY + 100);
    EXPECT_DOUBLE_EQ(card("102").x(), card("113").x());
    EXPECT_DOUBLE_EQ(card("102").y(), card("113").y() + 15);
    EXPECT_DOUBLE_EQ(card("093").y(), card("113").y() + 30);
    EXPECT_FALSE(card("124").following);

    // Far outside on both axes: the card stops with its right edge at the table's width and its
    // top at 0.
    move(2000, -900);
    frame();
    EXPECT_DOUBLE_EQ(card("113").x(), table->actualWidth() - Card::CARD_WIDTH);
    EXPECT_DOUBLE_EQ(card("113").y(), 0);
}

TEST_F(GameTable, SendsACardDroppedWhereItFitsNothingBackToItsPlaceAndRecordsNothing)
{
    open(soloGame(kTable));
    const auto headBefore = head();
    const auto startX = card("113").x();
    const auto startY = card("113").y();
    // The nine is carried as part of the run, so it has to find its own place in the fan again,
    // not just the touched card.
    const auto nineY = card("093").y();
    down(centreX("113"), stripY("113"));
    move(centreX("113") + 150, stripY("113") + 200);
    up(centreX("113") + 150, stripY("113") + 200);
    // The cards' places are compared after half a second, which leaves time for the way back.
    runSeconds(0.5);

    EXPECT_EQ(head(), headBefore);
    EXPECT_FALSE(card("113").dragging());
    EXPECT_TRUE(table->drag().dragCards().empty());
    EXPECT_DOUBLE_EQ(card("113").x(), startX);
    EXPECT_DOUBLE_EQ(card("113").y(), startY);
    EXPECT_DOUBLE_EQ(card("093").y(), nineY);
}

TEST_F(GameTable, SendsADoubleTappedCardToTheFoundationBeforeTheTableau)
{
    open(soloGame(kTable));
    // The two fits on both f1 and t3. f1 grows from 1 to 2 while t3 stays at 1, which shows the
    // foundation is tried first.
    doubleTap("021");
    EXPECT_EQ(game->getPileLength("f1"), 2);
    EXPECT_EQ(game->getPileLength("t3"), 1);
    EXPECT_EQ(game->getPileLength("t1"), 0);
    EXPECT_FALSE(card("021").dragging());
}

TEST_F(GameTable, StartsAnOrdinaryDragWhenADoubleTappedCardFitsNowhere)
{
    // There is no ace on a foundation and the jack cannot take a two, so the double tap finds no
    // move.
    open(soloGame({{"t1", "021"}, {"t2", "113"}, {"dp0", "~054"}}));
    const auto headBefore = head();
    doubleTap("021");
    EXPECT_EQ(head(), headBefore);
    EXPECT_TRUE(card("021").dragging());
    // The second press of doubleTap is still held, and lifting it ends the drag.
    up(centreX("021"), centreY("021"));
    frame();
    EXPECT_FALSE(card("021").dragging());
}

TEST_F(GameTable, IgnoresTouchesOnCardsAndDeckOffTheTurnOrBehindTheHead)
{
    const std::vector<std::pair<std::string, std::function<void(GameModel&)>>> cases = {
        // A pass has handed the turn over while its upload is still being retried.
        {"off the turn",
            [](GameModel& dealt) {
                dealt.gameBlob().playeruparray.push_back({dealt.gameBlob().moveHead, 1});
            }},
        {"behind the head", [](GameModel& dealt) { dealt.setMyMoveIndex(dealt.myMoveIndex() - 1); }},
    };
    for (const auto& [name, arrange] : cases) {
        SCOPED_TRACE(name);
        // The table of the case before is disposed and given time to go before another is opened;
        // in the first round there is none.
        if (table) {
            table->dispose();
            runSeconds(kSettleSeconds);
        }
        open(soloGame(kTable));
        // Changed after opening, so the table is built from an ordinary game and just the touches
        // meet the altered state.
        arrange(*game);
        const auto headBefore = head();
        // Three touches that other tests show to work on a normal turn: a double tap to the
        // foundation, a drag of a run and a tap on the deck. The pile lengths below would change
        // if one got through.
        doubleTap("021");
        down(centreX("113"), stripY("113"));
        move(centreX("113") + 30, stripY("113") + 30);
        up(centreX("113") + 30, stripY("113") + 30);
        tap(centreX("064"), centreY("064"));
        frame();
        EXPECT_EQ(head(), headBefore);
        EXPECT_EQ(game->getPileLength("f1"), 1);
        EXPECT_EQ(game->getPileLength("dp0"), 2);
        EXPECT_FALSE(card("113").dragging());
    }
}

TEST_F(GameTable, TurnsTheDeckOnATapOfItsTopCard)
{
    open(soloGame(kTable));
    tap(centreX("064"), centreY("064"));
    frame();
    // One tap takes both remaining cards: the deck goes from 2 to 0 and the waste from 0 to 2.
    EXPECT_EQ(game->getPileLength("dp0"), 0);
    EXPECT_EQ(game->getPileLength("wp0"), 2);
}

TEST_F(GameTable, FansTheOwnWasteFromItsWindowStart)
{
    open(soloGame({{"wp0", "011 021 031 041 051 061"}, {"dp0", "~064"}}));
    // The window starts at index 3 of six cards. 061 has index 5 and lies 5 - 3 = 2 steps out; 021
    // has index 1, before the window, and stays on the slot rather than going to its left.
    game->setMyWasteIndex(3);
    game->historyIncriment();
    // Brought level with the head again after the history step, so the game is not looked at from
    // behind its head.
    game->setMyMoveIndex(head());
    const auto& slot = *table->placeHolders.at("wp0");
    for (const auto* id : {"021", "061"}) {
        table->positionCard(card(id), false, nullptr);
    }
    EXPECT_DOUBLE_EQ(card("061").x(), slot.x() + 2 * TableLayout::WASTE_FAN_STEP);
    EXPECT_DOUBLE_EQ(card("021").x(), slot.x());
}

TEST_F(GameTable, HasASlotForEachOfTheSoloGamesThirteenPiles)
{
    open(soloGame(kTable));
    EXPECT_EQ(table->placeHolders.size(), 13U);
    EXPECT_FALSE(table->otherPlayerLabel->visible());
    EXPECT_FALSE(table->chatButton->visible());
    EXPECT_EQ(TableCore::instance(), table);
}

TEST_F(GameTable, ShowsTheGameOverPopupForAWonGameAndDispatchesCompletedOnItsOkay)
{
    // Builds f1 to f4 complete from ace to king, "011 021" and so on up to "131" for the first
    // suit.
    Layout full;
    for (int suit = 1; suit <= 4; ++suit) {
        std::string pile;
        for (int rank = 1; rank <= 13; ++rank) {
            pile += fmt::format("{:02}{} ", rank, suit);
        }
        full.push_back({"f" + std::to_string(suit), pile});
    }
    auto dealt = soloGame(full);
    // Set before the table opens, as the popup is looked for directly after opening with no frame
    // run in between.
    dealt->setWon(true);
    open(dealt);
    int completed = 0;
    table->onCompleted.add([&completed] { ++completed; });
    std::shared_ptr<GameOverPopup> popup;
    for (const auto& child : table->infoPopupContainer->children()) {
        // Keeps the first popup of this type and passes over the container's other children.
        popup = popup ? popup : std::dynamic_pointer_cast<GameOverPopup>(child);
    }
    ASSERT_TRUE(popup);
    popup->onOkay.dispatch();
    EXPECT_EQ(completed, 1);
}

} // namespace
} // namespace quor::solitaire::testing
