/*
 * Checks who deals a game and what lies on the table afterwards, for two-player, solo, testers'
 * and first-use games. A fresh deal is step 0 of the history: every card has one placement there,
 * the head stands at 1 and both players' cursors at 0, so the deal can still be replayed. A
 * two-player game is dealt only on the device of the player who starts, and only while nothing has
 * been uploaded. The other device gets the cards from the record, which is merged into the game it
 * already holds.
 */
#include "GameFixture.h"
#include "solitaire/model/CreateMagicGames.h"

#include <set>

namespace quor::solitaire {
namespace {

using testing::ALICE;
using testing::BOB;
using testing::GameTest;
using testing::pileCards;

using GameDeal = GameTest;

struct PileShape {
    const char* pileId;
    std::int32_t length;
};

// States what any full random or testers' deal must satisfy, whatever the order of the cards.
void expectFreshDeal(const GameModel& game)
{
    std::set<std::string> ids;
    for (const auto& card : game.getCardModels()) {
        ids.insert(card->id);
        // Must stop here on failure, since the lines below read the first placement. It leaves
        // only this helper, not the calling test.
        ASSERT_EQ(card->moves.size(), 1u);
        EXPECT_EQ(card->moves.front().moveId, 0);
        const auto& pileId = card->moves.front().pileId;
        const bool lastOfTableau
            = GameTable::isTableauPile(pileId) && card->moves.front().position == game.getPileLength(pileId) - 1;
        // Face up are the waste cards and the last card of each tableau pile; every other card
        // lies face down.
        EXPECT_EQ(card->moves.front().showing, GameTable::isWastePile(pileId) || lastOfTableau) << card->id;
    }
    // A set drops repeats, so a card dealt twice in place of another would leave fewer than 52.
    EXPECT_EQ(ids.size(), 52u);
    EXPECT_EQ(game.gameBlob().moveHead, 1);
    EXPECT_EQ(game.gameBlob().moveIndexes, (TwoInts{0, 0}));
    EXPECT_EQ(game.getStatus(), GameModel::STATUS_IN_PROGRESS);
}

TEST_F(GameDeal, DealsATwoPlayerGameToWhoeverPlaysFirst)
{
    GameModels games;
    const auto game = testing::dealtDuel(games);
    expectFreshDeal(*game);
    // The seven tableau piles hold 1 + 2 + ... + 7 = 28 cards, and two decks of 9 with two wastes
    // of 3 hold the other 24.
    const PileShape shape[] = {{"t1", 1}, {"t4", 4}, {"t7", 7}, {"dp0", 9}, {"dp1", 9}, {"wp0", 3}, {"wp1", 3}};
    for (const auto& pile : shape) {
        EXPECT_EQ(game->getPileLength(pile.pileId), pile.length) << pile.pileId;
    }
    EXPECT_TRUE(game->isMyTurn());
    EXPECT_TRUE(game->hasMoves());
    // All 52 cards count as moved, because the cursor still stands on the step of the deal.
    EXPECT_EQ(game->getMoves().size(), 52u);
    EXPECT_FALSE(game->canUndoLastMove());
    EXPECT_TRUE(game->getStartTime().has_value());
    // One step takes the cursor from 0 to the head at 1.
    game->advanceMove();
    EXPECT_TRUE(game->onHead());
}

TEST_F(GameDeal, LeavesTheGameOfAMatchUndealtUnlessItIsMyFreshFirstTurn)
{
    testing::signIn(ALICE);
    GameModels theirs;
    // Bob starts this match, so Alice's device must wait for his record and not deal cards of its
    // own.
    const auto waiting = theirs.getGame(testing::duelMatch(BOB));
    EXPECT_EQ(waiting->getStatus(), GameModel::STATUS_NOT_SET);
    EXPECT_TRUE(waiting->getCardModels().empty());

    GameModels uploaded;
    // Alice would start here, but the match already stands at revision 3, so dealing again would
    // clash with cards already played.
    EXPECT_TRUE(uploaded.getGame(testing::duelMatch(ALICE, 3))->getCardModels().empty());
}

TEST_F(GameDeal, DealsASoloGameToOneStockAndWaste)
{
    GameModels games;
    const auto game = games.getSinglePlayerGame();
    expectFreshDeal(*game);
    // 28 cards on the tableau, 21 in the deck and 3 on the waste make 52. The second player's
    // piles stay empty, so asking for a card there throws.
    EXPECT_EQ(game->getPileLength("dp0"), 21);
    EXPECT_EQ(game->getPileLength("wp0"), 3);
    EXPECT_EQ(game->getPileLength("dp1"), 0);
    EXPECT_THROW(game->getCardModelAt("wp1", 0), std::out_of_range);
    EXPECT_FALSE(game->isMultiPlayer());
    EXPECT_EQ(game->myPlayerIndex(), 0);
    EXPECT_EQ(game->matchModel().matchmakingmode, MatchModel::MODE_SINGLE_PLAYER);
}

TEST_F(GameDeal, ReplacesTheSoloGameAndDropsItsListeners)
{
    GameModels games;
    int changes = 0;
    // Holding the first game keeps it alive after it is replaced, so its listeners can still be
    // counted.
    const auto first = games.getSinglePlayerGame();
    first->onChange.add([&](GameModel&) { ++changes; });
    const auto second = games.getSinglePlayerGame();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->onChange.numListeners(), 0u);
    EXPECT_TRUE(games.hasGame(GameModels::SINGLE_PLAYER_KEY));
}

TEST_F(GameDeal, DealsTheTestersDealInItsFixedOrder)
{
    // Cards are listed from the bottom of each pile up, so the last one of a tableau pile is the
    // one face up.
    const std::pair<const char*, std::vector<std::string>> solo[] = {
        {"t1", {"043"}},
        {"t3", {"052", "012", "054"}},
        {"t7", {"094", "032", "102", "033", "104", "034", "112"}},
        {"dp0",
            {"113", "041", "121", "042", "123", "051", "131", "053", "133", "062", "064", "072", "074", "083", "091",
                "093", "101", "103", "111", "114", "122"}},
        {"wp0", {"124", "132", "134"}},
    };
    GameModels games;
    const auto game = games.getSinglePlayerGame(false, CreateMagicGames::deal);
    for (const auto& [pileId, cards] : solo) {
        EXPECT_EQ(pileCards(*game, pileId), cards) << pileId;
    }
    expectFreshDeal(*game);

    testing::signIn(ALICE);
    // Built directly rather than through the games, which would deal this fresh match themselves
    // before the fixed deal could be laid.
    auto duel = std::make_shared<GameModel>(serial::Json::parse(R"({"id": "m1"})"), testing::duelMatch(ALICE));
    CreateMagicGames::deal(*duel);
    EXPECT_EQ(pileCards(*duel, "dp1"),
        (std::vector<std::string>{"134", "062", "064", "072", "074", "083", "091", "093", "101"}));
    EXPECT_EQ(pileCards(*duel, "wp1"), (std::vector<std::string>{"122", "124", "132"}));
}

TEST_F(GameDeal, LaysTheFirstUseGameOutFromItsFixedLayout)
{
    GameModels games;
    const auto game = games.getSinglePlayerGame(true);
    EXPECT_EQ(game->getCardModels().size(), 52u);
    // Unlike a normal deal, this layout leaves the status unset, although the start time is
    // already there. That is why the common check of a fresh deal is not used here.
    EXPECT_EQ(game->getStatus(), GameModel::STATUS_NOT_SET);
    EXPECT_EQ(game->gameBlob().moveHead, 1);
    EXPECT_EQ(game->gameBlob().numMoves, 3);
    EXPECT_EQ(pileCards(*game, "t4"), (std::vector<std::string>{"072", "023", "113", "011"}));
    EXPECT_EQ(pileCards(*game, "wp0"), (std::vector<std::string>{"121", "034", "021"}));
    EXPECT_EQ(game->getMoves().size(), 52u);
    EXPECT_FALSE(game->getStartTime() == std::nullopt);
}

TEST_F(GameDeal, MergesAFetchedRecordIntoTheHeldGameAndTakesTheServersRevision)
{
    GameModels games;
    const auto game = testing::dealtDuel(games);
    int changes = 0;
    game->onChange.add([&](GameModel&) { ++changes; });
    auto record = serial::Json::parse(game->gameBlob().toJson());
    // The revision inside the record must lose to the 7 passed beside it. The held game is updated
    // in place, so its listener hears exactly one change.
    record.asObject().set("blobRevisionId", 2);
    EXPECT_EQ(games.parse(7, record, game->matchModelRef()), game);
    EXPECT_EQ(game->gameBlob().blobRevisionId, 7);
    EXPECT_EQ(changes, 1);
}

} // namespace
} // namespace quor::solitaire
