/*
 * Runs the interface's root: it starts the navigator and layers, moves between screens and swaps
 * the background. The root records itself in onCreate() and builds its children when it reaches
 * the stage, then shows the login screen once the model is ready. A screen's outcome signal is
 * looked up in the table below and either shows a screen directly or passes through runHandler().
 * Moves through genericGoToScreen() record the screen being left, and goBack() consumes those
 * records. The static entry points find the root through a weak pointer and mostly do nothing when
 * it is gone.
 */
#include "solitaire/view/SolitaireView.h"

#include "common/assets/AssetManager.h"
#include "common/ui/QuorImage.h"
#include "core/logging/Log.h"
#include "core/utils/AppUtil.h"
#include "core/utils/DelayedCall.h"
#include "engine/controls/SlideStackTransition.h"
#include "engine/display/Engine2D.h"
#include "engine/display/KeyboardEvent.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Random.h"
#include "engine/tween/DisplayTweens.h"
#include "engine/tween/Juggler.h"
#include "engine/tween/Tween.h"
#include "solitaire/assets/macros/Constants.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/commands/service/RefreshMatchesCommand.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/GameModels.h"
#include "solitaire/model/MatchesModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"
#include "solitaire/view/ICustomOptionsMenu.h"
#include "solitaire/view/bank/BankView.h"
#include "solitaire/view/lifegems/AutoSpendPopup.h"
#include "solitaire/view/loading/LoadingAnimView.h"
#include "solitaire/view/loading/SolitaireEvent.h"
#include "solitaire/view/lowernav/LowerNav.h"
#include "solitaire/view/notification/XLocalNotification.h"
#include "solitaire/view/popup/Popup.h"

#include <array>

