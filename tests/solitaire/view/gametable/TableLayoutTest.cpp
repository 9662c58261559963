/*
 * Checks the table's layout arithmetic by calling its static functions directly, with no table
 * opened and no scene set up. Plain numbers and pile ids go in, and the y of a fanned card, the
 * number of cards before a squeeze, the list of slots or the id of a card back comes out. No state
 * is shared, so the tests can run in any order.
 */
#include "solitaire/view/game/table/TableLayout.h"
#include "solitaire/view/game/table/TableCore.h"

#include <gtest/gtest.h>

#include <string>

namespace quor::solitaire {
namespace {

// A slot at y 100 on a screen of 360 with 60 kept free below: a room of 200.
constexpr double kSlotY = 100;
constexpr double kScreen = 360;
constexpr double kFromBottom = 60;
constexpr double kSpacing = 20;

TEST(TableLayout, FansATableauPileUntilItFillsTheRoomAndThenSqueezesIt)
{
    // Positions count from 0, so the card at position 0 lies on the slot itself whatever the
    // pile's length.
    struct Case {
        std::int32_t length;
        std::int32_t position;
        double y;
    };
    const Case cases[] = {
        {9, 3, kSlotY + 60},   // 9 x 20 = 180 < 200: the plain spacing
        {10, 5, kSlotY + 100}, // 10 x 20 = 200: squeezed, 200 / 10 = 20 a card all the same
        {12, 5, kSlotY + 83},  // 5 x 200 / 12 = 83.33, to the nearest unit
        {12, 0, kSlotY},
        {1, 0, kSlotY},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TableLayout::tableauY(kSlotY, c.position, c.length, kSpacing, kScreen, kFromBottom), c.y)
            << c.length << " cards, position " << c.position;
    }
}

TEST(TableLayout, CountsTheCardsBeforeAPileSqueezesFromTheFirstTableauSlot)
{
    // (480 - 60 - 171) / 15 = 16.6, rounded down; a taller phone has room for more.
    EXPECT_EQ(TableLayout::cardsBeforeSquishing(480, 60, 15), 16);
    // (568 - 60 - 171) / 15 = 22.47, rounded down.
    EXPECT_EQ(TableLayout::cardsBeforeSquishing(568, 60, 15), 22);
    // A spacing of 0 must not break the division; the answer has to exceed the 52 cards of a deck,
    // so no pile counts as too long.
    EXPECT_GT(TableLayout::cardsBeforeSquishing(480, 60, 0), 52);
}

TEST(TableLayout, GivesTheOtherPlayerTwoSlotsAtTheRightEdgeOnlyInATwoPlayerGame)
{
    // Thirteen slots in a fixed order: deck, waste, f1 onwards from index 2, and the tableau up to
    // t7 at index 12.
    const auto solo = TableLayout::slotPlaces(false, "dp0", "wp0", "dp1", "wp1", 320);
    ASSERT_EQ(solo.size(), 13U);
    EXPECT_EQ(solo[0].pileId, "dp0");
    EXPECT_EQ(solo[1].x, 54);
    EXPECT_EQ(solo[2].pileId, "f1");
    EXPECT_EQ(solo[5].x, 204);
    EXPECT_EQ(solo[12].pileId, "t7");
    EXPECT_EQ(solo[12].x, 274);
    EXPECT_EQ(solo[12].y, 171);

    const auto pair = TableLayout::slotPlaces(true, "dp1", "wp1", "dp0", "wp0", 360);
    ASSERT_EQ(pair.size(), 15U);
    EXPECT_EQ(pair[0].pileId, "dp1");
    EXPECT_EQ(pair[13].pileId, "dp0");
    // The other player's slots are measured from the right edge, so they move with the width: 306
    // and 261 here, 45 apart.
    EXPECT_EQ(pair[13].x, 360 - 54);
    EXPECT_EQ(pair[14].pileId, "wp0");
    EXPECT_EQ(pair[14].x, 360 - 99);
    EXPECT_EQ(pair[14].y, 68);
}

TEST(TableLayout, NamesTheCardBackAfterTheStoryDeckWithTwoDigits)
{
    // The index counts from 0 and the name from 1, with a leading zero below ten.
    EXPECT_EQ(TableCore::deckBackId(0), "c01_deckback");
    EXPECT_EQ(TableCore::deckBackId(8), "c09_deckback");
    EXPECT_EQ(TableCore::deckBackId(9), "c10_deckback");
}

} // namespace
} // namespace quor::solitaire
