/*
 * Checks two pieces of the table's display: the block of four gems and the score effect that flies
 * between a card and the coin bar. The gem tests change the game and compare the lit and unlit
 * icons lying on each other. The flight tests put a score animation on the root, advance time and
 * look at the effect copies it leaves there as siblings, which outlive it. Tests that time a
 * flight load the effect first, and changes to shared component records are undone in TearDown.
 */
#include "CardTableScene.h"

#include "common/assets/defs/ComponentDef.h"
#include "common/assets/defs/ConfigDef.h"
#include "common/assets/defs/DefList.h"
#include "common/assets/defs/ExposedDef.h"
#include "common/particles/FastEmitter.h"
#include "common/particles/ParticleInteractivePart.h"
#include "common/particles/VfxDisplay.h"
#include "common/ui/QuorAtlasImage.h"
#include "engine/runtime/Random.h"
#include "solitaire/view/game/hud/NameNGems.h"
#include "solitaire/view/game/hud/ScoreAnimation.h"

#include <gtest/gtest.h>

#include <vector>

namespace quor::solitaire {
namespace {

// Half a unit is wide enough for positions read between frames while a copy is in flight.
constexpr double kNear = 0.5;
constexpr double kCardX = 200;
constexpr double kCardY = 300;

struct HudPieces : testing::CardTableScene {
    void SetUp() override
    {
        Random::seed(3);
        CardTableScene::SetUp();
    }

    /// The effect copies that score animations left on the root, in the order they flew.
    std::vector<std::shared_ptr<common::VfxDisplay>> copies() const
    {
        std::vector<std::shared_ptr<common::VfxDisplay>> found;
        // Copies are added to the root as they fly, so child order is flight order; the cast
        // passes over cards, bars and the animations themselves.
        for (int i = 0; i < root->numChildren(); ++i) {
            if (auto copy = std::dynamic_pointer_cast<common::VfxDisplay>(root->getChildAt(i))) {
                found.push_back(copy);
            }
        }
        return found;
    }

    /// Has the score effect's file arrive first, so that a new animation flies its first copy in
    /// its first frame.
    void preloadScoreEffect()
    {
        auto effect = common::AssetManager::getVFX("scoreanim");
        settle();
        // Only the loading was wanted, so this effect goes before it can be mistaken for a copy.
        effect->dispose();
    }

    // The position given here is the card's end of the flight; the other end is the animation's
    // own vfxDestX and vfxDestY. It is set before the animation joins the root, so the first copy
    // already starts from the right place.
    std::shared_ptr<ScoreAnimation> scoreAt(std::int32_t points)
    {
        auto animation = create<ScoreAnimation>(points);
        animation->setPosition(kCardX, kCardY);
        root->addChild(animation);
        return animation;
    }

    /// Sets a tunable of a component record for the rest of the test.
    void tune(const std::string& component, const std::string& field, const std::string& value)
    {
        auto record = common::AssetManager::config()->components->getAs<common::ComponentDef>(component);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(record);
        auto tunable = record->exposed->getAs<common::ExposedDef>(field);
        ASSERT_TRUE(tunable);
        // The record belongs to the shared configuration and would carry the change into later
        // tests, so the old value is kept before it is overwritten.
        _tuned.emplace_back(tunable, tunable->val);
        tunable->val = value;
    }

    void TearDown() override
    {
        // The old values go back while the scene still stands, before the base clears it.
        for (auto& [tunable, value] : _tuned) {
            tunable->val = value;
        }
        CardTableScene::TearDown();
    }

