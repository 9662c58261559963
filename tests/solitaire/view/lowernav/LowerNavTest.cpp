/*
 * Exercises the bar at the bottom of the game: its badge, sliding options menu, swapping pass
 * button, blinking quests button and hiding. The fixture loads the story decks and connects the
 * models before placing a bar, since the badge reads both. Tests act through real taps or direct
 * calls, then run time for slightly longer than the animation concerned before reading positions.
 * The bar's own timing constants set those waits, so changed durations carry over to the tests.
 */
#include "solitaire/view/lowernav/LowerNav.h"
#include "ShippedScene.h"

#include "engine/io/IoTestSupport.h"
#include "solitaire/assets/defs/AchievementDefs.h"
#include "solitaire/model/AchievementsModel.h"
#include "solitaire/model/DeckPuzzleModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/lowernav/ActionMenu.h"

// This program makes a GL context, whose driver keeps memory until exit: leak checking would fail.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace quor::solitaire::test {
namespace {

constexpr double BAR_HEIGHT = 80;
/// The pass button's whole way in: a wait, the slot button shrinking, the pass button growing.
constexpr double PASS_IN_SECONDS = LowerNav::SWAP_DELAY_SECONDS + 2 * LowerNav::SLIDE_SECONDS + 0.1;

/// The bar as the view root places it, at the bottom of a screen of the given height.
struct LowerNavTest : ShippedScene {
    std::shared_ptr<LowerNav> nav;
    int pieces = 0;

    // The definitions are installed before the models are connected, and the wait ends when the
    // decks have loaded. A failed assertion here keeps the test body from running, so the tests
    // can rely on pieces and nav being set.
    void SetUp() override
    {
        ShippedScene::SetUp();
        // The story decks of the content pack.
        auto defs = create<AchievementDefs>();
        SolitaireModel::achievementDefs() = defs;
        SolitaireModel::connectModels();
        ASSERT_TRUE(io::test::runUntil([&defs] { return defs->isComplete(); }));
        ASSERT_FALSE(defs->decks.empty());
        pieces = defs->decks.front()->numAchievements();
        place(StageHeight);
    }

    // The models are logged out before the definitions they were connected with are released.
    void TearDown() override
    {
        SolitaireModel::onLogout();
        SolitaireModel::achievementDefs().reset();
        ShippedScene::TearDown();
    }

    // Disposes the previous bar first, so there is never more than one under the root. The top
    // edge is the screen height less 80: 488 on a 568 screen, 400 on a 480 one.
    void place(double screenHeight)
    {
        if (nav) {
            nav->removeFromParent(true);
        }
        nav = create<LowerNav>();
        nav->setY(screenHeight - BAR_HEIGHT);
        root->addChild(nav);
        settle();
    }

