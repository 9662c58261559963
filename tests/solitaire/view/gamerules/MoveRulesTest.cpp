/*
 * Checks which moves the rules accept, what each accepted move records and when a gem's effect
 * ends. dropCard() tries the foundations before the tableau, records the moved and revealed cards
 * in one step, and puts a non-zero score in a step of its own after it. Rows run on a fresh table
 * where a drop or a gem would change the state for the next one. The cursor has to stand at the
 * head for anything to be recorded, so tests that act twice call replay() in between when the
 * second action must succeed.
 */
#include "RulesFixture.h"

#include <optional>

namespace quor::solitaire::rulestest {
namespace {

using testing::pileCards;
using Cards = std::vector<std::string>;

using MoveRulesTest = RulesTest;

// The pile each check should name for a card, or nullopt for no fit. heartsOn comes last and has a
// default, so rows without the gem can leave it out.
struct FitCase {
    const char* cardId;
    std::optional<std::string> foundation;
    std::optional<std::string> tableau;
    bool heartsOn = false;
};

TEST_F(MoveRulesTest, FitsCardsByTheStackingRulesAndTheEmptyPileRules)
{
    const Layout layout = {{"f1", "011"}, {"t1", "132"}, {"t2", "~051 124"}, {"t3", ""}};
    // Suits 1 and 3 share a colour, as do 2 and 4. So 123 and 121 fit on 132 in t1 while 122 does
    // not, and 113 fits on 124 while 114 does not. The ace 013 takes f2, the first empty
    // foundation, and the king 134 takes t3, the first empty tableau pile. Hearts opens t3 to 122
    // as well.
    const FitCase cases[] = {
        {"021", "f1", std::nullopt},
        {"013", "f2", std::nullopt},
        {"023", std::nullopt, std::nullopt},
        {"123", std::nullopt, "t1"},
        {"121", std::nullopt, "t1"},
        {"122", std::nullopt, std::nullopt},
        {"122", std::nullopt, "t3", true},
        {"113", std::nullopt, "t2"},
        {"114", std::nullopt, std::nullopt},
        {"134", std::nullopt, "t3"},
    };
    for (const auto& fit : cases) {
        const auto table = soloTable(_games, layout);
        if (fit.heartsOn) {
            table->game->useGem(GameTable::GEM_HEARTS);
        }
        EXPECT_EQ(table->rules.foundationCheck(fit.cardId, true), fit.foundation) << fit.cardId;
        EXPECT_EQ(table->rules.tableauCheck(fit.cardId, true), fit.tableau) << fit.cardId << " hearts " << fit.heartsOn;
    }
}

TEST_F(MoveRulesTest, FitsOnlyWhereTheDraggedCardIsOverTheTargetUnlessTheHitTestIsSkipped)
{
    const auto table = soloTable(_games, {{"t1", "132"}, {"t2", ""}});
    // The hit test goes by the top card's id for an occupied pile and by the pile's id for an
    // empty one. Missing 132 therefore rules out t1, and missing f1 pushes the ace on to f2.
    table->host.missed = {"132", "f1"};
    EXPECT_EQ(table->rules.tableauCheck("123"), std::nullopt);
    EXPECT_EQ(table->rules.tableauCheck("123", true), "t1");
    EXPECT_EQ(table->rules.foundationCheck("011"), "f2");
    EXPECT_EQ(table->rules.foundationCheck("011", true), "f1");
    table->host.missed = {"t2"};
    EXPECT_EQ(table->rules.tableauCheck("131"), "t3");
}

TEST_F(MoveRulesTest, DropsOnAFoundationBeforeATableauPileAndRevealsTheCardLeftOnTop)
{
    // 021 fits both on 011 in f1 and on 032 in t1, so the result shows which kind of pile is tried
    // first.
    const auto table = soloTable(_games, {{"f1", "011"}, {"t1", "032"}, {"t2", "~054 021"}});
    const auto head = table->head();
    EXPECT_TRUE(table->rules.dropCard("021", true));
    EXPECT_EQ(pileCards(*table->game, "f1"), (Cards{"011", "021"}));
    EXPECT_EQ(pileCards(*table->game, "t2"), (Cards{"054"}));
    const auto step = stepAt(*table->game, head);
    EXPECT_TRUE(step.cards);
    EXPECT_FALSE(step.score);
    EXPECT_EQ(step.touched, (Cards{"021", "054"}));
    table->replay();
    EXPECT_TRUE(table->game->getCardShowing("054"));
    EXPECT_EQ(table->host.glowRefreshes, 1);

    EXPECT_FALSE(table->rules.dropCard("032", true));
    // The two steps are the move of 021 and its score; the refused drop of 032 adds none.
    EXPECT_EQ(table->head(), head + 2);
}

struct DragCase {
    const char* cardId;
    bool draggable;
};

TEST_F(MoveRulesTest, DragsFaceUpTableAndFoundationTopsAndTheWasteTopOnly)
{
    const auto table
        = soloTable(_games, {{"t1", "~051 ~062 073 082"}, {"f1", "011 021"}, {"wp0", "031 041"}, {"dp0", "~052 ~053"}});
    // 073 can be dragged although 082 lies on it, since a face-up tableau card takes its run
    // along. On the foundation and the waste the card must be on top.
    const DragCase cases[] = {{"051", false}, {"073", true}, {"082", true}, {"021", true}, {"011", false},
        {"041", true}, {"031", false}, {"053", false}, {"052", false}};
    for (const auto& drag : cases) {
        EXPECT_EQ(table->rules.canDragCard(drag.cardId), drag.draggable) << drag.cardId;
    }
    EXPECT_THROW(table->rules.canDragCard("999"), std::out_of_range);
}

TEST_F(MoveRulesTest, PlaysTheOtherPlayersWasteTopOnlyWhileDiamondsIsOnAndThenEndsIt)
{
    const auto table = duelTable({{"f1", "011"}, {"wp1", "052 021"}, {"dp0", "~061"}});
    EXPECT_FALSE(table->rules.canDragCard("021"));
    EXPECT_FALSE(table->rules.dropCard("021", true));
    table->game->useGem(GameTable::GEM_DIAMONDS);
    EXPECT_TRUE(table->rules.canPlayOtherPlayersWaste());
    // Diamonds opens just the top card of the other waste; 052 lies under 021 and stays out of
    // reach.
    EXPECT_FALSE(table->rules.canDragCard("052"));
    EXPECT_TRUE(table->rules.dropCard("021", true));
    EXPECT_EQ(table->scores.lastScoreAmount, 2);
    table->replay();
    EXPECT_FALSE(table->game->gemActive());
}

struct ScoreCase {
    const char* name;
    Layout layout;
    const char* cardId;
    const char* landsOn;
    std::int32_t amount;
};

TEST_F(MoveRulesTest, ScoresEachMoveKindInAStepOfItsOwn)
{
    auto& amounts = *SolitaireModel::version()->currency();
    // Each amount is different, so the score of a row tells which rule was applied.
    amounts.SCORE_TABLEAU_TO_FOUNDATION = 11;
    amounts.SCORE_WASTE_TO_FOUNDATION = 12;
    amounts.SCORE_KING_TO_EMPTY = 13;
    amounts.SCORE_WASTE_TO_TABLEAU = 14;
    amounts.SCORE_FOUNDATION_TO_TABLEAU = -15;
    // A king earns the empty-pile score when it leaves other cards behind: 13 from a waste of two,
    // from a foundation or from above hidden cards. A king alone in the waste scores as a plain
    // waste move, 14, and one at the bottom of a tableau pile scores 0.
    const ScoreCase cases[] = {
        {"tableau to foundation", {{"f1", "011"}, {"t1", "021"}}, "021", "f1", 11},
        {"waste to foundation", {{"f1", "011"}, {"wp0", "021"}}, "021", "f1", 12},
        {"buried king to empty", {{"t1", "~051 ~061 ~071 131"}}, "131", "t2", 13},
        {"bottom king to empty", {{"t1", "131"}}, "131", "t2", 0},
        {"lone king from the waste", {{"wp0", "131"}}, "131", "t1", 14},
        {"king from a waste of two", {{"wp0", "051 131"}}, "131", "t1", 13},
        {"king from a foundation", {{"f1", "011 021 031 041 051 061 071 081 091 101 111 121 131"}}, "131", "t1", 13},
        {"foundation to tableau", {{"f1", "011 021"}, {"t1", "032"}}, "021", "t1", -15},
        {"waste to tableau", {{"wp0", "021"}, {"t1", "032"}}, "021", "t1", 14},
        {"tableau to tableau", {{"t1", "021"}, {"t2", "032"}}, "021", "t2", 0},
        {"foundation to foundation", {{"f1", "011"}}, "011", "f2", 0},
    };
    for (const auto& move : cases) {
        const auto table = soloTable(_games, move.layout);
        const auto head = table->head();
        const auto multiplier = table->game->gameBlob().multiplierForTurn;
        ASSERT_TRUE(table->rules.dropCard(move.cardId, true)) << move.name;
        EXPECT_EQ(table->game->GetCardAccountant().placeOf(move.cardId)->pileId, move.landsOn) << move.name;
        EXPECT_EQ(table->scores.lastScoreAmount, move.amount) << move.name;
        EXPECT_EQ(table->game->getScoreForRun(), move.amount) << move.name;
        // The multiplier grows by one for a positive amount; the -15 for taking a card off a
        // foundation leaves it as it was.
        EXPECT_EQ(table->game->gameBlob().multiplierForTurn, multiplier + (move.amount > 0 ? 1 : 0)) << move.name;
        const bool scored = move.amount != 0;
        EXPECT_EQ(table->head(), head + (scored ? 2 : 1)) << move.name;
        EXPECT_FALSE(stepAt(*table->game, head).score) << move.name;
        // A negative amount gets a score step too. For a zero amount there is no second step, and
        // looking one past the move finds no score.
        EXPECT_EQ(stepAt(*table->game, head + 1).score, scored) << move.name;
        EXPECT_FALSE(stepAt(*table->game, head + 1).cards) << move.name;
    }
}

TEST_F(MoveRulesTest, AMoveConfiguredToScoreNothingLeavesNoScoreBehindTheLastOne)
{
    SolitaireModel::version()->currency()->SCORE_TABLEAU_TO_FOUNDATION = 0;
    const auto table = soloTable(_games, {{"f1", "011"}, {"wp0", "031"}, {"t1", "021"}, {"t2", "042"}});
    ASSERT_TRUE(table->rules.dropCard("031", true));
    EXPECT_EQ(table->scores.lastScoreAmount, 1);
    table->replay();
    const auto head = table->head();
    ASSERT_TRUE(table->rules.dropCard("021", true));
    EXPECT_EQ(table->game->GetCardAccountant().placeOf("021")->pileId, "f1");
    // The earlier drop left 1 here, so the zero shows that an unscored move resets the last
    // amount.
    EXPECT_EQ(table->scores.lastScoreAmount, 0);
    EXPECT_EQ(table->head(), head + 1);
}

TEST_F(MoveRulesTest, MovesARunTopCardFirstAndRevealsInTheSameStep)
{
    const auto table = soloTable(_games, {{"t1", "~051 ~062 103 092 081"}, {"t2", "114"}});
    const auto head = table->head();
    ASSERT_TRUE(table->rules.dropCard("103", true));
    EXPECT_EQ(pileCards(*table->game, "t2"), (Cards{"114", "103", "092", "081"}));
    EXPECT_EQ(pileCards(*table->game, "t1"), (Cards{"051", "062"}));
    EXPECT_EQ(table->head(), head + 1);
    // The run is recorded from its top card down, 081 to 103, and the revealed 062 follows. The
    // pile still keeps the run's order, with 081 at position 3 counted from zero.
    EXPECT_EQ(stepAt(*table->game, head).touched, (Cards{"081", "092", "103", "062"}));
    table->replay();
    EXPECT_TRUE(table->game->getCardShowing("062"));
    EXPECT_FALSE(table->game->getCardShowing("051"));
    EXPECT_EQ(table->game->getCardOrder("081"), 3);
}

TEST_F(MoveRulesTest, MarksTheCardsOfSqueezedPilesForRelayout)
{
    const auto fromLong = soloTable(_games, {{"f1", "011"}, {"t1", "~051 ~061 ~071 ~091 021"}});
    // The source pile shrinks from five cards to four, still above the limit of 3, so the cards
    // left in it are touched, except the bottom card 051.
    fromLong->rules.setCardsBeforeSquishing(3);
    const auto head = fromLong->head();
    ASSERT_TRUE(fromLong->rules.dropCard("021", true));
    EXPECT_EQ(stepAt(*fromLong->game, head).touched, (Cards{"021", "061", "071", "091"}));

    const auto ontoLong = soloTable(_games, {{"t1", "~051 ~061 133"}, {"t2", "~071 122"}});
    // Here the target grows from three cards to four and so reaches the limit of 4. Its cards 061
    // and 133 are touched but not its bottom card, and 071 is the card revealed in t2.
    ontoLong->rules.setCardsBeforeSquishing(4);
    const auto ontoHead = ontoLong->head();
    ASSERT_TRUE(ontoLong->rules.dropCard("122", true));
    EXPECT_EQ(stepAt(*ontoLong->game, ontoHead).touched, (Cards{"122", "061", "133", "071"}));
}

struct HeartsCase {
    const char* name;
    Layout layout;
    const char* cardId;
    bool stillOn;
};

TEST_F(MoveRulesTest, HeartsEndsOnlyWhenANonKingReallyUsedTheEmptyPile)
{
    // Hearts is used up when a non-king goes to an empty pile from above another tableau card or
    // from my waste, even if it was alone there. Coming off a foundation, or going from the bottom
    // of one pile to another empty pile, does not use it up.
    const HeartsCase cases[] = {
        {"from inside a pile", {{"t1", "~051 082"}}, "082", false},
        {"from my waste", {{"wp0", "082"}}, "082", false},
        {"from a foundation", {{"f1", "011 021"}}, "021", true},
        {"a pile's bottom card", {{"t1", "082"}}, "082", true},
        {"onto a card", {{"t1", "~051 082"}, {"t2", "093"}}, "082", true},
    };
    for (const auto& move : cases) {
        const auto table = soloTable(_games, move.layout);
        table->game->useGem(GameTable::GEM_HEARTS);
        ASSERT_TRUE(table->rules.dropCard(move.cardId, true)) << move.name;
        table->replay();
        EXPECT_EQ(table->rules.canStackAnythingOnOpenSpot(), move.stillOn) << move.name;
    }
}

TEST_F(MoveRulesTest, ClubsEndsAtTheNextDropDeckTapOrDeckButton)
{
    const Layout layout = {{"t1", "032"}, {"wp0", "021"}, {"dp0", "~051 ~061"}};
    // ASSERT_TRUE needs a function returning void, and a failure inside a lambda leaves just that
    // lambda. The deck button ends clubs even here, where the deck still holds cards and the press
    // turns none.
    const std::function<void(Table&)> actions[] = {
        [](Table& table) { ASSERT_TRUE(table.rules.dropCard("021", true)); },
        [](Table& table) { ASSERT_TRUE(table.rules.tryCardFlip("061")); },
        [](Table& table) { table.rules.onA1Pressed(); },
    };
    for (const auto& action : actions) {
        const auto table = soloTable(_games, layout);
        table->game->useGem(GameTable::GEM_CLUBS);
        ASSERT_TRUE(table->rules.isThisAnUndoMove());
        action(*table);
        table->replay();
        EXPECT_FALSE(table->rules.isThisAnUndoMove());
    }
}

TEST_F(MoveRulesTest, SpadesEndsWhenTheDeckRunsOutOrTheWasteIsTurnedOver)
{
    struct SpadesCase {
        Layout layout;
        const char* tapped;
        bool stillOn;
    };
    // The tap empties a deck of two, which ends spades, but not a deck of four. A null tapped
    // stands for pressing the deck button, which here turns the waste over.
    const SpadesCase cases[] = {
        {{{"dp0", "~051 ~061"}}, "061", false},
        {{{"dp0", "~051 ~061 ~071 ~081"}}, "081", true},
        {{{"wp0", "051"}}, nullptr, false},
    };
    for (const auto& tap : cases) {
        const auto table = soloTable(_games, tap.layout);
        table->game->useGem(GameTable::GEM_SPADES);
        if (tap.tapped) {
            ASSERT_TRUE(table->rules.tryCardFlip(tap.tapped));
        } else {
            table->rules.onA1Pressed();
        }
        table->replay();
        EXPECT_EQ(table->game->gemActive(), tap.stillOn);
    }
}

TEST_F(MoveRulesTest, RecordsNothingWhileMyCursorIsBehindTheHead)
{
    const auto table = soloTable(_games, {{"f1", "011"}, {"t1", "021"}, {"dp0", "~051"}});
    // One step behind the head is enough to block recording, although 021 fits on 011 and 051 is
    // the deck's top card.
    table->game->setMyMoveIndex(table->head() - 1);
    const auto head = table->head();
    EXPECT_FALSE(table->rules.dropCard("021", true));
    EXPECT_FALSE(table->rules.tryCardFlip("051"));
    table->rules.onA1Pressed();
    EXPECT_EQ(table->head(), head);
}

} // namespace
} // namespace quor::solitaire::rulestest
