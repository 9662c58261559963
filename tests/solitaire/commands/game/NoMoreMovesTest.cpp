/*
 * Checks what happens when a player has no move left: which popup is offered, what each answer
 * does to wallet and game, and when the command ends. The fake table's gem number says which gem
 * would help, and setWallet decides whether the player owns it, can pay for it or can do neither.
 * Solo games and two-player matches take different texts and outcomes, and a match in which both
 * players are stuck passes through the slot machine before it ends.
 */
#include "GameFlowFixture.h"

#include "common/assets/Localization.h"
#include "solitaire/assets/macros/Constants.h"
#include "solitaire/commands/game/AbstractGameCommand.h"
#include "solitaire/commands/game/SolitaireCommandsGame.h"
#include "solitaire/model/CurrencyBlob.h"
#include "solitaire/model/GameModel.h"

namespace quor::solitaire::test {

namespace {
constexpr std::int32_t HEARTS = 3;
// Must equal the price that SetUp answers for "gem3_cost". The two wallets below lie on either
// side of it, 150 under and 300 over.
constexpr std::int32_t HEARTS_PRICE = 200;
constexpr std::int32_t SHORT_OF_THE_PRICE = 150;
constexpr std::int32_t ENOUGH_FOR_THE_PRICE = 300;
} // namespace

class NoMoreMoves : public GameFlowTest {
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        // Fixes the price at 200 whatever the real constants hold; other keys read as "0".
        Constants::setLookup([](const std::string& key) { return key == "gem3_cost" ? "200" : "0"; });
    }
    void TearDown() override
    {
        // The lookup is shared by the whole program, so it is taken out again before the next
        // test.
        Constants::setLookup(nullptr);
        GameFlowTest::TearDown();
    }
    std::shared_ptr<AbstractGameCommand> noMoreMoves(const std::shared_ptr<GameModel>& game)
    {
        return SolitaireCommandsGame::noMoreMoves(game, table, [this] { ++completions; });
    }
    static void setWallet(std::int32_t coins, std::int32_t hearts)
    {
        auto& blob = *SolitaireModel::currency()->blob;
        blob.setCoins(coins);
        blob.setGem(HEARTS, hearts);
    }
    static std::string offer(const char* key)
    {
        // The offers name the gem in their text, so the expected message is built with the same
        // substitution.
        return common::Localization::getStringAndSubstitute(key, {text("gem_3")});
    }

    int completions = 0;
};

TEST_F(NoMoreMoves, InASoloGameWithoutAGemEndsTheGameWithoutAskingAgain)
{
    const auto game = soloGame();
    const auto command = noMoreMoves(game);
    // The table's gem is left at -1, its default, which stands for no gem that helps.
    EXPECT_EQ(table->hintHidden, 1) << "no gem can help, so the hint goes";
    ASSERT_EQ(flow->popups.size(), 1U);
    EXPECT_EQ(flow->last().message, text("game_no_more_moves_singleplayer_no_gem"));
    flow->press("okay");
    // The quit that follows "okay" skips its own question, because the player has just been told
    // that the game ends.
    EXPECT_TRUE(flow->popups.empty()) << "no quit confirmation";
    EXPECT_TRUE(game->isMeAQuitter());
    ASSERT_TRUE(runUntil([&] { return command->bDone; }));
    EXPECT_EQ(completions, 1);
}

TEST_F(NoMoreMoves, OffersToBuyTheGemThatWouldHelpAndComesBackWhileThePurchaseRuns)
{
    const auto game = soloGame();
    table->gem = HEARTS;
    // Neither the gem nor its price is at hand: no hearts, and 150 coins against 200.
    setWallet(SHORT_OF_THE_PRICE, 0);
    const auto command = noMoreMoves(game);
    EXPECT_EQ(table->hintHidden, 0);
    EXPECT_EQ(flow->last().message, offer("game_no_more_moves_singleplayer_buy"));
    EXPECT_EQ(flow->shownGems, std::vector<std::int32_t>{HEARTS});

    flow->press("gem");
    // A purchase that isn't supported puts its own popup on top. It is answered first, so that the
    // offer is the newest popup in either case.
    if (flow->last().header == text("currency_purchase_not_supported_header")) {
        flow->press("okay");
    }
    EXPECT_EQ(flow->last().message, offer("game_no_more_moves_singleplayer_buy"));
    EXPECT_EQ(SolitaireModel::currency()->getNumCoins(), SHORT_OF_THE_PRICE);
    // No coins were taken and the command is still open, so the player can choose again.
    EXPECT_FALSE(command->bDone);
}

