/*
 * Moves a ScreenNavigator between three screens and checks when they are made, shown, slid and
 * disposed. showScreen() on an idle navigator adds the new screen at once but transparent, the
 * transition starts after TransitionDelayMs, and the navigator is busy until it ends. Screens
 * count their own construction in a shared global, and outcomes connect their signals to other
 * screens or to handlers. Tests step the clock to stop inside a slide, or call settle() to run it
 * out.
 */
#include "engine/controls/ScreenNavigator.h"
#include "engine/controls/SlideStackTransition.h"

#include "Scene.h"

#include <stdexcept>

using namespace quor;

namespace {

struct Made {
    int login = 0;
    int home = 0;
    int store = 0;
};
// Global because the navigator constructs the screens without arguments, so no counter can be
// passed to them. It outlives a single test, which is why SetUp() resets it.
Made made;

class LoginScreen : public display::Sprite {
public:
    LoginScreen() { ++made.login; }
    Signal<> onContinue;
};

class HomeScreen : public display::Sprite {
public:
    HomeScreen() { ++made.home; }
    Signal<> onBack;
    Signal<int> onPick;
    Signal<> onStore;
    // Stays at -1 unless an initializer has set it.
    int deck = -1;
};

class StoreScreen : public display::Sprite {
public:
    StoreScreen() { ++made.store; }
    Signal<> onBack;
};

using Outcome = ScreenNavigator::Outcome;
using Item = ScreenNavigator::ScreenItem;

struct NavigatorScene : fixtures::Scene {
    std::shared_ptr<ScreenNavigator> navigator;
    std::shared_ptr<SlideStackTransition> slide;
    std::vector<int> picks;
    int changes = 0;

    void SetUp() override
    {
        fixtures::Scene::SetUp();
        if (!engine) {
            return;
        }
        made = {};
        navigator = create<ScreenNavigator>();
        slide = create<SlideStackTransition>();
        // This is 24 frames at the fixture's rate, so tests that run two to six frames after the
        // delay stop well inside the slide.
        slide->setDuration(0.4);
        navigator->setTransition(slide);
        // An outcome refers to its target by id, so "home" can be named here before it has been
        // added.
        navigator->addScreen("login", Item::of<LoginScreen>({Outcome::to(&LoginScreen::onContinue, "home")}));
        // Outcome::to switches screens, while Outcome::call runs its handler and leaves the screen
        // showing. The handler here records a 1 whatever value onPick carries.
        navigator->addScreen("home",
            Item::of<HomeScreen>({Outcome::to(&HomeScreen::onBack, "login"), Outcome::to(&HomeScreen::onStore, "store"),
                Outcome::call(&HomeScreen::onPick, [this] { picks.push_back(1); })}));
        navigator->addScreen("store", Item::of<StoreScreen>({Outcome::to(&StoreScreen::onBack, "home")}));
        navigator->onChange.add([this](ScreenNavigator&, display::DisplayObject&) { ++changes; });
        stage().addChild(navigator);
        frame();
    }

    // Gives null when the active screen is of another class, so it also serves to check which
    // screen is showing.
    template <class S> std::shared_ptr<S> active() { return std::dynamic_pointer_cast<S>(navigator->activeScreen()); }

    void settle()
    {
        // The limit of 200 frames turns a navigator that never comes to rest into a failed
        // expectation instead of an endless loop.
        for (int i = 0; i < 200 && navigator->isBusy(); ++i) {
            frame();
        }
    }
};

} // namespace

TEST_F(NavigatorScene, ANewScreenWaitsFiveMillisecondsTransparentBeforeItsTransition)
{
    auto login = navigator->showScreen("login");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(login->parent(), navigator);
    EXPECT_DOUBLE_EQ(login->alpha(), 0);
    EXPECT_FALSE(navigator->touchable());
    EXPECT_TRUE(navigator->isBusy());
    EXPECT_FALSE(navigator->isTransitioning());
    // Stops one millisecond short of the delay, so the next single millisecond shows the exact
    // moment of the change.
    frame(ScreenNavigator::TransitionDelayMs - 1);
    EXPECT_DOUBLE_EQ(login->alpha(), 0);
    frame(1);
    EXPECT_DOUBLE_EQ(login->alpha(), 1);
    EXPECT_TRUE(navigator->touchable());
    EXPECT_FALSE(navigator->isBusy()) << "the first screen does not slide";
    EXPECT_EQ(navigator->showScreen("login"), nullptr);
    EXPECT_EQ(made.login, 1) << "showing the active screen again does nothing";
    EXPECT_THROW(navigator->showScreen("nowhere"), std::invalid_argument);
}

