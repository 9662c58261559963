#include "solitaire/view/game/rules/StackingRule.h"

#include <gtest/gtest.h>

namespace quor::solitaire {
namespace {

struct Stacking {
    const char* card;
    const char* pile;
    const char* onto;
    bool fits;
};

TEST(StackingRule, FoundationsBuildUpInSuitAndTheTableauDownInAlternateColours)
{
    const Stacking cases[] = {
        {"023", "f2", "013", true},  // two of hearts on the ace of hearts
        {"021", "f2", "013", false}, // two of diamonds on the ace of hearts
        {"033", "f1", "013", false}, // a rank skipped
        {"013", "f1", "023", false}, // downwards on a foundation
        {"123", "t3", "134", true},  // queen of hearts on the king of spades
        {"123", "t3", "131", false}, // red on red
        {"123", "t3", "132", true},  // red on black
        {"124", "t7", "132", false}, // black on black
        {"113", "t1", "134", false}, // two ranks lower
        {"134", "t1", "123", false}, // upwards on the tableau
        {"023", "wp0", "013", false},
        {"123", "dp1", "134", false},
        {"12x", "t3", "134", false},
        {"143", "t3", "154", false},
        {"", "t3", "134", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StackingRule::canDropOn(c.card, c.pile, c.onto), c.fits)
            << c.card << " on " << c.onto << " in " << c.pile;
    }
}

TEST(StackingRule, ReadsRankAndSuitOnlyFromWellFormedIds)
{
    EXPECT_EQ(StackingRule::rankOf("134"), 13);
    EXPECT_EQ(StackingRule::suitOf("134"), 4);
    EXPECT_EQ(StackingRule::rankOf("004"), 0);
    EXPECT_EQ(StackingRule::suitOf("015"), 0);
    EXPECT_EQ(StackingRule::rankOf("1345"), 0);
    EXPECT_TRUE(StackingRule::isAce("011"));
    EXPECT_TRUE(StackingRule::isKing("133"));
    EXPECT_FALSE(StackingRule::isKing("123"));
}

} // namespace
} // namespace quor::solitaire
