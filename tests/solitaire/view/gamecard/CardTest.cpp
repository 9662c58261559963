/*
 * Drives single cards and empty slots on a scene that holds a dealt game. The tests change the
 * game model through place, ask the card to catch up, then let time pass with runSeconds and read
 * the result off the card's nested sprites. Each motion has a layer of its own: imageSprite
 * carries the turn, imageSprite2 the hint's wobble and imageSprite3 the lift, so one can be
 * checked while another is at rest. The model decides which side shows and how deep a card lies,
 * so place has to come before the call that refreshes the card.
 */
#include "CardTableScene.h"

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorVFX.h"
#include "engine/runtime/Random.h"
#include "engine/tween/Juggler.h"
#include "engine/tween/Tween.h"
#include "solitaire/view/game/card/Card.h"
#include "solitaire/view/game/card/CardPlaceholder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace quor::solitaire {
namespace {

constexpr double kNear = 1e-6;
/// A slot's step along the tableau row: 44 wide, so the next slot's left edge is 44 further.
constexpr double kSlotStep = 44;

struct CardView : testing::CardTableScene {
    void SetUp() override
    {
        // Seeding comes before the base SetUp, so that random draws made there repeat from run to
        // run.
        Random::seed(7);
        CardTableScene::SetUp();
    }

    // Tests name cards by pile and position and take the id from the game, so they do not depend
    // on which cards the deal puts there.
    std::string cardAt(const std::string& pileId, std::int32_t position) const
    {
        return game->getCardModelAt(pileId, position).id;
    }

    std::shared_ptr<Card> addCard(const std::string& cardId, double x = 0, double y = 0)
    {
        auto card = create<Card>(cardId, game, "c01_deckback");
        card->setPosition(x, y);
        root->addChild(card);
        return card;
    }