TEST_F(NavigatorScene, OutcomesLeadToScreensAndHandlersAndTheOldScreenGoesAfterTheSlide)
{
    navigator->showScreen("login");
    settle();
    // Holding a shared pointer keeps the object readable after the navigator has disposed it.
    auto login = active<LoginScreen>();
    login->onContinue.dispatch();
    auto home = active<HomeScreen>();
    ASSERT_NE(home, nullptr);
    frame(ScreenNavigator::TransitionDelayMs);
    EXPECT_TRUE(navigator->isTransitioning());
    // Six frames are 100 ms of the 400 ms slide, so both screens are still children.
    frames(6);
    EXPECT_FALSE(login->isDisposed()) << "still sliding out";
    EXPECT_EQ(navigator->numChildren(), 2);
    settle();
    EXPECT_TRUE(login->isDisposed());
    EXPECT_EQ(navigator->numChildren(), 1);
    EXPECT_DOUBLE_EQ(home->x(), 0);

    home->onPick.dispatch(7);
    EXPECT_EQ(picks.size(), 1u);
    // If the old connection were still there, this would build a second HomeScreen.
    login->onContinue.dispatch();
    EXPECT_EQ(made.home, 1) << "a screen that left is no longer connected";
    home->onBack.dispatch();
    settle();
    EXPECT_EQ(made.login, 2) << "every showing makes a new instance";
    home->onPick.dispatch(7);
    EXPECT_EQ(picks.size(), 1u);
}

TEST_F(NavigatorScene, OneRequestWaitsWhileATransitionRunsAndALaterOneReplacesIt)
{
    navigator->showScreen("login");
    settle();
    navigator->showScreen("home");
    frame(ScreenNavigator::TransitionDelayMs);
    ASSERT_TRUE(navigator->isTransitioning());
    // The null result means nothing was shown: the request is only remembered, and the next one
    // overwrites it. A waiting screen is not constructed until its turn comes, so made.store stays
    // 0.
    EXPECT_EQ(navigator->showScreen("store"), nullptr);
    navigator->showScreen("login");
    EXPECT_EQ(navigator->pendingScreenId(), "login");
    EXPECT_EQ(navigator->activeScreenId(), "home");
    settle();
    EXPECT_EQ(navigator->activeScreenId(), "login");
    EXPECT_EQ(made.store, 0);
    EXPECT_EQ(made.login, 2);
    EXPECT_FALSE(navigator->pendingScreenId().has_value());
    EXPECT_EQ(navigator->numChildren(), 1);
}

TEST_F(NavigatorScene, TheStackSlidesNewClassesInFromTheRightAndOldOnesBackFromTheLeft)
{
    navigator->showScreen("login");
    settle();
    const double width = Scene::StageWidth;
    struct Step {
        const char* id;
        bool fromRight;
    };
    // The stack holds the screens beneath the current one. Going to home and store makes it login,
    // then login and home; returning to home and to login finds each of them there and cuts it
    // back to login and then to nothing. The last step pushes login again, hence the final size of
    // 1.
    const Step steps[] = {{"home", true}, {"store", true}, {"home", false}, {"login", false}, {"home", true}};
    for (const auto& step : steps) {
        auto previous = navigator->activeScreen();
        auto next = navigator->showScreen(step.id);
        frame(ScreenNavigator::TransitionDelayMs);
        frames(3);
        // The two screens move as a pair one stage width apart. With the new one at 200 coming
        // from the right, the old one is at 200 - 320 = -120; coming from the left, a new one at
        // -120 has the old one at 200.
        const double x = next->x();
        if (step.fromRight) {
            EXPECT_GT(x, 0) << step.id;
            EXPECT_LT(x, width) << step.id;
            EXPECT_DOUBLE_EQ(previous->x(), x - width) << step.id;
        } else {
            EXPECT_LT(x, 0) << step.id;
            EXPECT_GT(x, -width) << step.id;
            EXPECT_DOUBLE_EQ(previous->x(), x + width) << step.id;
        }
        settle();
        EXPECT_DOUBLE_EQ(next->x(), 0);
    }
    EXPECT_EQ(slide->stack().size(), 1u);
    // login lay beneath home and would have slid back from the left; with the stack empty it
    // counts as new.
    slide->clearStack();
    auto login = navigator->showScreen("login");
    frame(ScreenNavigator::TransitionDelayMs);
    frames(3);
    EXPECT_GT(login->x(), 0) << "after clearing the stack every screen is pushed";
}

TEST_F(NavigatorScene, InitializersAreGivenToEachNewInstance)
{
    navigator->setInitializer(
        "home", [](display::DisplayObject& screen) { dynamic_cast<HomeScreen&>(screen).deck = 3; });
    navigator->showScreen("home");
    settle();
    navigator->setInitializer(
        "home", [](display::DisplayObject& screen) { dynamic_cast<HomeScreen&>(screen).deck = 5; });
    EXPECT_EQ(active<HomeScreen>()->deck, 3) << "the screen shown keeps what it was given";
    navigator->showScreen("login");
    settle();
    // The value is checked without running a frame, so the initializer must have run by the time
    // showScreen() returns.
    navigator->showScreen("home");
    EXPECT_EQ(active<HomeScreen>()->deck, 5);
    EXPECT_THROW(navigator->setInitializer("nowhere", {}), std::invalid_argument);
}

TEST_F(NavigatorScene, DisposingTheNavigatorMidTransitionTakesBothScreens)
{
    navigator->showScreen("login");
    settle();
    auto login = navigator->activeScreen();
    auto home = navigator->showScreen("home");
    frame(ScreenNavigator::TransitionDelayMs);
    frames(2);
    navigator->dispose();
    // Thirty frames outlast the whole slide, so a tween left running would act on the disposed
    // screens in this time.
    frames(30);
    EXPECT_TRUE(login->isDisposed());
    EXPECT_TRUE(home->isDisposed());
}
