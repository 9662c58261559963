/*
 * Checks how cards travel between a player's deck and waste: turning the deck, starting a fan,
 * recycling the waste and pressing the deck button. A rule call records its step at once, so pile
 * contents, the head and the touched cards are read straight after it, while card faces and the
 * waste index are read after replay(). Layout strings list a pile bottom first, with ~ marking a
 * face-down card, so the last id is the card on top.
 */
#include "RulesFixture.h"

#include <algorithm>

namespace quor::solitaire::rulestest {
namespace {

using testing::pileCards;
using Cards = std::vector<std::string>;

using DeckFlip = RulesTest;

/// A waste of `length` face-up cards under a deck of three, with the fan starting at `fanStart`.
std::unique_ptr<Table> wasteOf(GameModels& games, std::int32_t length, std::int32_t fanStart)
{
    std::string waste;
    for (std::int32_t rank = 1; rank <= length; ++rank) {
        waste += GameTable::getCardId(rank, GameTable::GEM_CLUBS) + " ";
    }
    auto table = soloTable(games, {{"wp0", waste}, {"dp0", "~014 ~024 ~034"}});
    table->game->setMyWasteIndex(fanStart);
    return table;
}

TEST_F(DeckFlip, TurnsTheWholeDeckWhenItHoldsFewerThanThree)
{
    const auto table = soloTable(_games, {{"dp0", "~051 ~062"}});
    const auto head = table->head();
    ASSERT_TRUE(table->rules.tryCardFlip("062"));
    // 062 is turned first and so ends up under 051: a turn reverses the order of the cards it
    // moves.
    EXPECT_EQ(pileCards(*table->game, "wp0"), (Cards{"062", "051"}));
    EXPECT_EQ(table->game->getPileLength("dp0"), 0);
    EXPECT_EQ(table->head(), head + 1);
    EXPECT_EQ(table->host.glowRefreshes, 1);
    EXPECT_EQ(table->host.loopSteps, 0);
    table->replay();
    EXPECT_TRUE(table->game->getCardShowing("051"));
    EXPECT_EQ(table->game->getMyWasteIndex(), 0);
}

// The solo table refuses a card under the deck's top, a hidden and an open tableau card, and the
// waste top. In the duel 071 tops the other player's deck, and my own top card 062 is refused once
// both counters are zero.
TEST_F(DeckFlip, TurnsOnlyMyDecksTopCardWhileFlipsRemain)
{
    const auto solo = soloTable(_games, {{"dp0", "~051 ~062"}, {"t1", "~071 082"}, {"wp0", "091"}});
    EXPECT_FALSE(solo->rules.tryCardFlip("051"));
    EXPECT_FALSE(solo->rules.tryCardFlip("071"));
    EXPECT_FALSE(solo->rules.tryCardFlip("082"));
    EXPECT_FALSE(solo->rules.tryCardFlip("091"));

    const auto duel = duelTable({{"dp0", "~051 ~062"}, {"dp1", "~071"}});
    EXPECT_FALSE(duel->rules.tryCardFlip("071"));
    duel->game->gameBlob().deckFlipsRemaining = 0;
    duel->game->gameBlob().extraMoves = 0;
    EXPECT_FALSE(duel->rules.tryCardFlip("062"));
    EXPECT_EQ(duel->game->getPileLength("wp0"), 0);
}

// One turn of the deck onto a waste of wasteLength cards. firstRestacked is the lowest waste
// position the step touches again; it is not read when newFan is false.
struct FanCase {
    std::int32_t wasteLength;
    std::int32_t fanStart;
    bool newFan;
    std::int32_t firstRestacked;
    std::int32_t expectedStart;
};

TEST_F(DeckFlip, StartsANewFanAndPutsTheOldFanBackOnTheSlot)
{
    // With 5 cards and a fan from 2, positions 2 to 4 are touched before the turned cards, and the
    // next fan starts at 5. With 9 cards and a fan from 8 the restack still reaches back to 6, so
    // three old cards are touched. A single-card turn restacks nothing and keeps the old start.
    const FanCase cases[] = {
        {5, 2, true, 2, 5},
        {7, 0, true, 0, 7},
        {2, 0, true, 0, 2},
        {9, 8, true, 6, 9},
        {0, 0, true, 0, 0},
        {4, 1, false, 4, 1},
        {0, 0, false, 0, 0},
    };
    for (const auto& fan : cases) {
        const auto table = wasteOf(_games, fan.wasteLength, fan.fanStart);
        const auto head = table->head();
        table->rules.flipFromDeck(fan.newFan ? MoveRules::CARDS_PER_DECK_FLIP : 1, fan.newFan);
        Cards expected;
        for (auto position = fan.firstRestacked; fan.newFan && position < fan.wasteLength; ++position) {
            expected.push_back(GameTable::getCardId(position + 1, GameTable::GEM_CLUBS));
        }
        for (const char* turned : {"034", "024", "014"}) {
            expected.push_back(turned);
            if (!fan.newFan) {
                break;
            }
        }
        EXPECT_EQ(stepAt(*table->game, head).touched, expected) << fan.wasteLength << " from " << fan.fanStart;
        table->replay();
        EXPECT_EQ(table->game->getMyWasteIndex(), fan.expectedStart) << fan.wasteLength << " from " << fan.fanStart;
        EXPECT_EQ(table->game->getPileLength("wp0"), fan.wasteLength + (fan.newFan ? 3 : 1));
    }
}

TEST_F(DeckFlip, RecyclesTheWasteFaceDownSoThatItsBottomCardIsTurnedFirst)
{
    const auto table = soloTable(_games, {{"wp0", "011 021 031"}});
    table->rules.onA1Pressed();
    // The bottom waste card 011 is now the deck's top card, so the next turn brings the cards out
    // in their first order.
    EXPECT_EQ(pileCards(*table->game, "dp0"), (Cards{"031", "021", "011"}));
    EXPECT_EQ(table->game->getPileLength("wp0"), 0);
    EXPECT_EQ(table->host.loopSteps, 1);
    EXPECT_EQ(table->host.glowRefreshes, 1);
    table->replay();
    for (const char* card : {"011", "021", "031"}) {
        EXPECT_FALSE(table->game->getCardShowing(card)) << card;
    }
    ASSERT_TRUE(table->rules.tryCardFlip("011"));
    EXPECT_EQ(pileCards(*table->game, "wp0"), (Cards{"011", "021", "031"}));
}

TEST_F(DeckFlip, TheDeckButtonOverNothingClosesAnEmptyStepAndRunsTheLoop)
{
    const auto table = soloTable(_games, {{"t1", "011"}});
    const auto head = table->head();
    table->rules.onA1Pressed();
    EXPECT_EQ(table->head(), head + 1);
    // With deck and waste both empty the head still moves on by one, over a step without card
    // records.
    EXPECT_FALSE(stepAt(*table->game, head).cards);
    EXPECT_EQ(table->host.loopSteps, 1);

    const auto withDeck = soloTable(_games, {{"dp0", "~011"}});
    withDeck->rules.onA1Pressed();
    EXPECT_EQ(withDeck->host.loopSteps, 0);
    EXPECT_EQ(withDeck->game->getPileLength("dp0"), 1);
}

TEST_F(DeckFlip, ANonEmptyDeckTakesARecycledWasteOnTopOfItsCards)
{
    const auto table = soloTable(_games, {{"dp0", "~051"}, {"wp0", "011 021"}});
    table->rules.flipOverWaste();
    EXPECT_EQ(pileCards(*table->game, "dp0"), (Cards{"051", "021", "011"}));
    EXPECT_NO_THROW(table->game->GetCardAccountant().validate());
}

} // namespace
} // namespace quor::solitaire::rulestest
