/*
 * Checks how CardAccountant keeps pile lengths and places as cards move, and how GameModelCards
 * feeds received histories into it. A move takes a card, a move id, a pile and a position; the
 * lengths follow from the order in which moves are entered, so several tests turn on that order.
 */
#include "engine/serial/Json.h"
#include "solitaire/model/submodels/CardModel.h"
#include "solitaire/model/submodels/GameModelCards.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace quor::solitaire {
namespace {

/// Five cards on t1, positions 0 to 4, all placed at the deal.
CardAccountant fivePile()
{
    CardAccountant accountant;
    for (std::int32_t position = 0; position < 5; ++position) {
        // Gives the ids 011 to 051 from the bottom up, so the card at position 2 is 031.
        accountant.moveCard("0" + std::to_string(position + 1) + "1", 0, "t1", position);
    }
    return accountant;
}

std::string messageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    // An empty result means nothing was thrown, so comparing it with an expected message fails.
    return "";
}

TEST(CardAccountant, CutsAPileAtTheCardThatLeavesIt)
{
    auto accountant = fivePile();
    accountant.moveCard("051", 1, "t2", 0);
    EXPECT_EQ(accountant.getPileLength("t1"), 4);
    EXPECT_EQ(accountant.getCard("t2", 0), "051");

    // A run moved top card first keeps the pile whole at every step.
    accountant.moveCard("041", 2, "t3", 1);
    accountant.moveCard("031", 2, "t3", 0);
    EXPECT_EQ(accountant.getPileLength("t1"), 2);
    EXPECT_EQ(accountant.getPileLength("t3"), 2);
    ASSERT_NE(accountant.getMoves(2), nullptr);
    EXPECT_EQ(*accountant.getMoves(2), (std::vector<std::string>{"041", "031"}));
}

TEST(CardAccountant, RefusesARunMovedBottomCardFirst)
{
    auto accountant = fivePile();
    // Card 031 is at position 2 with 041 and 051 still on it, so it can't leave before them.
    EXPECT_EQ(messageOf([&] { accountant.moveCard("031", 1, "t2", 0); }), "bad pile length");
}

TEST(CardAccountant, TellsAPileThatNeverHeldACardFromAnEmptyPlace)
{
    auto accountant = fivePile();
    // Asking for the length of an unknown pile gives 0 without an error, while asking for a card
    // in it throws.
    EXPECT_EQ(accountant.getPileLength("f3"), 0);
    EXPECT_EQ(messageOf([&] { accountant.getCard("f3", 0); }), "CardAccountant says this pile doesn't exist");
    EXPECT_EQ(messageOf([&] { accountant.getCard("t1", 9); }), "CardAccountant says this card doesn't exist");
}

TEST(CardAccountant, RepairsLengthsFromThePlacesThatHoldCards)
{
    CardAccountant accountant;
    // Entered out of order, as reading a record does: the lengths lag until repaired.
    accountant.moveCard("021", 3, "t1", 1, false);
    accountant.moveCard("011", 3, "t1", 0, false);
    accountant.moveCard("031", 4, "f1", 0, false);
    accountant.fixLengths();
    EXPECT_EQ(accountant.getPileLength("t1"), 2);
    EXPECT_EQ(accountant.getPileLength("f1"), 1);

    CardAccountant gap;
    gap.moveCard("021", 3, "t1", 2, false);
    // One card at position 2 leaves places 0 and 1 empty, so no length fits and the repair throws.
    EXPECT_EQ(messageOf([&] { gap.fixLengths(); }), "bad pile length");
}

TEST(CardModel, EntersOnlyTheNewEntriesOfAReceivedHistory)
{
    CardAccountant accountant;
    GameModelCards cards;
    // The cards hold a plain pointer, so the accountant is declared first and destroyed last.
    cards._cardAccountant = &accountant;
    cards.parse(serial::Json::parse(R"([{"id": "011", "moves": [[0, "t1", 0, true]], "bumps": []}])"));
    cards.parse(serial::Json::parse(R"([{"id": "011", "moves": [[0, "t1", 0, true]], "bumps": []}])"));
    EXPECT_EQ(accountant.moveIndex().size(), 1u);

    cards.parse(serial::Json::parse(R"([{"id": "011", "moves": [[0, "t1", 0, true], [3, "t2", 0, true],
        [5, "wp0", 0, true], [7, "f1", 0, true]], "bumps": [9]}])"));
    EXPECT_EQ(accountant.getPileLength("t1"), 0);
    EXPECT_EQ(accountant.getPileLength("t2"), 0);
    EXPECT_EQ(accountant.getCard("f1", 0), "011");
    // Move 9 comes from the bumps list: a bump is indexed like a move although the card stays on
    // f1.
    for (const auto moveId : {3, 5, 7, 9}) {
        ASSERT_TRUE(accountant.hasMoves(moveId)) << moveId;
        EXPECT_EQ(accountant.getMoves(moveId)->front(), "011");
    }

    const auto& card = *cards.find("011");
    // A lookup between two moves gives the latest one before it: move 4 falls after move 3 to t2
    // and before move 5 to wp0.
    EXPECT_EQ(card.getPileId(4), "t2");
    EXPECT_EQ(card.getPileId(6), "wp0");
    EXPECT_EQ(card.getOrder(100), 0);
    EXPECT_TRUE(card.getShowing(7));
}

TEST(CardModel, KeepsItsHistoryWhenAShorterOneArrives)
{
    CardAccountant accountant;
    GameModelCards cards;
    cards._cardAccountant = &accountant;
    cards.parse(serial::Json::parse(R"([{"id": "011", "moves": [[0, "t1", 0, true], [3, "f1", 0, true]]}])"));
    cards.parse(serial::Json::parse(R"([{"id": "011", "moves": [[0, "t1", 0, true]]}])"));
    // The second history has one entry against the two already held, so it is not taken over and
    // the card stays on f1.
    EXPECT_EQ(cards.find("011")->moves.size(), 2u);
    EXPECT_EQ(accountant.getCard("f1", 0), "011");
}

} // namespace
} // namespace quor::solitaire
