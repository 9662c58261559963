/*
 * Uses each of the four gems on a live table and checks the outcome in the model and on screen.
 * useGem() changes the game model and then lets a second of frames pass so that the table can
 * follow. After that the tests read the icons, the effect layer and the piles, or ask the main
 * Juggler which cards have a running tween, which is how a card that a gem points at is
 * recognised.
 */
#include "solitaire/view/gamecontrols/ControlsScene.h"

#include "common/assets/AssetManager.h"
#include "common/ui/QuorAtlasImage.h"
#include "engine/tween/Juggler.h"
#include "solitaire/model/GameFixture.h"
#include "solitaire/view/game/card/Card.h"

namespace quor::solitaire::testing {
namespace {

// An id is two digits of rank and one of suit, and ~ marks a face-down card. The black queen 122
// fits the red king 131 and lies on the hidden 052, so one layout gives both a move and a reveal.
const rulestest::Layout ONE_MOVE = {{"t1", "131"}, {"t2", "~052 122"}};

struct GemScene : ControlsScene {
    void useGem(std::int32_t gemId)
    {
        game->useGem(gemId);
        runSeconds(kSettleSeconds);
    }

    bool wobbling(const std::string& cardId) const
    {
        return Juggler::main().containsTweens(*table->cardView(cardId)->imageSprite2());
    }

    std::vector<std::string> wobblingCards() const
    {
        std::vector<std::string> found;
        for (const auto& [cardId, card] : table->allCards) {
            if (Juggler::main().containsTweens(*card->imageSprite2())) {
                found.push_back(cardId);
            }
        }
        return found;
    }

    /// The picture the view root shows for a gem: its own when the configuration has it.
    static std::string backgroundFor(const std::string& picture)
    {
        // The expectation follows the pack's contents: a picture it lacks means background_home,
        // not a failed test.
        return common::AssetManager::hasImage(picture) ? picture : "background_home";
    }
};

TEST_F(GemScene, AGemModeShowsItsIconBackgroundAndEffectAndItsEndFadesTheEffectOut)
{
    open(soloGame(ONE_MOVE));
    closePopups();
    useGem(GameTable::GEM_HEARTS);
    EXPECT_EQ(table->currentGem, GameTable::GEM_HEARTS);
    for (const auto& [gemId, icon] : table->gemImages) {
        EXPECT_EQ(icon->visible(), gemId == GameTable::GEM_HEARTS) << gemId;
    }
    EXPECT_EQ(view->backgroundId(), backgroundFor("background_hearts"));
    EXPECT_EQ(table->gemModeEffectLayer->numChildren(), 1);
    shotOfView("gem_mode_hearts");

    game->clearGem(GameTable::GEM_HEARTS);
    table->updateTableUI();
    // Halfway through the fade the mode is already over for the icon and the background, while the
    // effect itself is still on its layer, partly transparent.
    runSeconds(TableControls::GEM_EFFECT_FADE_SECONDS / 2);
    EXPECT_EQ(table->currentGem, TableControls::NO_GEM);
    EXPECT_FALSE(table->gemImages.at(GameTable::GEM_HEARTS)->visible());
    EXPECT_EQ(view->backgroundId(), "background_home");
    EXPECT_GT(table->gemModeEffectLayer->alpha(), 0);
    EXPECT_LT(table->gemModeEffectLayer->alpha(), 1);
    EXPECT_EQ(table->gemModeEffectLayer->numChildren(), 1);

    // With the fade finished the layer is emptied and its alpha is back at 1; left at 0, it would
    // hide the next effect put on it.
    runSeconds(TableControls::GEM_EFFECT_FADE_SECONDS);
    EXPECT_EQ(table->gemModeEffectLayer->numChildren(), 0);
    EXPECT_DOUBLE_EQ(table->gemModeEffectLayer->alpha(), 1);
}

TEST_F(GemScene, HeartsPointsAtTheFirstShowingCardOfTheFirstOfTheDeepestHiddenPiles)
{
    open(soloGame(
        {{"t1", "~031 ~032 033"}, {"t3", "~011 ~012 ~013 074 083 092"}, {"t5", "~021 ~022 ~023 ~024 101 112"}}));
    closePopups();
    useGem(GameTable::GEM_HEARTS);
    EXPECT_EQ(wobblingCards(), std::vector<std::string>{"074"});
}

TEST_F(GemScene, DiamondsPointsAtTheTopOfTheOtherPlayersWasteWhenItHoldsACard)
{
    open(soloGame(ONE_MOVE));
    closePopups();
    // The solo game has nothing in the other player's waste, so the gem plays its effect but has
    // no card to point at.
    ASSERT_EQ(game->getPileLength(game->getTheirWastePileId()), 0);
    useGem(GameTable::GEM_DIAMONDS);
    EXPECT_TRUE(wobblingCards().empty());
    EXPECT_EQ(table->gemModeEffectLayer->numChildren(), 1);

    // open() overwrites the table pointer without disposing of the old table, so that has to be
    // done here first.
    table->dispose();
    open(dealtDuel(games));
    closePopups();
    const auto waste = game->getTheirWastePileId();
    ASSERT_GT(game->getPileLength(waste), 0);
    useGem(GameTable::GEM_DIAMONDS);
    EXPECT_EQ(
        wobblingCards(), std::vector<std::string>{game->getCardModelAt(waste, game->getPileLength(waste) - 1).id});
}

TEST_F(GemScene, ClubsUndoesTheLastCardMoveWithItsReveal)
{
    open(soloGame(ONE_MOVE));
    closePopups();
    // The move leaves 052 on top of t2. The gem must therefore take back two things: the queen's
    // place and the face-up state of the card under it.
    ASSERT_TRUE(table->dropCard(*table->cardView("122"), true));
    runSeconds(kSettleSeconds);
    ASSERT_EQ(pileCards(*game, "t1"), (std::vector<std::string>{"131", "122"}));
    closePopups();

    useGem(GameTable::GEM_CLUBS);
    EXPECT_EQ(pileCards(*game, "t1"), std::vector<std::string>{"131"});
    EXPECT_EQ(pileCards(*game, "t2"), (std::vector<std::string>{"052", "122"}));
    EXPECT_FALSE(game->getCardShowing("052"));
}

TEST_F(GemScene, SpadesTurnsOneCardRecyclingAnEmptyDeckFirst)
{
    struct Case {
        const char* name;
        rulestest::Layout layout;
    };
    const std::vector<Case> cases = {
        {"cards in the deck", {{"dp0", "~011 ~021 ~031"}, {"t1", "131"}, {"t2", "122"}}},
        {"an empty deck and a full waste", {{"wp0", "011 021 031"}, {"t1", "131"}, {"t2", "122"}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        open(soloGame(each.layout));
        closePopups();
        useGem(GameTable::GEM_SPADES);
        // Both cases end with the same counts: three cards less the one turned leave 2 in the deck
        // and 1 in the waste. In the second case dp0 starts empty, so the three waste cards must
        // go back to the deck before one can be turned.
        EXPECT_EQ(game->getPileLength(game->getMyDeckPileId()), 2);
        ASSERT_EQ(game->getPileLength(game->getMyWastePileId()), 1);
        const auto turned = game->getCardModelAt(game->getMyWastePileId(), 0).id;
        EXPECT_TRUE(game->getCardShowing(turned));
        table->dispose();
        runSeconds(kSettleSeconds);
    }
}

} // namespace
} // namespace quor::solitaire::testing
