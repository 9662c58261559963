/*
 * Turns presses on the bottom bar into calls on SolitaireView and runs the bar's own slides and
 * its options menu. Button handlers close the menu through hideOptions() before most screen
 * changes, and _menu stays set until the closing tween ends, so it also tells whether a new menu
 * may open. Which button holds the shared slot is not stored but read from the leaderboard
 * button's alpha. The badge follows the current progress model: a change invalidates the bar, and
 * the next draw writes the new count.
 */
#include "solitaire/view/lowernav/LowerNav.h"

#include "common/assets/Localization.h"
#include "common/ui/ComponentRegistry.h"
#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorVFX.h"
#include "core/logging/Log.h"
#include "core/utils/DelayedCall.h"
#include "engine/display/Sprite.h"
#include "engine/tween/DisplayTweens.h"
#include "engine/tween/Juggler.h"
#include "engine/tween/Tween.h"
#include "solitaire/assets/defs/AchievementDefs.h"
#include "solitaire/model/AchievementsModel.h"
#include "solitaire/model/DeckPuzzleModel.h"
#include "solitaire/model/PlayerLogin.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/SolitaireView.h"
#include "solitaire/view/loading/LoadingAnimView.h"
#include "solitaire/view/lowernav/ActionMenu.h"
#include "solitaire/view/lowernav/RedBadge.h"

#include <fmt/core.h>

namespace quor::solitaire {

namespace {
constexpr const char* QUESTS_TAB = "achievements";
constexpr const char* GEMS_TAG = "lowernav";
constexpr double PASS_WIDTH_HIDDEN = 1;

void busyBlip()
{
    // Only an overlay that already exists is used; none is created for the blip.
    if (const auto overlay = LoadingAnimView::existing()) {
        overlay->startAndAutoStop(false);
    }
}

/// The view root's instance operations, which do nothing before it exists.
template <class Fn> void withView(Fn fn)
{
    if (const auto view = SolitaireView::instance()) {
        fn(*view);
    }
}

void track(const std::string& action)
{
    core::Log::analytic(LowerNav::CATEGORY, action);
}

template <class T> std::shared_ptr<T> tweenOf(const std::shared_ptr<display::DisplayObject>& target, double seconds)
{
    auto tween = create<T>(target, seconds);
    Juggler::main().add(tween);
    return tween;
}

} // namespace

void LowerNav::registerClass()
{
    common::ComponentRegistry::add<LowerNav>(NAME);
}

std::shared_ptr<common::QuorButton> LowerNav::slotButton() const
{
    if (leaderboardButton && leaderboardButton->alpha() > 0) {
        return leaderboardButton;
    }
    return mapButton;
}

void LowerNav::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    // These strings repeat the names in QUOR_FIELDS, and the compiler does not compare them, so a
    // renamed field must be changed here too.
    marks.skinnable("bottomBar")
        .skinnable("achievementsButton")
        .skinnable("gemsButton")
        .skinnable("optionsButton")
        .skinnable("leaderboardButton")
        .skinnable("mapButton")
        .skinnable("passButton")
        .skinnable("achievementsBadge");
    marks.exposed("POPUP_START_Y").exposed("THIS_ANIM_OUT_DISTANCE");
}

void LowerNav::onCreate()
{
    _menuLayer = std::make_shared<display::Sprite>();
    common::QuorComponent::onCreate();
}

void LowerNav::initialize()
{
    // The layer goes in ahead of the base initialization so that the menu can slide behind the
    // bar's own parts.
    addChild(_menuLayer);
    common::QuorComponent::initialize();
    if (achievementsBadge) {
        achievementsBadge->setTouchable(false);
    }
    setCaptions();
    connectButtons();
    _mapEnabled = SolitaireView::mapIsEnabled();
    // With the map enabled the leaderboard button turns transparent, which makes slotButton()
    // answer mapButton; otherwise the map button is the hidden one.
    const auto unused = _mapEnabled ? leaderboardButton : mapButton;
    if (unused) {
        // Hidden under the other one of the slot, it must not take the other's touches.
        unused->setAlpha(0);
        unused->setTouchable(false);
    }
    followProgress();
    // Read once, as the fixed point for both slides. Resting at 700, the bar hides at 700 + 80 =
    // 780 and returns to 700, however often a slide is interrupted.
    _restingY = y();
}

