/*
 * Puts popups, the gem tray and the loading animation on the view root and takes them off again.
 * Many of the methods are static and reach the root through instance(), so they have to cope with
 * there being none. A popup gets its number from nextPopupId() and its layer from its priority,
 * and hidePopup() later finds it by that number. The gem tray sits in the normal layer; a set
 * _gemTray means it is open, and the show, hide and fade methods test it first.
 */
#include "solitaire/view/SolitaireView.h"

#include "core/logging/Log.h"
#include "core/utils/AppUtil.h"
#include "core/utils/DelayedCall.h"
#include "engine/display/Event.h"
#include "engine/tween/DisplayTweens.h"
#include "engine/tween/Juggler.h"
#include "engine/tween/Tween.h"
#include "solitaire/model/AchievementsModel.h"
#include "solitaire/model/PopupModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/IHasPopupId.h"
#include "solitaire/view/gemtray/GemTray.h"
#include "solitaire/view/loading/LoadingAnimView.h"
#include "solitaire/view/loading/SolitaireEvent.h"
#include "solitaire/view/lowernav/LowerNav.h"
#include "solitaire/view/popup/Popup.h"

namespace quor::solitaire {

namespace {
// Holds the handler that takes over the next achievement popup. Being a local static, it is built
// on first use and outlives any one view root.
SolitaireView::AchievementPopupHandler& achievementAlternative()
{
    static SolitaireView::AchievementPopupHandler handler;
    return handler;
}
} // namespace

std::int32_t SolitaireView::showPopup(const std::shared_ptr<PopupModel>& model)
{
    const auto view = instance();
    if (!view || !model || !view->_normalLayer) {
        core::Log::warn("SolitaireView: a popup with no view root to show it");
        // 0 is the answer when nothing was shown; otherwise the caller gets the number to pass to
        // hidePopup().
        return 0;
    }
    const auto id = view->nextPopupId();
    const double scale = core::AppUtil::scale();
    auto popup
        = create<Popup>(id, model, core::AppUtil::fullSizeWidth() * scale, core::AppUtil::fullSizeHeight() * scale);
    view->getPopupContainer(model->priority)->addChild(popup);
    return static_cast<std::int32_t>(id);
}

void SolitaireView::hidePopup(std::int32_t id)
{
    const auto view = instance();
    if (!view || !view->_highLayer) {
        return;
    }
    // The high layer is searched first, and the normal one only if no popup there has the id, so
    // one call hides at most one popup.
    if (!view->hideIn(*view->_highLayer, id)) {
        view->hideIn(*view->_normalLayer, id);
    }
}

bool SolitaireView::hideIn(display::DisplayObjectContainer& layer, std::int32_t id)
{
    // A copy: hiding changes the layer.
    const auto children = layer.children();
    for (const auto& child : children) {
        if (auto* popup = dynamic_cast<Popup*>(child.get())) {
            // Compared in 64 bits, so that a negative id stays negative: -1 does not match an
            // unsigned 4294967295.
            if (static_cast<std::int64_t>(popup->popupId) == id) {
                popup->hide();
                return true;
            }
            continue;
        }
        // Quest popups and their kin are no Popup, but carry an id of their own.
        auto* owned = dynamic_cast<IHasPopupId*>(child.get());
        if (owned != nullptr && owned->popupId() == id) {
            owned->hide();
            return true;
        }
    }
    return false;
}

// Counts whatever the two layers hold, not just Popup objects. An open gem tray therefore counts
// as well, since showGems() adds it to the normal layer.
bool SolitaireView::isShowingPopup() const
{
    return (_normalLayer && _normalLayer->numChildren() > 0) || (_highLayer && _highLayer->numChildren() > 0);
}

// Any priority other than the high one, an unknown text included, leads to the normal layer.
std::shared_ptr<display::DisplayObjectContainer> SolitaireView::getPopupContainer(const std::string& priority) const
{
    return priority == PopupModel::POPUP_PRIORITY_HIGH ? _highLayer : _normalLayer;
}

void SolitaireView::showAchievementPopup(int deckIndex, int pieceIndex, std::function<void()> onComplete)
{
    // The handler is taken out of its slot before it runs, so it serves a single request, and it
    // may install a successor from within its own call without that being wiped afterwards.
    if (auto handler = std::exchange(achievementAlternative(), nullptr)) {
        handler(deckIndex, pieceIndex, std::move(onComplete));
        return;
    }
    const auto view = instance();
    if (!view) {
        return;
    }
    const auto id = view->nextPopupId();
    // The quest popup comes with its own class; until then the request is only counted.
    core::Log::debug("SolitaireView: no quest popup yet", id, deckIndex, pieceIndex);
}

void SolitaireView::setShowAchievementPopupAlternative(AchievementPopupHandler handler)
{
    achievementAlternative() = std::move(handler);
}

std::uint32_t SolitaireView::showFirstTimeAchievementPopup(std::function<void()> onComplete)
{
    const auto id = nextPopupId();
    (void)onComplete;
    core::Log::debug("SolitaireView: no first-quest popup yet", id);
    return id;
}

void SolitaireView::showLoadingAnim()
{
    const auto view = instance();
    if (!view || !view->_loadingAnim) {
        return;
    }
    view->_loadingAnim->start(true);
    view->_loadingAnim->setVisible(true);
}

void SolitaireView::hideLoadingAnim()
{
    if (const auto view = instance()) {
        view->hideLoading();
    }
}

void SolitaireView::hideLoading()
{
    if (!_loadingAnim) {
        return;
    }
    _loadingAnim->setVisible(false);
    _loadingAnim->stop();
}

// Every event type other than SHOW_LOADING_ANIM that arrives here hides the animation, so a
// listener should be added for the loading events alone. The event is stopped here and does not
// travel on to the parents.
void SolitaireView::onSolitaireEvent(display::Event& event)
{
    event.stopPropagation();
    if (event.type() == SolitaireEvent::SHOW_LOADING_ANIM) {
        showLoadingAnim();
        return;
    }
    hideLoading();
}

// Works as a toggle: with a tray already open, the call closes it and pageTag goes unused.
void SolitaireView::showGems(const std::string& pageTag)
{
    if (_gemTray) {
        hideGems();
        return;
    }
    if (!_normalLayer) {
        return;
    }
    _gemTray = create<GemTray>(pageTag);
    _normalLayer->addChild(_gemTray);
}

void SolitaireView::hideGems()
{
    if (!_gemTray) {
        return;
    }
    // The member is cleared before the tray is removed and the signal sent, so a listener that
    // calls back into showGems() or hideGems() finds no open tray. The local pointer keeps the
    // object alive until the end of the method.
    const auto tray = std::exchange(_gemTray, nullptr);
    tray->removeFromParent(true);
    onHideGemTray.dispatch();
}

void SolitaireView::fadeGemsAway()
{
    if (!_gemTray) {
        return;
    }
    const auto tween = Juggler::main().tween(_gemTray, GEM_FADE_SECONDS);
    animateAlpha(*tween, _gemTray, 0);
    // The tray is taken down by hideGems() once the fade has ended, so onHideGemTray is dispatched
    // on this way out too. If the tray was closed meanwhile and none is open, that call does
    // nothing.
    tween->onComplete.addOnce(*this, bind([this] { hideGems(); }));
}

void SolitaireView::showGemTrayForAFewSeconds()
{
    // This test is needed because showGems() toggles: without it, a tray that the player has open
    // would be closed here.
    if (_gemTray) {
        return;
    }
    showGems("onNoMoreMovesUseGem");
    core::DelayedCall::call(GEM_TRAY_SECONDS, bind([this] { fadeGemsAway(); }));
}

void SolitaireView::showTutorial(const std::string& tutorialId, double focusX, double focusY)
{
    // The tutorial bubble comes with its own class.
    core::Log::debug("SolitaireView: no tutorial bubble yet", tutorialId, focusX, focusY);
}

void SolitaireView::showTutorialCustom(const std::string& tutorialId, std::function<void()> onComplete)
{
    if (const auto& progress = SolitaireModel::achievements()) {
        // Recorded before the callback is scheduled, so onComplete already finds the tutorial
        // completed when there is an achievements model.
        progress->setTutorialCompleted(tutorialId);
    }
    core::Log::debug("SolitaireView: no tutorial overlay yet", tutorialId);
    // With no overlay to see it through, the caller goes on at once rather than wait for ever.
    if (onComplete) {
        core::DelayedCall::call(0, std::move(onComplete));
    }
}

void SolitaireView::hideLowerNav()
{
    if (const auto nav = getLowerNav()) {
        nav->hide();
    }
}

// Null when there is no view root or the root has no navigation bar. The methods below test for it
// and then do nothing; showPassButton() drops its callback uncalled.
std::shared_ptr<LowerNav> SolitaireView::getLowerNav()
{
    const auto view = instance();
    return view ? view->_lowerNav : nullptr;
}

void SolitaireView::showPassButton(std::function<void()> callback)
{
    if (const auto nav = getLowerNav()) {
        nav->showPassButton(std::move(callback));
    }
}

void SolitaireView::hidePassButton()
{
    if (const auto nav = getLowerNav()) {
        nav->hidePassButton();
    }
}

} // namespace quor::solitaire