    // Taps in stage coordinates, so it works for parts nested in a moved bar, then runs a frame
    // for the press to take effect.
    void tapCentre(const display::DisplayObject& part)
    {
        const auto bounds = part.getBounds(&stage());
        tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
        frame();
    }
};

TEST_F(LowerNavTest, TheBadgeCountsTheCurrentDecksDonePiecesAndFollowsTheNextPlayer)
{
    ASSERT_GE(pieces, 3);
    // With at least three pieces these indexes are distinct, which the expected "3/" needs. With
    // two pieces, 1 and pieces - 1 would be the same piece.
    for (int piece : {0, 1, pieces - 1}) {
        SolitaireModel::achievements()->setDeckCompletion(0, piece, pieces);
    }
    SolitaireModel::achievements()->doDispatch();
    frame();
    EXPECT_EQ(nav->achievementsBadge->text(), "3/" + std::to_string(pieces));

    // The bar stays while the player's models are replaced. One piece done by the new player must
    // read "1/", not 4 or 3, which shows that the badge no longer follows the old model.
    SolitaireModel::onLogout();
    SolitaireModel::connectModels();
    nav->show();
    SolitaireModel::achievements()->setDeckCompletion(0, 1, pieces);
    SolitaireModel::achievements()->doDispatch();
    frame();
    EXPECT_EQ(nav->achievementsBadge->text(), "1/" + std::to_string(pieces));
}

TEST_F(LowerNavTest, TheOptionsButtonSlidesTheMenuUpAndASecondPressSlidesItAway)
{
    tapCentre(*nav->optionsButton);
    // Holding the menu keeps the object alive after the bar lets go of it, so that its disposal
    // can be asked for at the end.
    const auto menu = nav->optionsMenu();
    ASSERT_TRUE(menu);
    run(LowerNav::SLIDE_SECONDS + 0.1);
    // The extra 0.1 seconds lets the slide finish, so the resting place can be compared exactly:
    // the menu's bottom edge sits MENU_GAP above the popup start.
    EXPECT_DOUBLE_EQ(menu->y(), nav->POPUP_START_Y - menu->getDisplayHeight() - LowerNav::MENU_GAP);
    ASSERT_EQ(menu->entryButtons().size(), 2U) << "store and settings, with no screen entries";
    EXPECT_EQ(nav->getChildIndex(menu->parent().get()), 0) << "the menu's layer is under the bar's own parts";

    tapCentre(*nav->optionsButton);
    EXPECT_EQ(nav->optionsMenu(), menu) << "still open while it slides away";
    tapCentre(*nav->optionsButton);
    run(LowerNav::MENU_CLOSE_SECONDS + 0.1);
    EXPECT_FALSE(nav->optionsMenu()) << "a press during the slide closes, never reopens";
    EXPECT_TRUE(menu->isDisposed());
}

TEST_F(LowerNavTest, ThePassButtonTakesTheSlotAndCallsTheNewestCallback)
{
    // Measured before the swap, because the slot button shrinks on its way out and must later
    // return to exactly these values.
    const auto slotX = nav->leaderboardButton->x();
    const auto slotWidth = nav->leaderboardButton->width();
    EXPECT_FALSE(nav->passButton->visible());
    std::string called;
    nav->showPassButton([&called] { called += "first;"; });
    run(PASS_IN_SECONDS);
    ASSERT_TRUE(nav->passButton->visible());
    EXPECT_FALSE(nav->leaderboardButton->visible());
    EXPECT_DOUBLE_EQ(nav->passButton->x(), slotX);
    EXPECT_DOUBLE_EQ(nav->passButton->width(), slotWidth);

    // The button is already in place, so this request just replaces the callback. The string
    // collects calls, so "first;second;" would reveal that the old one was kept.
    nav->showPassButton([&called] { called += "second;"; });
    frame();
    tapCentre(*nav->passButton);
    EXPECT_EQ(called, "second;");
    shot("lowernav_pass_568", StageHeight);

    nav->hidePassButton();
    // The way back takes two slides, pass button out and slot button in, without the wait that
    // comes before the way in.
    run(2 * LowerNav::SLIDE_SECONDS + 0.1);
    EXPECT_FALSE(nav->passButton->visible());
    EXPECT_TRUE(nav->leaderboardButton->visible());
    EXPECT_DOUBLE_EQ(nav->leaderboardButton->x(), slotX);
    EXPECT_DOUBLE_EQ(nav->leaderboardButton->width(), slotWidth);
    nav->hidePassButton();
    EXPECT_FALSE(nav->hasPassCallback()) << "a hide with no callback held does nothing";
}

// Hiding is asked for while the slot button is still on its way out. The request must not be lost:
// once the running animation ends, it is tried again and the swap is undone.
TEST_F(LowerNavTest, APassRequestDuringThePassAnimationWaitsForItAndHidingMidwayEndsWithTheSlotButton)
{
    nav->showPassButton([] {});
    run(LowerNav::SWAP_DELAY_SECONDS + 0.1);
    nav->hidePassButton();
    // Long enough for the whole way in, the whole way out and two rounds of retrying between them.
    run(PASS_IN_SECONDS + 2 * LowerNav::SLIDE_SECONDS + 2 * LowerNav::RETRY_SECONDS);
    EXPECT_FALSE(nav->hasPassCallback());
    EXPECT_FALSE(nav->passButton->visible());
    EXPECT_TRUE(nav->leaderboardButton->visible());
    // Visibility alone would not do, since the button was being shrunk; its width must have grown
    // back too.
    EXPECT_GT(nav->leaderboardButton->width(), 1);
}

TEST_F(LowerNavTest, BlinkingTheQuestsButtonTogglesItsSelectionEveryHalfSecondAndEndsOff)
{
    int pressed = 0;
    // The count is of changes, not flashes: 4 means on, off, on, off.
    nav->blinkAchievementsButton(4, [&pressed] { ++pressed; });
    std::vector<bool> seen;
    // Looked at halfway between the changes.
    run(LowerNav::BLINK_SECONDS / 2);
    // Samples fall at 0.5, 1.5, 2.5 and so on up to 5.5 blink periods. The changes come at 1, 2, 3
    // and 4, which gives off, on, off, on, off, and one more off to show that the blinking has
    // stopped.
    for (int step = 0; step < 6; ++step) {
        seen.push_back(nav->achievementsButton->isSelected());
        run(LowerNav::BLINK_SECONDS);
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, false, false}));
    // The callback belongs to a press of the button, not to the end of the blinking, and still
    // works afterwards.
    tapCentre(*nav->achievementsButton);
    EXPECT_EQ(pressed, 1);
}

TEST_F(LowerNavTest, HideSlidesTheBarBelowTheScreenAndShowBringsItBack)
{
    const double resting = nav->y();
    nav->hide();
    // The second call must not move the bar again: the expected offset is one
    // THIS_ANIM_OUT_DISTANCE, not two.
    nav->hide();
    run(LowerNav::SLIDE_SECONDS + 0.1);
    EXPECT_DOUBLE_EQ(nav->y(), resting + nav->THIS_ANIM_OUT_DISTANCE);
    EXPECT_FALSE(nav->isShown());
    nav->show();
    run(LowerNav::SLIDE_SECONDS + 0.1);
    EXPECT_DOUBLE_EQ(nav->y(), resting);
}

TEST_F(LowerNavTest, TheBarFitsBothScreenHeights)
{
    for (const double height : {480.0, 568.0}) {
        SCOPED_TRACE(height);
        place(height);
        // Gives the badge a finished piece to count, so it has content in the picture.
        SolitaireModel::achievements()->setDeckCompletion(0, 1, pieces);
        SolitaireModel::achievements()->doDispatch();
        frame();
        for (const auto& button :
            {nav->achievementsButton, nav->gemsButton, nav->leaderboardButton, nav->optionsButton}) {
            const auto bounds = button->getBounds(&stage());
            EXPECT_GE(bounds.x, 0);
            EXPECT_LE(bounds.x + bounds.width, StageWidth);
            EXPECT_LE(bounds.y + bounds.height, height);
        }
        shot("lowernav_" + std::to_string(static_cast<int>(height)), height);
        // The menu grows upwards from the bar, so the 480 screen is the tighter case for its top
        // edge.
        tapCentre(*nav->optionsButton);
        run(LowerNav::SLIDE_SECONDS + 0.1);
        ASSERT_TRUE(nav->optionsMenu());
        EXPECT_GE(nav->optionsMenu()->getBounds(&stage()).y, 0) << "the open menu stays on screen";
        shot("options_menu_" + std::to_string(static_cast<int>(height)), height);
    }
}

} // namespace
} // namespace quor::solitaire::test