void LowerNav::draw()
{
    // This can invalidate during a draw, but only when the model has changed, so it does not cause
    // endless redrawing.
    followProgress();
    updateBadge();
    if (!_passAnimating && !_swapping) {
        common::QuorComponent::draw();
        // The slot is measured after the base draw, which has by then put the buttons in place.
        measureSlot();
        return;
    }
    // The record would put the slot's buttons back where the animation is moving them from.
    struct Held {
        std::shared_ptr<common::QuorButton> button;
        double x, width;
    };
    std::vector<Held> held;
    for (const auto& button : {leaderboardButton, mapButton, passButton}) {
        if (button) {
            held.push_back({button, button->x(), button->width()});
        }
    }
    common::QuorComponent::draw();
    for (const auto& part : held) {
        part.button->setX(part.x);
        part.button->setWidth(part.width);
    }
}

void LowerNav::onDispose()
{
    // The listener captures this, and the progress model can outlive the bar.
    _progressChange.disconnect();
    for (const auto& call : {_blinkCall, _retryCall}) {
        if (call) {
            call->dispose();
        }
    }
    if (_menu) {
        _menu->dispose();
    }
    Juggler::main().removeTweens(*this);
    common::QuorComponent::onDispose();
}

void LowerNav::setCaptions()
{
    const std::pair<std::shared_ptr<common::QuorButton>, const char*> captions[] = {
        {achievementsButton, "lowernav_quests"},
        {gemsButton, "lowernav_gems"},
        {optionsButton, "lowernav_options"},
        {leaderboardButton, "lowernav_leaderboard"},
        {mapButton, "lowernav_map"},
        {passButton, "lowernav_pass"},
    };
    for (const auto& [button, key] : captions) {
        if (button) {
            button->setLabel(common::Localization::getString(key));
        }
    }
}

void LowerNav::connectButtons()
{
    const auto connect = [this](const std::shared_ptr<common::QuorButton>& button, void (LowerNav::*handler)()) {
        if (button) {
            button->onRelease.add(*this, [this, handler] { (this->*handler)(); });
        }
    };
    connect(achievementsButton, &LowerNav::onAchievements);
    connect(gemsButton, &LowerNav::onGems);
    connect(optionsButton, &LowerNav::onOptions);
    // Both buttons share one handler, which asks slotButton() which of them is meant.
    connect(leaderboardButton, &LowerNav::onSlot);
    connect(mapButton, &LowerNav::onSlot);
    connect(passButton, &LowerNav::onPass);
}

void LowerNav::followProgress()
{
    // A logout replaces the progress model, so the bar follows whichever one is current.
    const auto& model = SolitaireModel::achievements();
    // The watched model is held weakly, so the bar does not keep a replaced one alive. An expired
    // pointer locks to null, differs from the current model and leads to a new connection.
    if (!model || model.get() == _watched.lock().get()) {
        return;
    }
    _progressChange.disconnect();
    _watched = model;
    _progressChange = model->onChange.add(*this, [this] { invalidate(); });
    // The new model's count should show at once, not at its first change.
    invalidate();
}

void LowerNav::updateBadge()
{
    const auto& defs = SolitaireModel::achievementDefs();
    const auto& model = SolitaireModel::achievements();
    if (!achievementsBadge || !defs || !model || defs->decks.empty()) {
        return;
    }
    const auto deckIndex = model->getDeckIndex();
    // The negative test must come before the cast, which would turn -1 into a huge index. With 12
    // decks, 0 to 11 pass.
    if (deckIndex < 0 || static_cast<std::size_t>(deckIndex) >= defs->decks.size()) {
        return;
    }
    const auto pieces = defs->decks[static_cast<std::size_t>(deckIndex)]->numAchievements();
    const auto done = model->getDeckCompletionCount(deckIndex, pieces);
    achievementsBadge->setText(fmt::format("{}/{}", done, pieces));
}

void LowerNav::measureSlot()
{
    const auto button = slotButton();
    // Succeeds once and is tried again on later draws until the button has a usable place. NaN
    // needs its own tests because NaN <= 0 is false.
    if (_slot || !button || std::isnan(button->x()) || std::isnan(button->width()) || button->width() <= 0) {
        return;
    }
    _slot = Slot{button->x(), button->width()};
    if (passButton) {
        passButton->setWidth(PASS_WIDTH_HIDDEN);
        passButton->setVisible(false);
    }
}

void LowerNav::hide()
{
    if (!_shown) {
        return;
    }
    // The flag changes when the slide starts, so isShown() is already false while the bar is still
    // moving, and show() can turn it back midway.
    _shown = false;
    slideTo(_restingY + THIS_ANIM_OUT_DISTANCE);
}

void LowerNav::show()
{
    followProgress();
    if (_shown) {
        return;
    }
    _shown = true;
    slideTo(_restingY);
}

void LowerNav::slideTo(double y)
{
    // An earlier slide would go on setting y against the new one. The new slide starts from
    // wherever the bar is now.
    Juggler::main().removeTweens(*this);
    auto slide = tweenOf<Tween>(std::static_pointer_cast<display::DisplayObject>(shared_from_this()), SLIDE_SECONDS);
    animateY(*slide, std::static_pointer_cast<display::DisplayObject>(shared_from_this()), y);
}

