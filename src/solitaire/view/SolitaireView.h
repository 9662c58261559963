#pragma once

#include "engine/controls/ScreenNavigator.h"
#include "engine/display/Sprite.h"
#include "engine/runtime/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quor {
class SlideStackTransition;
}
namespace quor::common {
class QuorImage;
class QuorLabel;
} // namespace quor::common
namespace quor::display {
class DisplayObjectContainer;
class Event;
class KeyboardEvent;
} // namespace quor::display

namespace quor::solitaire {

class GemTray;
class ICustomOptionsMenu;
class LoadingAnimView;
class LowerNav;
class PopupModel;

/// The root of the 2D interface and its one service point. It holds the screen navigator with
/// every screen id and what each screen's outcome signals lead to, the back history, the
/// background, the lower bar, the two popup layers and the busy overlay; screens never show one
/// another, they fire outcome signals or call the statics here.
///
/// Children, bottom to top: background (two during a cross-fade), navigator, lower bar, normal
/// popup layer, busy overlay, high popup layer; whatever is added later lies above them all.
///
/// Screens are registered by whoever knows their classes (the application) through
/// setScreenRegistration(), which runs once the navigator exists, or registerScreen<S>(id) at any
/// later time. registerScreen<S> wires S's outcome signals from the view root's own outcome table
/// (a signal the class lacks is not wired). Only genericGoToScreen writes the back history; a
/// direct target of the table, back() and gotoLogin() go to the navigator, which holds one
/// pending request while a slide runs.
class SolitaireView : public display::Sprite {
public:
    static constexpr const char* LOGIN = "login";
    static constexpr const char* HOME = "home";
    static constexpr const char* GAME = "game";
    static constexpr const char* LOADING = "loading";
    static constexpr const char* GAME_OVER = "gameover";
    static constexpr const char* ACHIEVEMENTS = "achievements";
    static constexpr const char* ACHIEVEMENT_DECKBACK = "achievementDeckBack";
    static constexpr const char* SETTINGS = "settings";
    static constexpr const char* NEW_GAME = "newgame";
    static constexpr const char* NEW_GAME_INVITE_FRIEND = "newgameinvitefriend";
    static constexpr const char* STORE = "store";
    static constexpr const char* LEADERBOARD = "leaderboard";
    static constexpr const char* SLOTMACHINE = "slotmachine";
    static constexpr const char* GITFS = "gifts";
    static constexpr const char* MAP = "map";

    static constexpr double TRANSITION_SECONDS = 0.4;
    static constexpr double RETRY_SECONDS = 0.01;
    static constexpr double LOWER_NAV_FROM_BOTTOM = 80;
    static constexpr double BACKGROUND_FADE_SECONDS = 1.3;
    static constexpr double GEM_FADE_SECONDS = 0.3;
    static constexpr double GEM_TRAY_SECONDS = 0.75;

    /// Where an outcome signal leads: a screen shown directly, or a handler of the view root.
    enum class Handler { None, Back, GoTo, Home, HomeOrMap, LoginContinue, FirstUse };
    struct Route {
        Handler handler = Handler::None;
        std::string target;
    };
    /// The outcome table: where the signal of that name of the screen of that id leads; nothing
    /// for a pair the table does not hold.
    static std::optional<Route> route(std::string_view screenId, std::string_view signal);

    /// The quest popup's one-shot replacement: (deck index, piece index, on complete).
    using AchievementPopupHandler
        = std::function<void(int deckIndex, int pieceIndex, std::function<void()> onComplete)>;
    using Registration = std::function<void(SolitaireView& view)>;

    SolitaireView();

    /// The view root, or null before the engine has built it.
    static std::shared_ptr<SolitaireView> instance();
    /// True once the view root is on the stage, for the rest of the run.
    static bool initialized();
    /// Runs once the navigator exists, in the root's start on the stage, to register the screens.
    static void setScreenRegistration(Registration registration);
    /// Forgets the view root and every static of it, for a new run of the interface.
    static void reset();

    /// Registers a screen class under an id with the outcome table's wiring for that id.
    template <class S> void registerScreen(const std::string& id, std::function<void(S&)> initializer = {});
    void registerScreen(const std::string& id, ScreenNavigator::ScreenItem item);
    void setScreenInitializer(const std::string& id, ScreenNavigator::Initializer initializer);

    // Navigation.
    void genericGoToScreen(const std::string& id);
    static void back();
    static void newGame();
    static void gotoLogin();
    static void showSettings();
    static void showStore(const std::string& tab);
    static void showHideStore(const std::string& tab);
    static void showHideAchievements();
    void showHideLeaderboard();
    void showHideMap();
    static void showDeckBack(int deckIndex, int animatingPieceIndex = -1);
    static std::string getActiveScreenID();
    static bool isTransitioning();
    Signal<ScreenNavigator&, display::DisplayObject&>& getOnChange();
    static bool mapIsEnabled();
    /// Forwarded to the active screen when it implements ICustomOptionsMenu; else no entries.
    static std::vector<std::string> getCustomOptionsMenu();
    static void onCustomOptionsMenu(std::int32_t index);
    static void setBackgroundImage(int gemIndex = 0);
    static void onActivate();