TEST_F(NoMoreMoves, SpendsCoinsOnTheGemWhenTheyReachItsPriceAndSwitchesItOn)
{
    const auto game = soloGame();
    table->gem = HEARTS;
    setWallet(ENOUGH_FOR_THE_PRICE, 0);
    const auto command = noMoreMoves(game);
    flow->press("gem");
    EXPECT_TRUE(command->bDone);
    // 300 less 200 leaves 100 coins.
    EXPECT_EQ(SolitaireModel::currency()->getNumCoins(), ENOUGH_FOR_THE_PRICE - HEARTS_PRICE);
    // The count goes from 0 to 1 with the purchase and back to 0 as the gem is switched on, within
    // the same press.
    EXPECT_EQ(SolitaireModel::currency()->getNumGems(HEARTS), 0) << "bought and spent";
    ASSERT_TRUE(game->gemActive());
    EXPECT_EQ(game->getGem(), HEARTS);
    EXPECT_EQ(flow->gemTrays, std::vector<std::string>{"briefly"});
}

TEST_F(NoMoreMoves, TheCloseButtonLeavesThePlayerOnTheTable)
{
    const auto game = soloGame();
    table->gem = HEARTS;
    // One heart and no coins: the gem is owned, so the text is the plain offer and not the one
    // that sells it.
    setWallet(0, 1);
    const auto command = noMoreMoves(game);
    EXPECT_EQ(flow->last().message, offer("game_no_more_moves_singleplayer"));
    flow->close();
    EXPECT_TRUE(command->bDone);
    // Closing ends the command but, unlike an answer that gives up, leaves the game unfinished.
    EXPECT_FALSE(game->isDone());
}

TEST_F(NoMoreMoves, BothPlayersStuckEndTheMatchAfterTheSlotMachine)
{
    const auto game = twoPlayerGame();
    table->gem = HEARTS;
    // The other player is marked as stuck beforehand, so my forfeit makes it both and the
    // stalemate popup comes next.
    game->gameBlob().stuckState[std::size_t(game->theirPlayerIndex())] = true;
    const auto command = noMoreMoves(game);
    EXPECT_EQ(flow->last().message, offer("game_no_more_moves_body_gem_forfeit"));
    flow->press("forfeit");
    EXPECT_EQ(flow->last().message, text("game_stalemate"));
    flow->press("okay");
    EXPECT_EQ(flow->slotMachineSpins, std::vector<std::int32_t>{1});
    // The view keeps the callback passed to openSlotMachine; until the test calls it, the command
    // waits.
    EXPECT_FALSE(game->isDone()) << "the match ends when the player leaves the slot machine";

    // Leaving records the quit at once, and the uploads then run on, hence the wait for bDone.
    flow->leaveSlotMachine();
    EXPECT_TRUE(game->isMeAQuitter());
    ASSERT_TRUE(runUntil([&] { return command->bDone; }));
    EXPECT_EQ(serverMatch(ann, matchId)["status"], game->getStatus());
}

TEST_F(NoMoreMoves, WithNoGemInATwoPlayerMatchPassesAfterAnEmptyStep)
{
    const auto game = twoPlayerGame();
    const auto head = game->gameBlob().moveHead;
    const auto command = noMoreMoves(game);
    EXPECT_TRUE(game->getMyStuckState()) << "marked before the popup shows";
    EXPECT_EQ(flow->last().message, text("game_no_more_moves_body_no_gem"));
    flow->press("pass");
    // Passing records one step with nothing in it. The cursor has to move along with the head, or
    // this device would later replay its own empty step.
    EXPECT_EQ(game->gameBlob().moveHead, head + 1);
    EXPECT_TRUE(game->onHead()) << "this device steps over the empty step";
    EXPECT_EQ(logged("not built yet: CommandPassTurn"), 1U);
    EXPECT_TRUE(command->bDone);
}

} // namespace quor::solitaire::test