void LowerNav::retryLater(std::function<void()> request)
{
    // Only one request waits at a time: a second one within RETRY_SECONDS replaces the first and
    // restarts the delay.
    if (_retryCall) {
        _retryCall->dispose();
    }
    _retryCall = core::DelayedCall::call(RETRY_SECONDS, bind(std::move(request)));
}

void LowerNav::onAchievements()
{
    busyBlip();
    hideOptions();
    withView([](SolitaireView& view) { view.hideGems(); });
    track("achievements");
    // Without a current game the achievements open by themselves; during a game the store call is
    // used, with the quests tab.
    if (!SolitaireModel::currentGameModel()) {
        SolitaireView::showHideAchievements();
        return;
    }
    SolitaireView::showHideStore(QUESTS_TAB);
}

void LowerNav::onGems()
{
    busyBlip();
    track("gems");
    hideOptions();
    withView([](SolitaireView& view) { view.showGems(GEMS_TAG); });
}

void LowerNav::onOptions()
{
    busyBlip();
    track("actionmenu");
    // During the 0.2 seconds of closing _menu is still set, so a press lands here and
    // hideOptions() ignores it.
    if (_menu) {
        hideOptions();
        return;
    }
    withView([](SolitaireView& view) { view.hideGems(); });
    openOptions();
}

void LowerNav::openOptions()
{
    // The entries are asked for at each opening, so they fit the screen then on display.
    _menu = create<ActionMenu>(SolitaireView::getCustomOptionsMenu());
    _menu->onCustomMenuSelect.add(*this, [this](int index) { onMenuSelect(index); });
    _menu->setX(MENU_X);
    _menu->setY(POPUP_START_Y);
    _menuLayer->addChild(_menu);
    // Validation comes before getDisplayHeight(), which depends on the laid-out background. A
    // background 145 high gives 125, so with POPUP_START_Y at 0 the menu rises to 0 - 125 - 10 =
    // -135.
    _menu->validate();
    auto rise = tweenOf<Tween>(_menu, SLIDE_SECONDS);
    animateY(*rise, _menu, POPUP_START_Y - _menu->getDisplayHeight() - MENU_GAP);
}

void LowerNav::onMenuSelect(int index)
{
    busyBlip();
    // The menu is still inside its own dispatch here. That is why hideOptions() only starts a
    // tween and leaves the disposal to the tween's end.
    hideOptions();
    // OWN_ENTRY is -1 and stops here, since the menu opens the store and the settings itself.
    if (index >= 0) {
        SolitaireView::onCustomOptionsMenu(index);
    }
}

void LowerNav::hideOptions()
{
    // This runs even with no menu open, so closing the options on a screen change also picks up a
    // replaced progress model.
    followProgress();
    if (!_menu || _menuClosing) {
        return;
    }
    _menuClosing = true;
    const auto menu = _menu;
    // Stops a rise still under way, so that the fall starts from the menu's present height.
    Juggler::main().removeTweens(*menu);
    auto fall = tweenOf<Tween>(menu, MENU_CLOSE_SECONDS);
    animateY(*fall, menu, POPUP_START_Y);
    // The captured pointer keeps the menu alive until it has left the stage. Only then are _menu
    // and _menuClosing cleared, which lets the options button open a new one.
    fall->onComplete.add(*this, [this, menu] {
        menu->removeFromParent(true);
        if (_menu == menu) {
            _menu.reset();
            _menuClosing = false;
        }
    });
}

void LowerNav::onSlot()
{
    if (slotButton() == mapButton) {
        // On the map screen the same button leads home, and this path neither tracks the press nor
        // closes the options itself.
        if (SolitaireView::getActiveScreenID() == SolitaireView::MAP) {
            withView([](SolitaireView& view) { view.genericGoToScreen(SolitaireView::HOME); });
            return;
        }
        track("map");
        hideOptions();
        withView([](SolitaireView& view) { view.showHideMap(); });
        return;
    }
    busyBlip();
    track("leaderboard");
    hideOptions();
    // The leaderboard needs a signed-in player, so a guest is sent to the login screen instead.
    if (!PlayerLogin::isLoggedIn()) {
        SolitaireView::gotoLogin();
        return;
    }
    withView([](SolitaireView& view) { view.showHideLeaderboard(); });
}

void LowerNav::onPass()
{
    track("pass");
    // A press without a callback is tracked and has no other effect.
    if (_passCallback) {
        // The callback may hide the pass button, which drops it.
        const auto callback = _passCallback;
        callback();
    }
}

} // namespace quor::solitaire