    // Popups and overlays.
    static std::int32_t showPopup(const std::shared_ptr<PopupModel>& model);
    /// Hides the popup of that id, or the child of a popup layer whose IHasPopupId answers it.
    static void hidePopup(std::int32_t id);
    bool isShowingPopup() const;
    std::shared_ptr<display::DisplayObjectContainer> getPopupContainer(const std::string& priority) const;
    static void showAchievementPopup(int deckIndex, int pieceIndex, std::function<void()> onComplete = {});
    static void setShowAchievementPopupAlternative(AchievementPopupHandler handler);
    std::uint32_t showFirstTimeAchievementPopup(std::function<void()> onComplete);
    static void showLoadingAnim();
    static void hideLoadingAnim();
    void showGems(const std::string& pageTag);
    void hideGems();
    void fadeGemsAway();
    void showGemTrayForAFewSeconds();
    static void showTutorial(const std::string& tutorialId, double focusX = 0, double focusY = 0);
    static void showTutorialCustom(const std::string& tutorialId, std::function<void()> onComplete);
    static void hideLowerNav();
    static std::shared_ptr<LowerNav> getLowerNav();
    static void showPassButton(std::function<void()> callback);
    static void hidePassButton();

    /// Dispatched whenever the gem tray is removed.
    Signal<> onHideGemTray;

    const std::vector<std::string>& history() const { return _history; }
    const std::shared_ptr<ScreenNavigator>& navigator() const { return _navigator; }
    const std::shared_ptr<SlideStackTransition>& transition() const { return _transition; }
    const std::shared_ptr<display::DisplayObjectContainer>& normalLayer() const { return _normalLayer; }
    const std::shared_ptr<display::DisplayObjectContainer>& highLayer() const { return _highLayer; }
    const std::shared_ptr<LoadingAnimView>& loadingAnim() const { return _loadingAnim; }
    const std::string& backgroundId() const { return _backgroundId; }
    const std::shared_ptr<common::QuorImage>& background() const { return _background; }
    std::uint32_t lastPopupId() const { return _popupIds; }
    /// The desktop build's statistics line (space toggles it; X drops the GPU context), or null.
    const std::shared_ptr<common::QuorLabel>& statistics() const { return _statistics; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void addedToStage();
    void buildLayers();
    void connectViewRoot();
    void handleResize();
    void onScreenChange();
    void goTo(const std::string& id);
    void showNow(const std::string& id);
    void runHandler(const Route& route);
    void goBack();
    void goHome();
    void goHomeOrMap();
    void loginContinue();
    void firstUse();
    void fadeInBackground(const std::shared_ptr<common::QuorImage>& next);
    void sizeBackground(common::QuorImage& image) const;
    void hideLoading();
    void onSolitaireEvent(display::Event& event);
    std::uint32_t nextPopupId() { return ++_popupIds; }
    bool hideIn(display::DisplayObjectContainer& layer, std::int32_t id);
    static ICustomOptionsMenu* activeOptionsMenu();
    void onDebugKey(display::KeyboardEvent& event);
    void toggleStatistics();
    void showStatistics();

    template <class S, class... A>
    void wire(std::vector<ScreenNavigator::Outcome>& outcomes, const std::string& id, std::string_view signal,
        Signal<A...> S::*member);

    std::shared_ptr<LowerNav> _lowerNav;
    std::shared_ptr<display::DisplayObjectContainer> _normalLayer;
    std::shared_ptr<display::DisplayObjectContainer> _highLayer;
    std::shared_ptr<ScreenNavigator> _navigator;
    std::shared_ptr<SlideStackTransition> _transition;
    std::shared_ptr<LoadingAnimView> _loadingAnim;
    std::shared_ptr<display::DisplayObject> _gemTray;
    std::shared_ptr<common::QuorImage> _background;
    std::string _backgroundId;
    std::uint32_t _popupIds = 0;
    std::shared_ptr<common::QuorImage> _fadingIn;
    std::vector<std::string> _history;
    std::vector<Connection> _stageConnections;
    std::shared_ptr<common::QuorLabel> _statistics;
    Connection _statisticsFrames;
};

template <class S, class... A>
void SolitaireView::wire(std::vector<ScreenNavigator::Outcome>& outcomes, const std::string& id,
    std::string_view signal, Signal<A...> S::*member)
{
    const auto found = route(id, signal);
    if (!found) {
        return;
    }
    if (found->handler == Handler::None) {
        outcomes.push_back(ScreenNavigator::Outcome::to(member, found->target));
        return;
    }
    outcomes.push_back(ScreenNavigator::Outcome::call(member, bind([this, found = *found] { runHandler(found); })));
}

template <class S> void SolitaireView::registerScreen(const std::string& id, std::function<void(S&)> initializer)
{
    std::vector<ScreenNavigator::Outcome> outcomes;
#define QUOR_VIEW_OUTCOME(name)                                                                                        \
    if constexpr (requires { &S::name; }) {                                                                            \
        wire(outcomes, id, #name, &S::name);                                                                           \
    }
    QUOR_VIEW_OUTCOME(onContinue)
    QUOR_VIEW_OUTCOME(onSkipLogin)
    QUOR_VIEW_OUTCOME(onFUX)
    QUOR_VIEW_OUTCOME(onNewGame)
    QUOR_VIEW_OUTCOME(onContinueGame)
    QUOR_VIEW_OUTCOME(onBack)
    QUOR_VIEW_OUTCOME(onCompleted)
    QUOR_VIEW_OUTCOME(onContinueToNextGame)
    QUOR_VIEW_OUTCOME(onDone)
    QUOR_VIEW_OUTCOME(onPlayAgain)
    QUOR_VIEW_OUTCOME(onNewGameFriend)
    QUOR_VIEW_OUTCOME(onPlayAgainSinglePlayer)
    QUOR_VIEW_OUTCOME(onFacebook)
    QUOR_VIEW_OUTCOME(onRandomYourTurn)
    QUOR_VIEW_OUTCOME(onSinglePlayer)
    QUOR_VIEW_OUTCOME(onGame)
    QUOR_VIEW_OUTCOME(onError)
#undef QUOR_VIEW_OUTCOME
    registerScreen(id, ScreenNavigator::ScreenItem::of<S>(std::move(outcomes), std::move(initializer)));
}

} // namespace quor::solitaire
