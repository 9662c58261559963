/*
 * Drives the table's own auto-play on a solo deal that is four kings short of finished, and checks
 * when it starts, when it stops and what ends it. The tests share the static counter
 * TableCore::isCheatingStage(), where zero means that no auto-play runs; the scene's teardown sets
 * it back to zero, so one test's value can't reach the next.
 */
#include "solitaire/view/gamecontrols/ControlsScene.h"

namespace quor::solitaire::testing {
namespace {

/// Every card but the kings on the foundations; the last king waits face down in the deck.
const rulestest::Layout LAST_KINGS = {
    {"f1", "011 021 031 041 051 061 071 081 091 101 111 121"},
    {"f2", "012 022 032 042 052 062 072 082 092 102 112 122"},
    {"f3", "013 023 033 043 053 063 073 083 093 103 113 123"},
    {"f4", "014 024 034 044 054 064 074 084 094 104 114 124"},
    {"t1", "131"},
    {"t2", "132"},
    {"wp0", "133"},
    {"dp0", "~134"},
};

constexpr double kPlaySeconds = 20;

using AutoPlayScene = ControlsScene;

TEST_F(AutoPlayScene, TheTestersAutoPlayWinsASimpleDealAndThenStops)
{
    open(soloGame(LAST_KINGS));
    closePopups();
    controls().cheat_onPress();
    EXPECT_EQ(TableCore::isCheatingStage(), TableControls::CHEAT_STAGES);
    EXPECT_FALSE(table->isTableInAutoCompleteState());

    // Time moves in one-second steps so that the loop can leave as soon as the game completes; 20
    // seconds is the ceiling.
    for (double played = 0; played < kPlaySeconds && !game->isCompleted(); played += kSettleSeconds) {
        runSeconds(kSettleSeconds);
    }
    EXPECT_TRUE(game->isCompleted());
    runSeconds(kPlaySeconds / 2);
    EXPECT_EQ(TableCore::isCheatingStage(), 0);
}

TEST_F(AutoPlayScene, TheAutoPlayRefusesToStartOffTurnOrTwice)
{
    open(soloGame(LAST_KINGS));
    closePopups();
    // A nonzero stage stands for an auto-play under way, so the press must leave both the counter
    // and the king on t1 alone.
    TableCore::isCheatingStage() = 1;
    controls().cheat_onPress();
    EXPECT_EQ(TableCore::isCheatingStage(), 1);
    runSeconds(kSettleSeconds);
    EXPECT_EQ(game->getPileLength("t1"), 1);
}

TEST_F(AutoPlayScene, LeavingTheTableEndsTheAutoPlaySoTheNextTableCanStartOne)
{
    open(soloGame(LAST_KINGS));
    closePopups();
    controls().cheat_onPress();
    table->dispose();
    EXPECT_EQ(TableCore::isCheatingStage(), 0);
}

} // namespace
} // namespace quor::solitaire::testing
