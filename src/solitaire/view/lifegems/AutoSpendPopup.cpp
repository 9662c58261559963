/*
 * Animates the life notices with two timelines and one lone tween on the main Juggler. Creation
 * puts the notice on the shared view root, setValues() fills the lines and lays an invisible
 * button over the screen, and setDisapearAndCallMe() starts the motion, so the calls must come in
 * that order. The continuation goes to whichever comes first: the third line, a tap or the end of
 * the slide-out. The store variant changes the texts, the shown flag and the moment of the
 * continuation.
 */
#include "solitaire/view/lifegems/AutoSpendPopup.h"

#include "common/assets/Localization.h"
#include "common/ui/ComponentRegistry.h"
#include "core/utils/AppUtil.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/tween/DisplayTweens.h"
#include "engine/tween/Juggler.h"
#include "engine/tween/Timeline.h"
#include "engine/tween/Tween.h"

namespace quor::solitaire {

namespace {
// A string key is the prefix plus the line's number, so the spend notice's second line is
// autospendpopup_2.
constexpr const char* kSpendPrefix = "autospendpopup_";
constexpr const char* kStorePrefix = "autostorepopup_";

// Shared by the notices of a run. The spend flag starts as already shown, so even the first spend
// notice runs at the shortened times, while the first store notice gets the full ones.
struct Slots {
    std::weak_ptr<display::DisplayObjectContainer> root;
    bool spendShownOnce = true;
    bool storeShownOnce = false;
};

Slots& slots()
{
    static Slots state;
    return state;
}

void setShown(const std::shared_ptr<display::DisplayObject>& object, bool shown)
{
    if (object) {
        object->setVisible(shown);
    }
}

/// A fade of one object that waits first; with no object it still takes its time, so that the
/// timeline keeps its rhythm when a record leaves a line out.
std::shared_ptr<Tween> fade(const std::shared_ptr<display::DisplayObject>& object, double delay, double seconds,
    double to, const std::shared_ptr<Object>& owner)
{
    auto tween = create<Tween>(object ? std::static_pointer_cast<Object>(object) : owner, seconds);
    if (object) {
        animateAlpha(*tween, object, to);
    }
    tween->setDelay(delay);
    return tween;
}
} // namespace

void AutoSpendPopup::registerClass()
{
    common::ComponentRegistry::add<AutoSpendPopup>(NAME);
    AutoGoToStorePopup::registerClass();
}

void AutoSpendPopup::setViewRoot(std::weak_ptr<display::DisplayObjectContainer> root)
{
    slots().root = std::move(root);
}

void AutoSpendPopup::resetShownOnce()
{
    slots().spendShownOnce = true;
    slots().storeShownOnce = false;
}

void AutoSpendPopup::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    for (const char* name :
        {"bg", "text", "text2", "text3", "icon", "icon2", "icon3", "icon4", "icon5", "closeButton"}) {
        marks.skinnable(name);
    }
    for (const char* name : {"timeAlpha", "timeScrollOut", "timeVisible", "scrollDelta", "multiplerSecondTime"}) {
        marks.exposed(name);
    }
}

void AutoSpendPopup::onCreate()
{
    common::QuorComponent::onCreate();
    setVisible(true);
    setAlpha(kStartAlpha);
    // With no live root the notice is not displayed, yet its timelines are still started and can
    // bring the continuation.
    if (const auto root = slots().root.lock()) {
        root->addChild(std::static_pointer_cast<display::DisplayObject>(shared_from_this()));
    }
}

std::string AutoSpendPopup::getStringPrefixToUse() const
{
    return kSpendPrefix;
}

bool AutoSpendPopup::showedOnce()
{
    return std::exchange(slots().spendShownOnce, true);
}

void AutoSpendPopup::setValues(int numberOfLifeGems, int coinsToUse, int lifeGemsToPlay)
{
    using common::Localization;
    const auto prefix = getStringPrefixToUse();
    constexpr bool numbered = true;
    if (text) {
        text->setWordWrap(true);
        text->setText(Localization::getStringAndSubstitute(prefix + "1", {numberOfLifeGems, lifeGemsToPlay}, numbered));
    }
    if (text2) {
        text2->setWordWrap(true);
        // With 2 lives owned and 5 needed, the first value here is 3.
        text2->setText(Localization::getStringAndSubstitute(
            prefix + "2", {lifeGemsToPlay - numberOfLifeGems, coinsToUse}, numbered));
        text2->setAlpha(kHiddenLineAlpha);
    }
    if (text3) {
        text3->setWordWrap(true);
        text3->setText(Localization::getString(prefix + "3"));
        text3->setAlpha(kHiddenLineAlpha);
    }
    // icon3 and icon4 go with the first line, icon2 and icon5 with the second; the timelines
    // switch them on.
    for (const auto& hidden : {icon2, icon3, icon4, icon5}) {
        setShown(hidden, false);
    }
    _overEverythingButton = create<Button>();
    _overEverythingButton->setAlpha(0);
    // Taller than the screen by the slide, so that it covers the screen wherever the notice is.
    const double slide = 2 * scrollDelta;
    // With scrollDelta 80 the slide is 160, and the button reaches 160 beyond the screen at both
    // ends. When the notice has moved its full 160, the button's near edge still meets the
    // screen's edge.
    _overEverythingButton->setSize(core::AppUtil::fullSizeWidth(), core::AppUtil::fullSizeHeight() + 2 * slide);
    _overEverythingButton->setPosition(-x(), -y() - slide);
    _overEverythingButton->onRelease.add(*this, [this] { end(); });
    addChild(_overEverythingButton);
}