    std::shared_ptr<CardPlaceholder> addSlot(const std::string& pileId, double x, double y)
    {
        auto slot = create<CardPlaceholder>(pileId);
        slot->setPosition(x, y);
        root->addChild(slot);
        return slot;
    }
};

TEST_F(CardView, ShowsTheFaceOrTheBackAsTheGameSaysAtTheCursor)
{
    // The single card of t1 is dealt face up, while position 0 of t2 is the covered bottom card
    // and lies face down.
    const auto faceUp = addCard(cardAt("t1", 0));
    const auto faceDown = addCard(cardAt("t2", 0));
    EXPECT_TRUE(faceUp->showing());
    EXPECT_TRUE(faceUp->cardImage()->visible());
    EXPECT_FALSE(faceUp->backImage()->visible());
    EXPECT_FALSE(faceDown->showing());
    EXPECT_FALSE(faceDown->cardImage()->visible());
    EXPECT_TRUE(faceDown->backImage()->visible());
    EXPECT_EQ(faceUp->width(), Card::CARD_WIDTH);
    EXPECT_EQ(faceUp->height(), Card::CARD_HEIGHT);
    // The back lies above the face, both centred on the card's middle.
    const auto& pictures = *faceDown->imageSprite3();
    EXPECT_LT(pictures.getChildIndex(faceDown->cardImage().get()), pictures.getChildIndex(faceDown->backImage().get()));
    // The turning layer has its origin at mid-card, 42 / 2 = 21, and the picture starts 21 to the
    // left of its own origin. Scaling the layer therefore narrows the card towards its middle
    // instead of towards its left edge.
    EXPECT_EQ(faceDown->imageSprite()->x(), Card::CARD_WIDTH / 2);
    EXPECT_EQ(faceDown->cardImage()->x(), -Card::CARD_WIDTH / 2);
}

TEST_F(CardView, AnAnimatedTurnShrinksTheBackAwayAndGrowsTheFaceBack)
{
    const auto cardId = cardAt("t2", 0);
    const auto card = addCard(cardId);
    // This changes the model only; the card keeps showing its back until toggleVisibility compares
    // it with the game.
    place(cardId, "t2", 0, true);
    card->toggleVisibility(true);
    EXPECT_TRUE(card->cardImage()->visible());
    EXPECT_TRUE(card->backImage()->visible()) << "the back covers the face until it is thin";

    runSeconds(0.1);
    // The repeated call comes 0.1 s into the shrink. At 0.22 s the back must be gone and the card
    // thinner than at 0.1 s; a turn begun afresh would still be showing the back.
    card->showFront(true);
    const double halfway = card->imageSprite()->scaleX();
    EXPECT_LT(halfway, 1);
    runSeconds(0.12);
    EXPECT_FALSE(card->backImage()->visible());
    EXPECT_LT(card->imageSprite()->scaleX(), halfway) << "a second call did not start the turn again";

    runSeconds(0.3);
    EXPECT_NEAR(card->imageSprite()->scaleX(), 1, kNear);
    EXPECT_TRUE(card->cardImage()->visible());
    EXPECT_FALSE(card->backImage()->visible());
}

TEST_F(CardView, ShowingTheBackDuringATurnCompletesItFirst)
{
    const auto cardId = cardAt("t2", 0);
    const auto card = addCard(cardId);
    place(cardId, "t2", 0, true);
    card->toggleVisibility(true);
    runSeconds(0.1);

    // The model goes back to face down while the card is still turning up. The old turn has to be
    // finished on the spot, so full width and the back are expected before another frame has run.
    place(cardId, "t2", 0, false);
    card->toggleVisibility(true);
    EXPECT_NEAR(card->imageSprite()->scaleX(), 1, kNear);
    EXPECT_FALSE(card->cardImage()->visible());
    EXPECT_TRUE(card->backImage()->visible());
    // Half a second outlasts a whole turn, so a growing half left in the juggler would show up
    // here.
    runSeconds(0.5);
    EXPECT_NEAR(card->imageSprite()->scaleX(), 1, kNear) << "no half of the old turn runs on";
    EXPECT_TRUE(card->backImage()->visible());
}

TEST_F(CardView, KnowsItsRankAndTheStackingRules)
{
    // The first two digits of an id are the rank and the last is the suit. On a foundation 023
    // goes on 013, the next rank in the same suit, but 021 does not. On the tableau 123 goes on
    // 134 and 132 but not on 131, as suits 1 and 3 share a colour. Waste and deck piles take no
    // drop, even where the ranks would fit.
    const struct {
        const char* card;
        const char* pile;
        const char* dest;
        bool allowed;
    } cases[] = {
        {"023", "f2", "013", true},
        {"021", "f2", "013", false},
        {"123", "t3", "134", true},
        {"123", "t3", "131", false},
        {"123", "t3", "132", true},
        {"123", "wp0", "134", false},
        {"023", "dp1", "013", false},
    };
    for (const auto& c : cases) {
        const auto card = create<Card>(c.card, game, "c01_deckback");
        EXPECT_EQ(card->canDropOn(c.pile, c.dest), c.allowed) << c.card << " on " << c.dest << " in " << c.pile;
    }
    EXPECT_TRUE(create<Card>("014", game, "c01_deckback")->isAce());
    EXPECT_TRUE(create<Card>("132", game, "c01_deckback")->isKing());
    // Id 101 is a ten: the rank must be read from both digits, not from the leading 1.
    EXPECT_FALSE(create<Card>("101", game, "c01_deckback")->isAce());
    EXPECT_FALSE(create<Card>("101", game, "c01_deckback")->isKing());
}

TEST_F(CardView, HitsASlotByItsCornersEdgesIncludedAndTheLiftDoesNotWidenIt)
{
    const auto t1 = addSlot("t1", 10, 100);
    const auto t2 = addSlot("t2", 10 + kSlotStep, 100);
    // The card spans 11 to 53 and the second slot begins at 54, so a card at rest in one slot
    // misses its neighbour by 1.
    const auto resting = addCard(cardAt("t1", 0), 11, 101);
    EXPECT_TRUE(resting->hitTestCorners(*t1));
    EXPECT_FALSE(resting->hitTestCorners(*t2)) << "the card is 42 wide, the next slot 44 further";

    // The bottom-right corner exactly on the slot's top-left corner.
    const auto onTheEdge = addCard(cardAt("t2", 1), 10 - Card::CARD_WIDTH, 100 - Card::CARD_HEIGHT);
    EXPECT_TRUE(onTheEdge->hitTestCorners(*t1));
    // Half a unit to the left moves the right edge from 10 to 9.5, which is enough to lose the
    // slot.
    onTheEdge->setX(onTheEdge->x() - 0.5);
    EXPECT_FALSE(onTheEdge->hitTestCorners(*t1));

    // Lifted, the picture is half again as large, but the card still measures 42.
    const auto lifted = addCard(cardAt("t3", 2), t2->x() - Card::CARD_WIDTH - 1, 101);
    lifted->setDragging(true);
    runSeconds(0.5);
    EXPECT_NEAR(lifted->imageSprite3()->scaleX(), Card::LIFT_SCALE, kNear);
    EXPECT_EQ(lifted->width(), Card::CARD_WIDTH);
    EXPECT_FALSE(lifted->hitTestCorners(*t2));
    // Cards hit cards too.
    EXPECT_TRUE(lifted->hitTestCorners(*resting));
}

TEST_F(CardView, TakesTouchesOnItsOwnSquareOnly)
{
    const auto card = addCard(cardAt("t1", 0), 100, 200);
    settle();
    int touches = 0;
    // One tap may send several touch events, so the checks ask only for more than none or for
    // exactly none.
    card->addEventListener(display::Event::Touch, [&touches](display::Event&) { ++touches; });
    tap(121, 221);
    EXPECT_GT(touches, 0);
    touches = 0;
    // This is x = 146, 4 past the card's right edge at 142.
    tap(100 + Card::CARD_WIDTH + 4, 221);
    EXPECT_EQ(touches, 0);

    // Lifted, the picture reaches past the square, the touch area does not.
    card->setDragging(true);
    runSeconds(0.5);
    tap(100 + Card::CARD_WIDTH + 4, 221);
    EXPECT_EQ(touches, 0);
    // Half-way through a turn the picture is a sliver, yet the card still answers.
    place(card->cardId(), "t1", 0, false);
    card->toggleVisibility();
    place(card->cardId(), "t1", 0, true);
    card->toggleVisibility();
    runSeconds(0.18);
    // The point is 4 inside the corner, far from the thin picture around x = 121, so only the
    // fixed touch area can answer.
    tap(104, 204);
    EXPECT_GT(touches, 0);
}

TEST_F(CardView, LiftsOnlyAfterAMomentAndLetsDownQuickly)
{
    const auto card = addCard(cardAt("t1", 0));
    card->setDragging(true);
    runSeconds(0.15);
    EXPECT_NEAR(card->imageSprite3()->scaleX(), 1, kNear) << "still in the delay";
    // Letting go must also cancel the lift that is still waiting. The full second that follows is
    // longer than delay and lift together, so a forgotten one would show.
    card->setDragging(false);
    runSeconds(1);
    EXPECT_NEAR(card->imageSprite3()->scaleX(), 1, kNear) << "a drop during the delay leaves it at rest";
    EXPECT_NEAR(card->imageSprite3()->scaleY(), 1, kNear);

    card->setDragging(true);
    runSeconds(0.45);
    EXPECT_NEAR(card->imageSprite3()->scaleY(), Card::LIFT_SCALE, kNear);
    card->setDragging(false);
    EXPECT_FALSE(card->dragging());
    runSeconds(0.12);
    EXPECT_NEAR(card->imageSprite3()->scaleX(), 1, kNear);
    EXPECT_EQ(card->imageSprite()->scaleX(), 1) << "the lift leaves the turn's layer alone";
}

TEST_F(CardView, TheHintWobblesFifteenStepsAndComesToRest)
{
    const auto card = addCard(cardAt("t1", 0));
    const auto& wobble = *card->imageSprite2();
    card->playHintAnimation();
    // The extra 0.01 s carries the clock just past the end of a step, so the sign of the rotation
    // is read after that step has done its work.
    runSeconds(Card::HINT_INTERVAL + 0.01);
    EXPECT_GT(wobble.rotation(), 0) << "the tilt goes one way";
    EXPECT_GT(wobble.scaleX(), 1);
    runSeconds(Card::HINT_INTERVAL);
    EXPECT_LT(wobble.rotation(), 0) << "the first swing the other";

    // Started again half-way, the count begins anew: the wobble runs its full fifteen steps
    // from the new start, well past the end of the first run.
    runSeconds(1);
    card->playHintAnimation();
    EXPECT_EQ(card->hintCount(), 0);
    // Fourteen intervals after the restart the last step is still running; one more interval below
    // completes the fifteenth and brings rotation and scale back to rest.
    runSeconds(14 * Card::HINT_INTERVAL + 0.05);
    EXPECT_GT(std::abs(wobble.rotation()), 0.01) << "the return is still under way";

    runSeconds(Card::HINT_INTERVAL);
    EXPECT_NEAR(wobble.rotation(), 0, kNear);
    EXPECT_NEAR(wobble.scaleX(), 1, kNear);
    EXPECT_NEAR(wobble.scaleY(), 1, kNear);
    EXPECT_EQ(card->hintCount(), Card::HINT_REPEAT_COUNT + 1);
}

TEST_F(CardView, TheStackingKeyPutsMovingCardsOverWastesOverTableauOverFoundationsOverDecks)
{
    const auto inDeck = addCard(cardAt("dp0", 20));
    const auto onTableau = addCard(cardAt("t3", 2));
    const auto inWaste = addCard(cardAt("wp0", 0));
    const auto toFoundation = addCard(cardAt("t7", 6));
    // The card came from t7 but its depth is worked out after this move, so the key must follow
    // the pile the model names now.
    place(toFoundation->cardId(), "f1", 0, true);
    for (const auto& card : {inDeck, onTableau, inWaste, toFoundation}) {
        card->updateDepth();
    }
    // The position in the pile is added to a base for the pile: position 20 of dp0 gives 20, and
    // position 2 of t3 gives 800 + 2.
    EXPECT_EQ(inDeck->depth(), 20);
    EXPECT_EQ(toFoundation->depth(), 200);
    EXPECT_EQ(onTableau->depth(), 802);
    EXPECT_EQ(inWaste->depth(), 1300);

    // Tweening, dragging and following each raise a card. Every flag is cleared before the next is
    // set, so each is seen to work alone.
    inDeck->tweening = true;
    inDeck->updateDepth();
    EXPECT_EQ(inDeck->depth(), 20 + Card::MOVING_DEPTH_LIFT);
    inDeck->tweening = false;
    onTableau->setDragging(true);
    onTableau->updateDepth();
    EXPECT_GT(onTableau->depth(), inWaste->depth());
    onTableau->setDragging(false);
    onTableau->following = true;
    onTableau->updateDepth();
    EXPECT_EQ(onTableau->depth(), 802 + Card::MOVING_DEPTH_LIFT);
}

TEST_F(CardView, TheQuestGlowHasOneEffectAboveAndOneBelow)
{
    const auto card = addCard(cardAt("t1", 0));
    EXPECT_FALSE(card->isEffectRunning());
    card->showVFX();
    // Keeping this pointer lets the test ask whether the effect was disposed after the card has
    // let go of it.
    const auto front = card->frontEffect();
    ASSERT_TRUE(front);
    EXPECT_TRUE(card->isEffectRunning());
    card->showVFX();
    EXPECT_EQ(card->frontEffect(), front) << "a second call adds nothing";
    // The three children are the back effect, the card's own layer and the front effect, from
    // bottom to top; hiding the glow leaves only the middle one.
    EXPECT_EQ(card->numChildren(), 3);
    EXPECT_EQ(card->getChildAt(0), card->backEffect());
    EXPECT_EQ(card->getChildAt(2), front);
    EXPECT_EQ(front->id(), "achievement_card");
    EXPECT_EQ(card->backEffect()->id(), "achievement_card_back");
    EXPECT_EQ(front->x(), Card::CARD_WIDTH / 2);

    card->hideVFX();
    EXPECT_FALSE(card->isEffectRunning());
    EXPECT_TRUE(front->isDisposed());
    EXPECT_EQ(card->numChildren(), 1);
}

TEST_F(CardView, DisposingACardStopsItsOwnTweens)
{
    const auto card = addCard(cardAt("t1", 0));
    card->tweening = true;
    // Tweens are registered under their target, so the card and its wobble layer are asked about
    // separately below. No frame runs in between, which leaves both motions pending when the card
    // is disposed.
    auto move = Juggler::main().tween(card, 1);
    move->animate([&card] { return card->x(); }, [&card](double x) { card->setX(x); }, 100);
    card->playHintAnimation();
    card->showVFX();
    card->dispose();
    EXPECT_FALSE(Juggler::main().containsTweens(*card));
    EXPECT_FALSE(Juggler::main().containsTweens(*card->imageSprite2()));
    EXPECT_FALSE(card->isEffectRunning());
}

TEST_F(CardView, ASlotShowsItsPictureOnceOnTheStage)
{
    // The slot is made without addSlot, because its picture has to be seen missing before it joins
    // the stage.
    const auto slot = create<CardPlaceholder>("f3");
    EXPECT_FALSE(slot->foundation());
    root->addChild(slot);
    settle();
    ASSERT_TRUE(slot->foundation());
    EXPECT_EQ(slot->foundation()->id(), CardPlaceholder::PICTURE_ID);
    EXPECT_EQ(slot->pileId(), "f3");
    EXPECT_EQ(slot->width(), CardPlaceholder::SLOT_WIDTH);
    EXPECT_EQ(slot->height(), CardPlaceholder::SLOT_HEIGHT);
}

} // namespace
} // namespace quor::solitaire