    std::vector<std::pair<std::shared_ptr<common::ExposedDef>, std::string>> _tuned;
};

TEST_F(HudPieces, TheGemBlockIsTwoByTwoWithRowsTwiceTheSpaceApart)
{
    const auto gems = create<NameNGems>();
    root->addChild(gems);
    settle();
    // Gems fill the block row by row: 1 and 2 on top, 3 and 4 below. Gem 4 therefore lies one
    // gemSpaceX across and two gemSpaceY down, and its lit and unlit icons share that spot.
    const struct {
        std::int32_t gem;
        double x;
        double y;
    } places[]
        = {{1, 0, 0}, {2, gems->gemSpaceX, 0}, {3, 0, 2 * gems->gemSpaceY}, {4, gems->gemSpaceX, 2 * gems->gemSpaceY}};
    for (const auto& place : places) {
        for (const bool lit : {true, false}) {
            const auto icon = gems->gemImage(place.gem, lit);
            ASSERT_TRUE(icon) << place.gem;
            EXPECT_EQ(icon->x(), place.x) << place.gem;
            EXPECT_EQ(icon->y(), place.y) << place.gem;
        }
        EXPECT_GT(gems->getChildIndex(gems->gemImage(place.gem, true).get()),
            gems->getChildIndex(gems->gemImage(place.gem, false).get()))
            << "the lit icon covers the unlit one";
    }
    // The picture names are not spelled alike, gemicon in one and gemicons in the other, so they
    // are compared in full.
    EXPECT_EQ(gems->gemImage(1, false)->id(), "ingame-gemicon_diamond_off");
    EXPECT_EQ(gems->gemImage(4, true)->id(), "ingame-gemicons_spade_on");
    // A number outside 1 to 4 gives no icon instead of failing.
    EXPECT_FALSE(gems->gemImage(5, true));
}

TEST_F(HudPieces, TheLocalPlayersSpentGemShowsUnlitAndTheOthersStayLit)
{
    const auto gems = create<NameNGems>();
    gems->setGameModelAndIsMe(game, true);
    root->addChild(gems);
    for (std::int32_t gem = 1; gem <= NameNGems::GEM_COUNT; ++gem) {
        EXPECT_TRUE(gems->gemImage(gem, true)->visible()) << gem;
    }
    // Spending a gem changes only the game; the icons follow at the next update.
    game->useGem(GameTable::GEM_CLUBS);
    gems->update();
    EXPECT_FALSE(gems->gemImage(GameTable::GEM_CLUBS, true)->visible());
    EXPECT_TRUE(gems->gemImage(GameTable::GEM_CLUBS, false)->visible());
    EXPECT_TRUE(gems->gemImage(GameTable::GEM_HEARTS, true)->visible());

    // The other player's form asks whether they can still use each gem; in a solo game the
    // diamonds never count.
    const auto theirs = create<NameNGems>();
    // No update is called for this block, so setting the game must be enough to bring the icons up
    // to date.
    theirs->setGameModelAndIsMe(game, false);
    for (std::int32_t gem = 1; gem <= NameNGems::GEM_COUNT; ++gem) {
        EXPECT_EQ(theirs->gemImage(gem, true)->visible(), game->canTheyUseGem(gem)) << gem;
    }
    EXPECT_FALSE(theirs->gemImage(GameTable::GEM_DIAMONDS, true)->visible());
}

TEST_F(HudPieces, PointsWonFlyFromTheCardToTheCoinBarAQuarterSecondApart)
{
    preloadScoreEffect();
    const auto animation = scoreAt(2);
    EXPECT_EQ(animation->pointsUsed(), 2);
    frame();
    EXPECT_FALSE(animation->vfxMove->parent()) << "the source effect never shows at the card";
    ASSERT_EQ(copies().size(), 1u);
    const auto first = copies().front();
    EXPECT_NEAR(first->x(), kCardX, kNear);
    EXPECT_NEAR(first->y(), kCardY, kNear);

    // One copy after 0.2 s and two after 0.3 s pin the gap around a quarter second.
    runSeconds(0.2);
    EXPECT_EQ(copies().size(), 1u);
    runSeconds(0.1);
    ASSERT_EQ(copies().size(), 2u) << "the second copy follows 0.25 s later";
    EXPECT_EQ(animation->spawnedCount(), 2);

    // The flight's length comes from the effect's own particle lifetime, so the test follows the
    // asset if that changes.
    const double lifetime = first->vfx()->emitters().front()->pIP()->particleLifetime;
    // The second copy left at about 0.25 s and is now a little over 0.9 of a lifetime old, so the
    // animation must still be there. The 0.15 added below takes it past one full lifetime, when
    // the animation disposes itself.
    runSeconds(0.9 * lifetime);
    EXPECT_NEAR(first->x(), animation->vfxDestX, kNear);
    EXPECT_NEAR(first->y(), animation->vfxDestY, kNear);
    EXPECT_FALSE(animation->isDisposed());
    runSeconds(0.15 * lifetime);
    EXPECT_TRUE(animation->isDisposed()) << "gone one particle life after its last copy";
    EXPECT_EQ(copies().size(), 2u) << "the copies stay with the table";
}

TEST_F(HudPieces, PointsLostFlyFromTheCoinBarToTheCard)
{
    preloadScoreEffect();
    // The sign sets only the direction: -2 flies two copies, as 2 does, but starts them at the
    // bar.
    const auto animation = scoreAt(-2);
    frame();
    ASSERT_EQ(copies().size(), 1u);
    EXPECT_NEAR(copies().front()->x(), animation->vfxDestX, kNear);
    runSeconds(0.3);
    const auto flown = copies();
    ASSERT_EQ(flown.size(), 2u);
    const double lifetime = flown.front()->vfx()->emitters().front()->pIP()->particleLifetime;
    runSeconds(lifetime);
    EXPECT_NEAR(flown.front()->x(), kCardX, kNear);
    EXPECT_NEAR(flown.front()->y(), kCardY, kNear);
}

TEST_F(HudPieces, TheTunedMultiplierSetsTheCopiesAndOneAlwaysFlies)
{
    // The tuning comes before the animations are made, because pointsUsed is read as soon as they
    // exist.
    tune(ScoreAnimation::NAME, "vfxPointsMultiplier", "0.5");
    const auto three = scoreAt(3);
    EXPECT_EQ(three->pointsUsed(), 1) << "3 x 0.5 cut to 1";
    // 1 x 0.5 is cut to 0, yet one copy flies all the same, as the spawned count shows further
    // down.
    const auto one = scoreAt(1);
    EXPECT_EQ(one->pointsUsed(), 0);
    // The smallest 32-bit number is written as a subtraction because 2147483648 does not fit an
    // int. Even halved it is over a billion, so the cap decides the result.
    EXPECT_EQ(create<ScoreAnimation>(-2147483647 - 1)->pointsUsed(), ScoreAnimation::MAX_COPIES)
        << "a wild amount from a record does not flood the table";
    settle();
    // A further copy would come a quarter second after the first, so one second is enough to show
    // there is none.
    runSeconds(1);
    EXPECT_EQ(three->spawnedCount(), 1);
    EXPECT_EQ(one->spawnedCount(), 1) << "the first copy flies before the count is compared";
    EXPECT_EQ(copies().size(), 2u);
}

TEST_F(HudPieces, AnAnimationTakenOffTheTableFliesNoMore)
{
    const auto early = create<ScoreAnimation>(5);
    root->addChild(early);
    // Removal comes before any frame has run, so the start that waits for the first layout must
    // find the animation gone.
    early->removeFromParent();
    settle();
    EXPECT_EQ(early->spawnedCount(), 0) << "taken off before its first layout";

    const auto animation = scoreAt(5);
    settle();
    ASSERT_EQ(animation->spawnedCount(), 1);
    animation->removeFromParent();
    // Copies leave a quarter second apart, so two seconds would have room for eight more if the
    // removal had not stopped them.
    runSeconds(2);
    EXPECT_EQ(animation->spawnedCount(), 1);
    // The copy already in the air stays on the root, although the animation that sent it has left.
    EXPECT_EQ(copies().size(), 1u);

    const auto disposed = scoreAt(5);
    settle();
    disposed->dispose();
    runSeconds(2);
    EXPECT_EQ(disposed->spawnedCount(), 1) << "disposing cancels the pending copies";
}

} // namespace
} // namespace quor::solitaire
