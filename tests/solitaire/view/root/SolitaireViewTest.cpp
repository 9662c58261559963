/*
 * Walks the view root through its screens and popups and checks where it lands, what the history
 * holds and which layer receives what. Screens are reached by the view's own calls or by
 * dispatching a screen's signals, and the tests settle between steps unless they want to catch a
 * slide under way. The history lists the screens that back can return to, oldest first, without
 * the active one. The popup tests share one id counter across both layers and follow the busy
 * overlay from the event that shows it until touches are accepted again.
 */
#include "ViewRootScene.h"

#include "common/ui/QuorImage.h"
#include "solitaire/model/MatchModel.h"
#include "solitaire/model/MatchesModel.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/view/loading/SolitaireEvent.h"
#include "solitaire/view/lowernav/LowerNav.h"
#include "solitaire/view/popup/Popup.h"

// This program makes a GL context, whose driver keeps memory until exit: leak checking would fail.
extern "C" const char* __asan_default_options();
// The address sanitizer's runtime looks this function up by name and reads its options from the
// returned string.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace quor::solitaire::testing {
namespace {

using Navigation = ViewRootScene;

/// Into a 0.4 s slide: the screens are under way.
constexpr double kMidSlideMs = 100;

TEST_F(Navigation, TheLayersLieInTheirOrder)
{
    // A higher child index is drawn later and so lies on top; each check below compares two
    // neighbours.
    const auto index = [this](const auto& child) { return view->getChildIndex(child.get()); };
    EXPECT_LT(index(view->background()), index(view->navigator()));
    EXPECT_LT(index(view->navigator()), index(SolitaireView::getLowerNav()));
    EXPECT_LT(index(SolitaireView::getLowerNav()), index(view->normalLayer()));
    // The busy overlay covers normal popups, while those of high priority stay above it.
    EXPECT_LT(index(view->normalLayer()), index(view->loadingAnim()));
    EXPECT_LT(index(view->loadingAnim()), index(view->highLayer()));
    EXPECT_EQ(view->backgroundId(), "background_home");
    EXPECT_TRUE(SolitaireView::initialized());
}

TEST_F(Navigation, TheStoreFromHomeSlidesInFromTheRightAndBackSlidesHomeInFromTheLeft)
{
    SolitaireView::gotoLogin();
    settle();
    view->genericGoToScreen(SolitaireView::HOME);
    settle();
    EXPECT_EQ(view->history(), History{"login"});

    view->genericGoToScreen(SolitaireView::STORE);
    // Stops inside the slide, since the sign of the screen's x tells the direction only while it
    // is moving: positive means it comes from the right.
    run(kMidSlideMs);
    EXPECT_EQ(view->transition()->stack().size(), 1U) << "the class stack was emptied first";
    EXPECT_GT(view->navigator()->activeScreen()->x(), 0);
    settle();
    EXPECT_EQ(view->history(), (History{"login", "home"}));

    SolitaireView::back();
    run(kMidSlideMs);
    EXPECT_LT(view->navigator()->activeScreen()->x(), 0);
    // Going back takes home off the history and does not add store, so only login is left.
    settle();
    EXPECT_EQ(SolitaireView::getActiveScreenID(), "home");
    EXPECT_EQ(view->history(), History{"login"});
}

TEST_F(Navigation, BackFromTheGameEmptiesTheHistoryAndGoesHomeOnlyWithAMatch)
{
    for (const bool withMatch : {false, true}) {
        SCOPED_TRACE(withMatch);
        // The match list is shared by both passes and starts empty in each, so that only the flag
        // decides the outcome.
        SolitaireModel::matches()->models.clear();
        if (withMatch) {
            SolitaireModel::matches()->models.push_back(std::make_shared<MatchModel>());
        }
        SolitaireView::gotoLogin();
        settle();
        view->genericGoToScreen(SolitaireView::SETTINGS);
        settle();
        view->genericGoToScreen(SolitaireView::GAME);
        settle();
        screen<4>()->onBack.dispatch();
        settle();
        EXPECT_EQ(SolitaireView::getActiveScreenID(), withMatch ? "home" : "newgame");
        // Login and settings had been visited too. The history is emptied first and the move away
        // from the game then writes its own entry, which leaves exactly one.
        EXPECT_EQ(view->history(), History{"game"});
    }
}

TEST_F(Navigation, SkippingSignInLeadsToNewGameAndBackToLogin)
{
    SolitaireView::gotoLogin();
    settle();
    screen<0>()->onSkipLogin.dispatch();
    settle();
    EXPECT_EQ(SolitaireView::getActiveScreenID(), "newgame");
    EXPECT_EQ(view->history(), History{"login"});
    // Back uses up the login entry, so the history is empty once login is active again.
    screen<3>()->onBack.dispatch();
    settle();
    EXPECT_EQ(SolitaireView::getActiveScreenID(), "login");
    EXPECT_TRUE(view->history().empty());
}

TEST_F(Navigation, GoingToAScreenInTheHistoryMovesItsEntry)
{
    SolitaireView::gotoLogin();
    settle();
    for (const char* id : {SolitaireView::HOME, SolitaireView::SETTINGS, SolitaireView::LOGIN}) {
        view->genericGoToScreen(id);
        settle();
    }
    // The path is login, home, settings, login. The last step takes the old login entry out and
    // adds settings, which leaves home and settings.
    EXPECT_EQ(view->history(), (History{"home", "settings"}));
    view->genericGoToScreen(SolitaireView::HOME);
    settle();
    // Home is removed from the front and login, the screen just left, is added at the end, so no
    // id appears twice.
    EXPECT_EQ(view->history(), (History{"settings", "login"}));
    view->genericGoToScreen(SolitaireView::HOME);
    EXPECT_EQ(view->history(), (History{"settings", "login"})) << "the active screen again is ignored";
}

TEST_F(Navigation, TwoGoToRequestsDuringOneSlideBothLandInTurn)
{
    SolitaireView::gotoLogin();
    settle();
    view->genericGoToScreen(SolitaireView::HOME);
    run(kMidSlideMs);
    // Both requests arrive while home is still sliding in. Neither may interrupt the slide, so
    // home stays the active screen for now.
    view->genericGoToScreen(SolitaireView::SETTINGS);
    view->genericGoToScreen(SolitaireView::STORE);
    EXPECT_EQ(SolitaireView::getActiveScreenID(), "home");
    // Three rounds leave time for the slide under way and for the two waiting requests.
    settle();
    settle();
    settle();
    const auto& history = view->history();
    ASSERT_EQ(history.size(), 3U);
    EXPECT_EQ(history[0], "login");
    EXPECT_EQ(history[1], "home");
    // The order of the two waiting requests is left open. What matters is that both took place:
    // one screen is active and the other is the newest history entry.
    EXPECT_TRUE(SolitaireView::getActiveScreenID() == "store" || SolitaireView::getActiveScreenID() == "settings");
    EXPECT_TRUE(history[2] == "store" || history[2] == "settings");
    EXPECT_NE(history[2], SolitaireView::getActiveScreenID());
}

TEST_F(Navigation, ADirectTargetDuringASlideWaitsAndALaterOneReplacesIt)
{
    SolitaireModel::matches()->models.push_back(std::make_shared<MatchModel>());
    SolitaireView::gotoLogin();
    settle();
    view->genericGoToScreen(SolitaireView::HOME);
    settle();
    view->genericGoToScreen(SolitaireView::NEW_GAME);
    run(kMidSlideMs);
    auto* newGame = screen<3>();
    ASSERT_NE(newGame, nullptr);
    // Both signals fire during the slide to the new game screen. There is room for one waiting
    // target, so the second signal decides where the view ends up.
    newGame->onSinglePlayer.dispatch();
    newGame->onGame.dispatch();
    EXPECT_EQ(SolitaireView::getActiveScreenID(), "newgame");
    settle();
    EXPECT_EQ(SolitaireView::getActiveScreenID(), "game");
    // The new game screen is missing from the list although it was left for the game, unlike with
    // genericGoToScreen.
    EXPECT_EQ(view->history(), (History{"login", "home"})) << "direct targets write no history";
}

TEST_F(Navigation, TheLeaderboardStaysShutWhileSignedOut)
{
    SolitaireView::gotoLogin();
    settle();
    // The request must be dropped entirely: neither the screen nor the history may change.
    view->showHideLeaderboard();
    settle();
    EXPECT_EQ(SolitaireView::getActiveScreenID(), "login");
    EXPECT_TRUE(view->history().empty());
}

TEST_F(Navigation, TheOutcomeTableWiresOnlyTheSignalsItNames)
{
    EXPECT_EQ(SolitaireView::route("game", "onBack")->handler, SolitaireView::Handler::Home);
    EXPECT_EQ(SolitaireView::route("home", "onContinueGame")->target, "loading");
    // A pair without an entry gives an empty result, which the view has to treat as nothing to
    // wire.
    EXPECT_FALSE(SolitaireView::route("home", "onBack"));
    SolitaireView::gotoLogin();
    settle();
    view->genericGoToScreen(SolitaireView::HOME);
    settle();
    // The signal exists on the screen but has no listener that navigates, so dispatching it
    // changes nothing.
    screen<1>()->onBack.dispatch();
    settle();
    EXPECT_EQ(SolitaireView::getActiveScreenID(), "home") << "home has no back outcome";
}

using Popups = ViewRootScene;

// Makes a plain popup with one button, no header and no callback. Only the priority varies, as it
// selects the layer.
std::shared_ptr<PopupModel> model(const char* priority = PopupModel::POPUP_PRIORITY_NORMAL)
{
    auto popup = std::make_shared<PopupModel>(std::nullopt, std::string("error_get_data"),
        std::vector<std::string>{"okay"}, std::vector<PopupModel::Callback>{nullptr});
    popup->priority = priority;
    return popup;
}

TEST_F(Popups, TakeRisingIdsGoOnTopOfTheirLayerAndHideByThem)
{
    EXPECT_FALSE(view->isShowingPopup());
    const auto first = SolitaireView::showPopup(model());
    const auto second = SolitaireView::showPopup(model());
    const auto high = SolitaireView::showPopup(model(PopupModel::POPUP_PRIORITY_HIGH));
    // The counter does not care about the layer: with a first id of n, the next normal popup gets
    // n + 1 and the high one n + 2.
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(high, second + 1);
    const auto& normal = *view->normalLayer();
    ASSERT_EQ(normal.numChildren(), 2);
    // The last child is the topmost, so the newer popup must sit at index 1.
    EXPECT_EQ(dynamic_cast<Popup&>(*normal.getChildAt(1)).popupId, static_cast<std::uint32_t>(second));
    EXPECT_EQ(view->highLayer()->numChildren(), 1);
    EXPECT_TRUE(view->isShowingPopup());

    SolitaireView::hidePopup(first);
    // Hiding an id a second time, or one that was never given out, must leave the other popups
    // alone.
    SolitaireView::hidePopup(first);
    SolitaireView::hidePopup(high + 1);
    frame();
    ASSERT_EQ(normal.numChildren(), 1);
    EXPECT_EQ(dynamic_cast<Popup&>(*normal.getChildAt(0)).popupId, static_cast<std::uint32_t>(second));
    SolitaireView::hidePopup(high);
    EXPECT_EQ(view->highLayer()->numChildren(), 0);
    EXPECT_EQ(view->getPopupContainer(PopupModel::POPUP_PRIORITY_HIGH), view->highLayer());
    // Any priority text other than the high one falls back to the normal layer.
    EXPECT_EQ(view->getPopupContainer("anything"), view->normalLayer());
}

TEST_F(Popups, TheQuestPopupHandlerTakesOneRequestOnly)
{
    int taken = 0;
    // The handler stands in for the popup, and the id counter reveals whether one was built: it
    // stays still for the first request and rises by one for the second.
    SolitaireView::setShowAchievementPopupAlternative([&taken](int deck, int piece, std::function<void()>) {
        EXPECT_EQ(deck, 2);
        EXPECT_EQ(piece, 5);
        ++taken;
    });
    const auto before = view->lastPopupId();
    SolitaireView::showAchievementPopup(2, 5);
    EXPECT_EQ(view->lastPopupId(), before) << "no popup while the handler takes it";
    SolitaireView::showAchievementPopup(2, 5);
    // The count is still 1 after two requests, so the handler was let go after its first use.
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(view->lastPopupId(), before + 1);
}

TEST_F(Popups, TheBusyOverlayIsAskedForByBubblingEventsAndBlocksAtOnce)
{
    // Placed inside the normal layer so that its events have to pass the view root on their way to
    // the stage.
    const auto screen = create<display::Sprite>();
    view->normalLayer()->addChild(screen);
    SolitaireEvent event(SolitaireEvent::SHOW_LOADING_ANIM, true);
    bool reachedStage = false;
    // A listener above the view root shows whether the event gets past it.
    stage().addEventListener(
        SolitaireEvent::SHOW_LOADING_ANIM, [&reachedStage](display::Event&) { reachedStage = true; });
    screen->dispatchEvent(event);
    EXPECT_FALSE(reachedStage) << "the view root stops it";
    EXPECT_TRUE(view->loadingAnim()->visible());
    EXPECT_TRUE(stage().touches().ignoreTouches());

    SolitaireEvent::bubble(*screen, SolitaireEvent::HIDE_LOADING_ANIM);
    EXPECT_FALSE(view->loadingAnim()->visible()) << "hidden at once";
    // Hiding has two stages: the overlay disappears immediately, but touches stay blocked until
    // its stop time has passed.
    EXPECT_TRUE(stage().touches().ignoreTouches());
    // Two extra frames are added to the stop time, so the check does not depend on which frame the
    // timer ends in.
    run(LoadingAnimView::STOP_SECONDS * 1000 + 2 * FrameMs);
    EXPECT_FALSE(stage().touches().ignoreTouches());
}

} // namespace
} // namespace quor::solitaire::testing
