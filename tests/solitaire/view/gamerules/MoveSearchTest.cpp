/*
 * Checks the searches that decide whether a player has a move, which gem would open one, whether
 * the turn is used up and whether the game can finish itself. The searches share state: a hit
 * leaves its card in movableCard(), and the gem search leaves its answer in usableGem(). The deck
 * scans work out which cards successive turns would leave on top, without flipping anything on the
 * table. autoComplete() differs in that it records real drops and their scores.
 */
#include "RulesFixture.h"

#include <algorithm>

namespace quor::solitaire::rulestest {
namespace {

using Cards = std::vector<std::string>;
using Positions = std::vector<std::int32_t>;

using MoveSearchTest = RulesTest;

/// With the ace of hearts alone on a foundation, only the two of hearts can be played.
constexpr const char* PLAYABLE = "023";
// None of these is an ace, a king or a two, so with only the ace of hearts down and the tableau
// empty none can be played. PLAYABLE then decides the outcome by its position alone.
const Cards FILLERS = {"052", "064", "072", "081", "094", "103", "112", "121", "054", "061"};

bool contains(const Positions& positions, std::int32_t position)
{
    return std::find(positions.begin(), positions.end(), position) != positions.end();
}

struct ScanCase {
    std::int32_t length;
    bool spadeOffset;
    Positions examined;
};

TEST_F(MoveSearchTest, TheDeckScanExaminesTheCardsThatEachTurnOfThreeLeavesOnTop)
{
    const auto table = soloTable(_games, {{"f1", "013"}});
    // A deck of 7 turns from position 6 down. Threes leave 4, 1 and finally 0 on top; with the
    // offset one card is turned first, which leaves 6, then 3, then 0.
    const ScanCase cases[]
        = {{7, false, {4, 1, 0}}, {7, true, {6, 3, 0}}, {1, false, {0}}, {2, false, {0}}, {2, true, {1, 0}}};
    for (const auto& scan : cases) {
        for (std::int32_t at = 0; at < scan.length; ++at) {
            Cards deck(FILLERS.begin(), FILLERS.begin() + scan.length);
            deck[static_cast<std::size_t>(at)] = PLAYABLE;
            // Forgets the card of the previous round, so that a miss must read back as nullopt.
            table->search.setMovableCard(std::nullopt);
            const bool found = table->search.canIPlayFromDeck(deck, scan.spadeOffset, false);
            EXPECT_EQ(found, contains(scan.examined, at))
                << scan.length << " offset " << scan.spadeOffset << " at " << at;
            EXPECT_EQ(table->search.movableCard(), found ? std::optional<std::string>(PLAYABLE) : std::nullopt);
        }
    }
    EXPECT_FALSE(table->search.canIPlayFromDeck({}, true, false));
}

struct PilesScanCase {
    std::int32_t deckLength;
    std::int32_t wasteLength;
    bool spadeOffset;
    /// Index into deck positions then waste positions, bottom first.
    Positions examined;
};

TEST_F(MoveSearchTest, TheDeckAndWasteScanAlsoSeesTheDeckAfterARecycle)
{
    // A waste of 5 recycles with its bottom card on top: threes stop at 2 and 4, and a single card
    // first gives 0, 3 and 4. A deck of 4 with a waste of 2 stops at 1 and 0; after the recycle
    // the turning order is 4, 5, 3, 2, 1, 0, which stops at 3 and 0. The present waste top,
    // position 5, is not part of this scan.
    const PilesScanCase cases[] = {
        {0, 5, false, {2, 4}},
        {0, 5, true, {0, 3, 4}},
        {4, 2, false, {0, 1, 3}},
    };
    for (const auto& scan : cases) {
        for (std::int32_t at = 0; at < scan.deckLength + scan.wasteLength; ++at) {
            std::string deck;
            std::string waste;
            for (std::int32_t slot = 0; slot < scan.deckLength + scan.wasteLength; ++slot) {
                // Puts the playable card at position at and fillers everywhere else. Positions
                // below deckLength go to the deck face down, the rest to the waste.
                const auto card = slot == at ? std::string(PLAYABLE) : FILLERS[static_cast<std::size_t>(slot)];
                (slot < scan.deckLength ? deck : waste) += (slot < scan.deckLength ? "~" : "") + card + " ";
            }
            const auto table = soloTable(_games, {{"f1", "013"}, {"dp0", deck}, {"wp0", waste}});
            EXPECT_EQ(table->search.isNoMoveAvailableAtAllInDeck(scan.spadeOffset, false), !contains(scan.examined, at))
                << scan.deckLength << "+" << scan.wasteLength << " offset " << scan.spadeOffset << " at " << at;
        }
    }
}

struct TableMoveCase {
    const char* name;
    Layout layout;
    std::optional<std::string> move;
};

TEST_F(MoveSearchTest, FindsTheFirstUsefulTableMoveInItsOrder)
{
    // Moving the king's run 131 122 to another empty pile would uncover nothing, so it is not
    // offered. Splitting 031 022 pays off when f1 shows 021: 022 goes on 033 and 031 can then
    // follow to the foundation. With f1 at 011 the freed 031 has nowhere to go.
    const TableMoveCase cases[] = {
        {"a tableau top to a foundation first", {{"f1", "011"}, {"t1", "032"}, {"t2", "~051 021"}, {"wp0", "131"}},
            "021"},
        {"a run move before the waste", {{"t1", "032"}, {"t2", "~051 021"}, {"wp0", "131"}}, "021"},
        {"the waste top", {{"t1", "032"}, {"wp0", "021"}}, "021"},
        {"no run move for a king at the bottom", {{"t1", "131 122"}}, std::nullopt},
        {"a split that frees a card for a foundation", {{"f1", "011 021"}, {"t1", "~054 031 022"}, {"t2", "033"}},
            "022"},
        {"no split when the freed card goes nowhere", {{"f1", "011"}, {"t1", "~054 031 022"}, {"t2", "033"}},
            std::nullopt},
    };
    for (const auto& table : cases) {
        EXPECT_EQ(soloTable(_games, table.layout)->search.getTableMove(false), table.move) << table.name;
    }
}

TEST_F(MoveSearchTest, CountsAFoundationCardThatCouldComeDownForAnotherCard)
{
    // 033 could come down onto 044 and then take 022. The plain search leaves this out; passing
    // true to getTableMove() includes it and names the waste card, while movableCard() after the
    // direct check is 033, the card to move first.
    const auto table = soloTable(_games, {{"f1", "013 023 033"}, {"wp0", "022"}, {"t1", "044"}});
    EXPECT_EQ(table->search.getTableMove(false), std::nullopt);
    EXPECT_TRUE(table->search.canIPlayThisCardOnAFoundationCardIfIMovedTheFoundationCardToTheTableau("022"));
    EXPECT_EQ(table->search.movableCard(), "033");
    EXPECT_EQ(table->search.getTableMove(true), "022");
    EXPECT_FALSE(table->search.isNoMoveAvailableAtAll());

    // 023 could come down onto 034 and take 012, but the answer is still no for this ace.
    const auto tooLow = soloTable(_games, {{"f1", "013 023"}, {"wp0", "012"}, {"t1", "034"}});
    EXPECT_FALSE(tooLow->search.canIPlayThisCardOnAFoundationCardIfIMovedTheFoundationCardToTheTableau("012"));
}

TEST_F(MoveSearchTest, ProposesTheGemThatWouldOpenAMove)
{
    // Nothing stacks here, but t2 is empty and hearts would let 062 go there and uncover 051.
    const Layout heartsHelp
        = {{"t1", "131"}, {"t3", "~051 062"}, {"t4", "072"}, {"t5", "082"}, {"t6", "092"}, {"t7", "102"}};
    const auto solo = soloTable(_games, heartsHelp);
    EXPECT_EQ(solo->search.canIUseGemToMakeAMove(), GameTable::GEM_HEARTS);
    EXPECT_EQ(solo->search.usableGem(), GameTable::GEM_HEARTS);
    solo->game->useGem(GameTable::GEM_SPADES);
    // A gem already in play rules out proposing another, and the stored answer is reset along with
    // the result.
    EXPECT_EQ(solo->search.canIUseGemToMakeAMove(), MoveSearch::NO_GEM);
    EXPECT_EQ(solo->search.usableGem(), MoveSearch::NO_GEM);

    const Layout rescue = {{"f1", "011"}, {"wp1", "021"}};
    EXPECT_EQ(soloTable(_games, rescue)->search.canIUseGemToMakeAMove(), MoveSearch::NO_GEM);
    const auto duel = duelTable(rescue);
    EXPECT_EQ(duel->search.canIUseGemToMakeAMove(), GameTable::GEM_DIAMONDS);
    EXPECT_EQ(duel->search.movableCard(), "021");

    // Each gem has been used and cleared, so none is active, yet hearts is not offered again.
    const auto spent = duelTable(heartsHelp);
    for (const auto gem :
        {GameTable::GEM_DIAMONDS, GameTable::GEM_CLUBS, GameTable::GEM_SPADES, GameTable::GEM_HEARTS}) {
        spent->game->useGem(gem);
        spent->game->clearGem(gem);
    }
    EXPECT_EQ(spent->search.canIUseGemToMakeAMove(), MoveSearch::NO_GEM);
}

TEST_F(MoveSearchTest, ProposesSpadesWhenASingleCardTurnFindsAMoveAndClubsOnlyWhenAsked)
{
    // 023 is on top of the deck, but a turn of three buries it, and after a recycle it is buried
    // again. Turning one card first exposes it, which is what spades offers.
    const auto table = soloTable(_games, {{"f1", "013"}, {"dp0", "~052 ~064 ~072 ~023"}});
    EXPECT_TRUE(table->search.isNoMoveAvailableAtAll());
    EXPECT_FALSE(table->search.isNoMoveAvailableAtAll(true));
    EXPECT_EQ(table->search.canIUseGemToMakeAMove(), GameTable::GEM_SPADES);

    // There is no move to take back yet; the flip and replay below provide one.
    EXPECT_EQ(table->search.canIUseGemToMakeAMove(GameTable::GEM_CLUBS), MoveSearch::NO_GEM);
    table->rules.flipFromDeck();
    table->replay();
    EXPECT_EQ(table->search.canIUseGemToMakeAMove(GameTable::GEM_CLUBS), GameTable::GEM_CLUBS);
    table->game->useGem(GameTable::GEM_HEARTS);
    EXPECT_EQ(table->search.canIUseGemToMakeAMove(GameTable::GEM_CLUBS), MoveSearch::NO_GEM);
}

TEST_F(MoveSearchTest, AsksForTheOtherPlayerFromTheirSeatAndGivesMineBack)
{
    const auto table = duelTable({{"t1", "032"}, {"wp0", "021"}, {"wp1", "052"}});
    EXPECT_FALSE(table->search.isNoMoveAvailableAtAll());
    EXPECT_EQ(table->search.movableCard(), "021");
    EXPECT_TRUE(table->search.isNoMoveAvailableAtAllForNextPlayer());
    EXPECT_EQ(table->game->myPlayerIndex(), 0);
    // The search for the other player finds nothing, yet my own result is still in place
    // afterwards.
    EXPECT_EQ(table->search.movableCard(), "021");

    const auto theirs = duelTable({{"t1", "032"}, {"wp0", "052"}, {"wp1", "021"}});
    EXPECT_TRUE(theirs->search.isNoMoveAvailableAtAll());
    EXPECT_FALSE(theirs->search.isNoMoveAvailableAtAllForNextPlayer());
    EXPECT_EQ(theirs->game->myPlayerIndex(), 0);
}

TEST_F(MoveSearchTest, TheTurnIsUsedUpWhenItsTableMovesOrItsFlipsAndTableMovesAreSpent)
{
    const auto table = duelTable({{"t1", "032"}, {"wp0", "021"}});
    // The flips left keep the turn open first, then the playable 021 does, until the table moves
    // are gone as well. In the stuck table below, table moves remain but no card can use them, so
    // spent flips end the turn.
    auto& blob = table->game->gameBlob();
    blob.extraMoves = 0;
    EXPECT_FALSE(table->search.isMovesUsedUp());
    blob.deckFlipsRemaining = 0;
    EXPECT_FALSE(table->search.isMovesUsedUp());
    EXPECT_EQ(table->search.movableCard(), "021");
    blob.tableMovesRemaining = 0;
    EXPECT_TRUE(table->search.isMovesUsedUp());
    EXPECT_EQ(table->search.movableCard(), std::nullopt);

    const auto stuck = duelTable({{"t1", "032"}, {"wp0", "052"}});
    stuck->game->gameBlob().extraMoves = 0;
    stuck->game->gameBlob().deckFlipsRemaining = 0;
    EXPECT_TRUE(stuck->search.isMovesUsedUp());
}

struct AutoCompleteStateCase {
    const char* name;
    Layout layout;
    bool ready;
};

TEST_F(MoveSearchTest, IsReadyToFinishOnlyWithDecksAndWastesEmptyAndTheTableauFaceUp)
{
    const AutoCompleteStateCase cases[] = {
        {"my deck", {{"t1", "131"}, {"dp0", "~121"}}, false},
        {"my waste", {{"t1", "131"}, {"wp0", "121"}}, false},
        {"their deck", {{"t1", "131"}, {"dp1", "~121"}}, false},
        {"their waste", {{"t1", "131"}, {"wp1", "121"}}, false},
        {"a hidden card", {{"t1", "131"}, {"t2", "~051 121"}}, false},
        {"all face up", {{"t1", "131 122"}, {"t2", "051"}, {"f1", "011"}}, true},
    };
    for (const auto& state : cases) {
        EXPECT_EQ(duelTable(state.layout)->search.isTableInAutoCompleteState(), state.ready) << state.name;
    }
}

TEST_F(MoveSearchTest, AutoCompleteRecordsEveryCardAsAScoredFoundationDrop)
{
    // All 52 cards lie face up from king to ace, and the four tops always share a rank, so every
    // pass finds cards to play. Each card gives a drop step followed by a score step, hence twice
    // NUM_CARDS steps and the alternation checked below. Unlike a drop by hand, none of them
    // refreshes the glow.
    const auto table = soloTable(_games,
        {{"t1", "134 123 112 101 094 083 072 061 054 043 032 021 014"},
            {"t2", "133 122 111 104 093 082 071 064 053 042 031 024 013"},
            {"t3", "132 121 114 103 092 081 074 063 052 041 034 023 012"},
            {"t4", "131 124 113 102 091 084 073 062 051 044 033 022 011"}});
    ASSERT_TRUE(table->search.isTableInAutoCompleteState());
    const auto head = table->head();
    EXPECT_EQ(table->search.autoComplete(), GameTable::NUM_CARDS);
    EXPECT_TRUE(table->game->autoCompleting);
    EXPECT_TRUE(table->game->isCompleted());
    EXPECT_EQ(table->head(), head + 2 * GameTable::NUM_CARDS);
    for (auto step = head; step < table->head(); ++step) {
        const auto kinds = stepAt(*table->game, step);
        EXPECT_EQ(kinds.cards, (step - head) % 2 == 0) << step;
        EXPECT_EQ(kinds.score, (step - head) % 2 == 1) << step;
    }
    EXPECT_EQ(table->game->getScoreForRun(), GameTable::NUM_CARDS);
    EXPECT_EQ(table->host.glowRefreshes, 0);
}

TEST_F(MoveSearchTest, AutoCompleteStopsOnATableauThatBreaksTheRules)
{
    // 021 covers the ace it needs, so no top card fits a foundation. The call has to return
    // instead of looping, and must leave the piles as they were.
    const auto table = soloTable(_games, {{"t1", "011 021"}, {"t2", "031"}});
    EXPECT_EQ(table->search.autoComplete(), 0);
    EXPECT_EQ(table->game->getPileLength("t1"), 2);
}

} // namespace
} // namespace quor::solitaire::rulestest