void AutoSpendPopup::setDisapearAndCallMe(Continuation cb)
{
    _cb = std::move(cb);
    const double m = showedOnce() ? multiplerSecondTime : 1;
    const double visibleFor = timeVisible * m;
    const double fadeFor = timeAlpha * m;
    const double y0 = y();
    // y0 is the resting place: the notice starts 80 away from it, moves to it and leaves to 160.
    // setValues() places the button from this resting y, so it has to run before this shift.
    setY(y0 + scrollDelta);
    auto self = std::static_pointer_cast<AutoSpendPopup>(shared_from_this());

    auto slideIn = create<Tween>(self, fadeFor);
    animateAlpha(animateY(*slideIn, self, y0), self, 1);
    slideIn->onComplete.add(*this, [this] {
        setShown(icon3, true);
        setShown(icon4, true);
    });
    auto second = fade(text2, visibleFor, fadeFor, 1, self);
    second->onComplete.add(*this, [this] {
        setShown(icon2, true);
        setShown(icon5, true);
    });
    auto third = fade(text3, visibleFor, fadeFor, 1, self);
    third->onComplete.add(*this, [this] {
        if (_callCbBeforeEnd) {
            runContinuation();
        }
    });
    auto slideOut = create<Tween>(self, timeScrollOut);
    animateAlpha(animateY(*slideOut, self, y0 + 2 * scrollDelta), self, kStartAlpha);
    slideOut->setDelay(visibleFor);
    slideOut->onComplete.add(*this, [this] { end(); });
    auto main = create<Timeline>();
    // At full times the slide-in takes 0 to 0.5 s, the second line fades in from 4.5 to 5, the
    // third from 9 to 9.5, and the slide-out runs from 13.5 to 14.
    main->append(slideIn).append(second).append(third).append(slideOut);

    auto firstOut = fade(text, visibleFor, fadeFor, 0, self);
    firstOut->onComplete.add(*this, [this] {
        setShown(icon3, false);
        setShown(icon4, false);
    });
    auto secondOut = fade(text2, visibleFor, fadeFor, 0, self);
    secondOut->onComplete.add(*this, [this] {
        setShown(icon2, false);
        setShown(icon5, false);
    });
    auto lines = create<Timeline>();
    // Has no slide-in ahead of it, so a line is gone just as the next begins: the first fades out
    // from 4 to 4.5 s, the second from 8.5 to 9. This fit needs the slide-in to last exactly
    // fadeFor.
    lines->append(firstOut).append(secondOut);

    auto iconIn = fade(icon2, fadeFor, fadeFor, 1, self);
    for (const auto& timeline : {std::static_pointer_cast<Animatable>(main),
             std::static_pointer_cast<Animatable>(lines), std::static_pointer_cast<Animatable>(iconIn)}) {
        Juggler::main().add(timeline);
    }
}

void AutoSpendPopup::runContinuation()
{
    // Forgotten before it runs, so that a tap or the end never calls it a second time.
    if (auto cb = std::exchange(_cb, nullptr)) {
        cb(nullptr);
    }
}

// The flag lets only one of tap and slide-out through. The local pointer keeps the object alive
// once its parent lets go, and the continuation comes last so that it finds the notice gone.
void AutoSpendPopup::end()
{
    if (_ended) {
        return;
    }
    _ended = true;
    auto keepAlive = shared_from_this();
    removeFromParent();
    dispose();
    runContinuation();
}

void AutoSpendPopup::stopTweens()
{
    Juggler::main().removeTweens(*this);
    // The fades target the labels and icon2 rather than the notice, so each needs its own removal;
    // the other icons only switch visibility.
    for (const auto& object : {std::static_pointer_cast<display::DisplayObject>(text),
             std::static_pointer_cast<display::DisplayObject>(text2),
             std::static_pointer_cast<display::DisplayObject>(text3),
             std::static_pointer_cast<display::DisplayObject>(icon2)}) {
        if (object) {
            Juggler::main().removeTweens(*object);
        }
    }
}

void AutoSpendPopup::onDispose()
{
    stopTweens();
    common::QuorComponent::onDispose();
}

void AutoGoToStorePopup::registerClass()
{
    common::ComponentRegistry::add<AutoGoToStorePopup>(NAME);
}

void AutoGoToStorePopup::onCreate()
{
    AutoSpendPopup::onCreate();
    // Read when the third line has faded in; false leaves the continuation to end().
    _callCbBeforeEnd = false;
}

std::string AutoGoToStorePopup::getStringPrefixToUse() const
{
    return kStorePrefix;
}

bool AutoGoToStorePopup::showedOnce()
{
    return std::exchange(slots().storeShownOnce, true);
}

} // namespace quor::solitaire