namespace quor::solitaire {

namespace {
constexpr const char* BACKGROUND_HOME = "background_home";
// The index is the gem index given to setBackgroundImage(); entry 0 doubles as the fallback for an
// index out of range.
constexpr std::array<const char*, 5> GEM_BACKGROUNDS{
    BACKGROUND_HOME, "background_diamonds", "background_clubs", "background_hearts", "background_spades"};

struct Statics {
    // Weak, so this record does not keep the root alive; whoever holds the root decides its
    // lifetime.
    std::weak_ptr<SolitaireView> instance;
    bool initialized = false;
    SolitaireView::Registration registration;
};

Statics& statics()
{
    static Statics held;
    return held;
}

struct OutcomeRow {
    std::string_view screen;
    std::string_view signal;
    SolitaireView::Handler handler;
    std::string_view target;
};

using H = SolitaireView::Handler;
// A row with H::None shows its target directly and leaves the history alone, H::GoTo records the
// screen being left, and the other handlers choose their own destination, so their target is
// empty. The array size must follow the rows: too many fail to compile, too few leave blank rows
// at the end.
constexpr std::array<OutcomeRow, 33> OUTCOMES{{
    {SolitaireView::LOGIN, "onContinue", H::LoginContinue, ""},
    {SolitaireView::LOGIN, "onSkipLogin", H::GoTo, SolitaireView::NEW_GAME},
    {SolitaireView::LOGIN, "onFUX", H::FirstUse, ""},
    {SolitaireView::HOME, "onNewGame", H::GoTo, SolitaireView::NEW_GAME},
    {SolitaireView::HOME, "onContinueGame", H::None, SolitaireView::LOADING},
    {SolitaireView::GAME, "onBack", H::Home, ""},
    {SolitaireView::GAME, "onCompleted", H::None, SolitaireView::GAME_OVER},
    {SolitaireView::GAME, "onContinueToNextGame", H::None, SolitaireView::LOADING},
    {SolitaireView::GAME, "onNewGame", H::None, SolitaireView::NEW_GAME},
    {SolitaireView::LOADING, "onDone", H::None, SolitaireView::GAME},
    {SolitaireView::GAME_OVER, "onBack", H::HomeOrMap, ""},
    // A new two-player match may be someone else's, whose cards the device has not fetched yet.
    {SolitaireView::GAME_OVER, "onPlayAgain", H::None, SolitaireView::LOADING},
    {SolitaireView::GAME_OVER, "onNewGameFriend", H::None, SolitaireView::NEW_GAME},
    {SolitaireView::GAME_OVER, "onPlayAgainSinglePlayer", H::None, SolitaireView::GAME},
    {SolitaireView::ACHIEVEMENTS, "onBack", H::Back, ""},
    {SolitaireView::ACHIEVEMENT_DECKBACK, "onBack", H::Back, ""},
    {SolitaireView::SETTINGS, "onBack", H::Back, ""},
    {SolitaireView::NEW_GAME, "onBack", H::Back, ""},
    {SolitaireView::NEW_GAME, "onFacebook", H::None, SolitaireView::NEW_GAME_INVITE_FRIEND},
    {SolitaireView::NEW_GAME, "onRandomYourTurn", H::None, SolitaireView::LOADING},
    {SolitaireView::NEW_GAME, "onSinglePlayer", H::None, SolitaireView::LOADING},
    {SolitaireView::NEW_GAME, "onGame", H::None, SolitaireView::GAME},
    {SolitaireView::NEW_GAME_INVITE_FRIEND, "onBack", H::Back, ""},
    {SolitaireView::NEW_GAME_INVITE_FRIEND, "onContinue", H::None, SolitaireView::GAME},
    {SolitaireView::NEW_GAME_INVITE_FRIEND, "onError", H::Home, ""},
    {SolitaireView::STORE, "onBack", H::Back, ""},
    {SolitaireView::LEADERBOARD, "onBack", H::Back, ""},
    {SolitaireView::LEADERBOARD, "onNewGame", H::None, SolitaireView::GAME},
    {SolitaireView::SLOTMACHINE, "onBack", H::Back, ""},
    {SolitaireView::GITFS, "onBack", H::Back, ""},
    {SolitaireView::MAP, "onBack", H::Back, ""},
    {SolitaireView::MAP, "onGame", H::None, SolitaireView::GAME},
    {SolitaireView::MAP, "onContinueGame", H::None, SolitaireView::LOADING},
}};

bool hasMatches()
{
    const auto& matches = SolitaireModel::matches();
    return matches && !matches->models.empty();
}
} // namespace

std::optional<SolitaireView::Route> SolitaireView::route(std::string_view screenId, std::string_view signal)
{
    // The first matching row wins, so a pair should appear once. For example, "game" with "onBack"
    // gives Handler::Home and an empty target, while "game" with "onDone" matches no row.
    for (const auto& row : OUTCOMES) {
        if (row.screen == screenId && row.signal == signal) {
            return Route{row.handler, std::string(row.target)};
        }
    }
    return std::nullopt;
}

SolitaireView::SolitaireView() = default;

std::shared_ptr<SolitaireView> SolitaireView::instance()
{
    return statics().instance.lock();
}

bool SolitaireView::initialized()
{
    return statics().initialized;
}

void SolitaireView::setScreenRegistration(Registration registration)
{
    statics().registration = std::move(registration);
}

void SolitaireView::reset()
{
    // The screen registration is not cleared, so the next root to reach the stage runs it again.
    statics().instance.reset();
    statics().initialized = false;
    setShowAchievementPopupAlternative({});
    LoadingAnimView::reset();
}

void SolitaireView::onCreate()
{
    Sprite::onCreate();
    // Must be set before the root reaches the stage, because setBackgroundImage() in
    // addedToStage() finds the root through instance().
    statics().instance = self<SolitaireView>();
    setScale(core::AppUtil::scale());
    // The inverse of the root's own scale: at a scale of 2 the layout scale is 0.5, so the two
    // multiply to 1. handleResize() must keep the pair together.
    Control::setLayoutScale(1 / core::AppUtil::scale());
    addEventListener(display::Event::AddedToStage, *this, bind([this](display::Event&) { addedToStage(); }));
}

void SolitaireView::onDispose()
{
    // These listeners sit on the stage, which can outlive this root, and their callbacks use this.
    for (auto& connection : _stageConnections) {
        connection.disconnect();
    }
    _statisticsFrames.disconnect();
    // The busy overlay outlives the root that shows it: it is never disposed.
    if (_loadingAnim) {
        // Must come before Sprite::onDispose(), so that the overlay is no longer a child when the
        // base class disposes of the root.
        removeChild(_loadingAnim);
    }
    Sprite::onDispose();
}

void SolitaireView::addedToStage()
{
    // Both conditions are needed: the flag is shared by all roots, so a second root finds it set
    // but still has no navigator and must build its own.
    if (statics().initialized && _navigator) {
        return;
    }
    statics().initialized = true;
    removeEventListeners(display::Event::AddedToStage);
    if (const auto stage = this->stage()) {
        _stageConnections.push_back(
            stage->addEventListener(display::Event::Resize, *this, bind([this](display::Event&) { handleResize(); })));
        _stageConnections.push_back(stage->on<display::KeyboardEvent>(
            display::Event::KeyDown, bind([this](display::KeyboardEvent& event) { onDebugKey(event); })));
    }
    // Comes first so the picture lies at the bottom; the navigator and the layers are added above
    // it.
    setBackgroundImage(0);
    _navigator = create<ScreenNavigator>();
    _navigator->onChange.add(*this, bind([this](ScreenNavigator&, display::DisplayObject&) { onScreenChange(); }));
    addChild(_navigator);
    // Runs only now because registerScreen() drops a screen while there is no navigator.
    if (statics().registration) {
        statics().registration(*this);
    }
    _transition = create<SlideStackTransition>();
    _transition->setDuration(TRANSITION_SECONDS);
    _transition->setEase(Ease::CubicOut);
    _navigator->setTransition(_transition);
    buildLayers();
    for (const auto* type : {SolitaireEvent::SHOW_LOADING_ANIM, SolitaireEvent::HIDE_LOADING_ANIM}) {
        addEventListener(type, *this, bind([this](display::Event& event) { onSolitaireEvent(event); }));
    }
    connectViewRoot();
    // The login screen waits for the model. If the registration supplied no login screen, nothing
    // is shown here.
    SolitaireModel::init(bind([this] {
        if (_navigator->hasScreen(LOGIN)) {
            showNow(LOGIN);
        }
    }));
}

void SolitaireView::connectViewRoot()
{
    // Banners, counters and the automatic-spend popup lie above every layer of the root.
    const std::weak_ptr<display::DisplayObjectContainer> root = self<SolitaireView>();
    XLocalNotification::setViewRoot(root);
    BankView::setViewRoot(root);
    AutoSpendPopup::setViewRoot(root);
    Popup::setShowTutorial([](const std::string& id, double x, double y) { showTutorial(id, x, y); });
}

void SolitaireView::buildLayers()
{
    // The order of the addChild() calls is the stacking order, so moving one changes what covers
    // what. The bar's position is counted from the bottom: a full height of 800 puts it at 720.
    _lowerNav = create<LowerNav>();
    _lowerNav->setY(core::AppUtil::fullSizeHeight() - LOWER_NAV_FROM_BOTTOM);
    addChild(_lowerNav);
    _normalLayer = create<display::Sprite>();
    addChild(_normalLayer);
    // Obtained from a shared getter instead of create(), which is why onDispose() treats it
    // differently from the other layers.
    _loadingAnim = LoadingAnimView::getLoadingAnimView(std::string("loading"));
    _loadingAnim->setVisible(false);
    addChild(_loadingAnim);
    _highLayer = create<display::Sprite>();
    addChild(_highLayer);
}

void SolitaireView::handleResize()
{
    setScale(core::AppUtil::scale());
    Control::setLayoutScale(1 / core::AppUtil::scale());
    if (_background) {
        sizeBackground(*_background);
    }
}

void SolitaireView::registerScreen(const std::string& id, ScreenNavigator::ScreenItem item)
{
    if (!_navigator) {
        core::Log::warn("SolitaireView: a screen registered before the view root is on the stage", id);
        return;
    }
    _navigator->addScreen(id, std::move(item));
}

void SolitaireView::setScreenInitializer(const std::string& id, ScreenNavigator::Initializer initializer)
{
    // An unknown id is ignored without a log entry, so register the screen before setting its
    // initializer.
    if (_navigator && _navigator->hasScreen(id)) {
        _navigator->setInitializer(id, std::move(initializer));
    }
}

void SolitaireView::onScreenChange()
{
    // The change listener is attached before buildLayers() runs, so the bar may not exist yet.
    if (_lowerNav) {
        _lowerNav->hideOptions();
        _lowerNav->show();
    }
}

void SolitaireView::showNow(const std::string& id)
{
    if (!_navigator) {
        return;
    }
    // Leaves the history untouched; moves that the player should be able to undo go through
    // genericGoToScreen().
    _navigator->showScreen(id);
}

void SolitaireView::genericGoToScreen(const std::string& id)
{
    // Asking for the active screen does nothing, which keeps a screen from being recorded as its
    // own predecessor.
    if (!_navigator || id == _navigator->activeScreenId()) {
        return;
    }
    if (_navigator->isBusy()) {
        // Each request waits on its own, so two made during one slide both land in turn.
        core::DelayedCall::call(RETRY_SECONDS, bind([this, id] { genericGoToScreen(id); }));
        return;
    }
    // The size is read before this move is recorded, so the test concerns the history as the
    // previous moves left it.
    if (_history.size() == 1) {
        _transition->clearStack();
    }
    // Keeps an id from appearing twice. With [home, newgame] recorded and settings active, going
    // to home drops the old home and records settings, giving [newgame, settings]; going back then
    // shows settings.
    if (const auto found = std::find(_history.begin(), _history.end(), id); found != _history.end()) {
        _history.erase(found);
    }
    _history.push_back(_navigator->activeScreenId());
    showNow(id);
}

void SolitaireView::goTo(const std::string& id)
{
    genericGoToScreen(id);
}

void SolitaireView::runHandler(const Route& route)
{
    switch (route.handler) {
    // wire() hands such routes straight to the navigator, so this case serves a route that is
    // passed here directly.
    case Handler::None:
        showNow(route.target);
        return;
    case Handler::GoTo:
        goTo(route.target);
        return;
    case Handler::Back:
        goBack();
        return;
    case Handler::Home:
        goHome();
        return;
    case Handler::HomeOrMap:
        goHomeOrMap();
        return;
    case Handler::LoginContinue:
        loginContinue();
        return;
    case Handler::FirstUse:
        firstUse();
        return;
    }
}

void SolitaireView::goBack()
{
    if (_history.empty()) {
        goHome();
        return;
    }
    const auto last = _history.back();
    // Removed before the screen is shown, and showNow() does not record the screen being left, so
    // repeated calls walk steadily backwards. From [login, newgame] the first call shows newgame
    // and the second shows login.
    _history.pop_back();
    // An empty id names no screen to return to.
    if (last.empty()) {
        goHome();
        return;
    }
    showNow(last);
}

void SolitaireView::goHome()
{
    // Cleared before the move, and goTo() then records the screen being left: going home from game
    // leaves [game]. If the destination is already active, the history stays empty.
    _history.clear();
    goTo(hasMatches() ? HOME : NEW_GAME);
}

void SolitaireView::goHomeOrMap()
{
    _history.clear();
    // A player without matches goes to the new-game screen even when the map is enabled.
    if (!hasMatches()) {
        goTo(NEW_GAME);
        return;
    }
    goTo(mapIsEnabled() && Constants::MAP_ISFIRSTSCREEN() > 0 ? MAP : HOME);
}

void SolitaireView::loginContinue()
{
    // The map is tested before the matches, so here a player without matches can land on the map,
    // unlike in goHomeOrMap().
    if (mapIsEnabled() && Constants::MAP_ISFIRSTSCREEN() > 0) {
        goTo(MAP);
        return;
    }
    goTo(hasMatches() ? HOME : NEW_GAME);
}

void SolitaireView::firstUse()
{
    const auto& games = SolitaireModel::gameModels();
    if (!games) {
        return;
    }
    const auto game = games->getSinglePlayerGame(true);
    // Both slots share the same game object, so the isFUX mark below is seen through either. They
    // are set before the move to the game screen.
    SolitaireModel::singlePlayerGame() = game;
    SolitaireModel::currentGameModel() = game;
    if (game) {
        game->isFUX = true;
    }
    goTo(GAME);
    // The opening cutscene comes with the cutscene class; until then the game opens without it.
    core::Log::debug("SolitaireView: no opening cutscene yet");
}

void SolitaireView::back()
{
    if (const auto view = instance()) {
        view->goBack();
    }
}

void SolitaireView::newGame()
{
    if (const auto view = instance()) {
        view->goTo(NEW_GAME);
    }
}

void SolitaireView::gotoLogin()
{
    if (const auto view = instance()) {
        // Clearing the history and bypassing goTo() leaves no recorded screen to go back to from
        // the login.
        view->_history.clear();
        view->showNow(LOGIN);
    }
}

void SolitaireView::showSettings()
{
    if (const auto view = instance()) {
        view->goTo(SETTINGS);
    }
}

void SolitaireView::showStore(const std::string& tab)
{
    const auto view = instance();
    if (!view) {
        return;
    }
    // This tab is a redirect to the new-game screen and never opens the store.
    if (tab == "freegame") {
        view->goTo(NEW_GAME);
        return;
    }
    if (getActiveScreenID() != STORE) {
        // The store opens on the tab last asked for; it comes with the store screen.
        core::Log::debug("SolitaireView: store tab", tab);
        view->goTo(STORE);
    }
}

void SolitaireView::showHideStore(const std::string& tab)
{
    if (getActiveScreenID() != STORE) {
        showStore(tab);
        return;
    }
    // Closing follows the history, so it returns to the screen recorded last, or goes home when
    // nothing is recorded.
    back();
}

void SolitaireView::showHideAchievements()
{
    if (getActiveScreenID() == ACHIEVEMENTS) {
        back();
        return;
    }
    if (const auto view = instance()) {
        view->goTo(ACHIEVEMENTS);
    }
}

void SolitaireView::showHideLeaderboard()
{
    if (getActiveScreenID() == LEADERBOARD) {
        back();
        return;
    }
    // The login is checked only for opening; closing above works for a logged-out player too.
    // Without a login the request is dropped silently.
    if (SolitaireService::authentication().isLoggedIn()) {
        goTo(LEADERBOARD);
    }
}

void SolitaireView::showHideMap()
{
    if (getActiveScreenID() == MAP) {
        back();
        return;
    }
    goTo(MAP);
}

void SolitaireView::showDeckBack(int deckIndex, int animatingPieceIndex)
{
    const auto view = instance();
    if (!view) {
        return;
    }
    // The deck screen reads these when it is built; it comes with the deck puzzle screen.
    core::Log::debug("SolitaireView: deck screen for", deckIndex, animatingPieceIndex);
    view->goTo(ACHIEVEMENT_DECKBACK);
}

std::string SolitaireView::getActiveScreenID()
{
    const auto view = instance();
    // An empty string stands for no root or no navigator, so comparing the result with a screen id
    // is valid at any time.
    return view && view->_navigator ? view->_navigator->activeScreenId() : std::string{};
}

bool SolitaireView::isTransitioning()
{
    const auto view = instance();
    return view && view->_navigator && view->_navigator->isTransitioning();
}

Signal<ScreenNavigator&, display::DisplayObject&>& SolitaireView::getOnChange()
{
    // Call this only once the root has been on the stage, because addedToStage() creates the
    // navigator.
    return _navigator->onChange;
}

bool SolitaireView::mapIsEnabled()
{
    // Drawn once per process, with -1 meaning not drawn yet, so all callers get the same answer
    // and later changes to the setting have no effect. A draw of 0.3 gives 30, which enables the
    // map at a setting of 50 but not at 20.
    static std::int32_t enabled = -1;
    if (enabled < 0) {
        constexpr double PERCENT = 100;
        enabled = Random::uniform() * PERCENT < Constants::MAPENABLED() ? 1 : 0;
    }
    return enabled == 1;
}

ICustomOptionsMenu* SolitaireView::activeOptionsMenu()
{
    const auto view = instance();
    if (!view || !view->_navigator) {
        return nullptr;
    }
    // The result is null when the active screen does not implement the interface. The pointer is
    // borrowed from that screen, so use it at once and do not keep it.
    return dynamic_cast<ICustomOptionsMenu*>(view->_navigator->activeScreen().get());
}

std::vector<std::string> SolitaireView::getCustomOptionsMenu()
{
    auto* screen = activeOptionsMenu();
    return screen != nullptr ? screen->getCustomOptionsMenu() : std::vector<std::string>{};
}

void SolitaireView::onCustomOptionsMenu(std::int32_t index)
{
    if (auto* screen = activeOptionsMenu()) {
        screen->onCustomOptionsMenu(index);
        return;
    }
    core::Log::debug("SolitaireView: options entry with no screen to take it", index);
}

void SolitaireView::setBackgroundImage(int gemIndex)
{
    const auto view = instance();
    if (!view) {
        return;
    }
    // Index 2 selects background_clubs; 0, negative values and anything from 5 up select the home
    // picture.
    const bool known = gemIndex > 0 && gemIndex < static_cast<int>(GEM_BACKGROUNDS.size());
    std::string id = GEM_BACKGROUNDS.at(known ? static_cast<std::size_t>(gemIndex) : 0);
    if (!common::AssetManager::hasImage(id)) {
        id = BACKGROUND_HOME;
    }
    // Compared after the fallbacks are resolved, so two indices that both end at the home picture
    // do not start a fade.
    if (id == view->_backgroundId) {
        return;
    }
    auto next = common::AssetManager::getImage(id);
    if (!next) {
        return;
    }
    // Stored only once the image is in hand, so a failed load can be tried again with the same
    // index.
    view->_backgroundId = id;
    view->sizeBackground(*next);
    if (view->_background) {
        view->fadeInBackground(next);
        return;
    }
    // The bottom picture has nothing beneath it to blend with. One that fades in keeps blending
    // until its fade has finished.
    next->setBlendMode(gpu::BlendMode::None);
    view->addChildAt(next, 0);
    view->_background = next;
}

void SolitaireView::fadeInBackground(const std::shared_ptr<common::QuorImage>& next)
{
    next->setAlpha(0);
    // Directly above the old picture and still below the navigator.
    addChildAt(next, getChildIndex(_background.get()) + 1);
    _fadingIn = next;
    // Replaced before the fade ends, so another change meanwhile places its picture above this
    // one.
    _background = next;
    const auto engine = display::Engine2D::current();
    auto startFade = bind([this, next] {
        const auto tween = Juggler::main().tween(next, BACKGROUND_FADE_SECONDS);
        animateAlpha(*tween, next, 1);
        tween->onComplete.addOnce(*this, bind([this, next] {
            // Takes away the picture at the bottom, unless that is already this one. If B and then
            // C fade in over A and end in that order, B's end removes A and C's end removes B.
            if (numChildren() > 0 && getChildAt(0) != next) {
                removeChildAt(0, true);
            }
            next->setBlendMode(gpu::BlendMode::None);
            _fadingIn = nullptr;
        }));
    });
    if (!engine) {
        startFade();
        return;
    }
    // The fade waits until the engine's job queue reports empty. Until then the new picture stays
    // at alpha 0 and the old one remains in view. Without an engine the fade starts at once.
    engine->jobs().onEmpty.addOnce(*this, startFade);
}

void SolitaireView::sizeBackground(common::QuorImage& image) const
{
    image.setSize(core::AppUtil::fullSizeWidth(), core::AppUtil::fullSizeHeight());
}

void SolitaireView::onActivate()
{
    SolitaireCommandsService::refreshMatchesCommand().tickle();
}

} // namespace quor::solitaire
