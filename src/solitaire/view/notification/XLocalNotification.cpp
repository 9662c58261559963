/*
 * Shows short texts one at a time in a single shared banner that slides in and out.
 * createXLocalNotification() makes the banner if needed and queues the text; the first text starts
 * after a short delay, and endText() chains the rest until the queue is empty. The banner, its
 * parent and the counter callback sit in one static Slots object, so setViewRoot() must run before
 * the first text for the banner to be attached.
 */
#include "solitaire/view/notification/XLocalNotification.h"

#include "common/ui/ComponentRegistry.h"
#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorLabel.h"
#include "core/utils/DelayedCall.h"
#include "engine/display/Sprite.h"
#include "engine/tween/DisplayTweens.h"
#include "engine/tween/Juggler.h"
#include "engine/tween/Timeline.h"
#include "engine/tween/Tween.h"

#include <stdexcept>

namespace quor::solitaire {

namespace {
struct Slots {
    std::shared_ptr<XLocalNotification> banner;
    std::weak_ptr<display::DisplayObjectContainer> root;
    XLocalNotification::CounterHold hold;
};

Slots& slots()
{
    static Slots state;
    return state;
}
} // namespace

XLocalNotification::XLocalNotification()
{
    // The slot is filled after construction returns, so the first banner passes this test and a
    // second one throws until reset() has emptied the slot.
    if (slots().banner) {
        throw std::logic_error("Singleton");
    }
}

void XLocalNotification::registerClass()
{
    common::ComponentRegistry::add<XLocalNotification>(NAME);
}

void XLocalNotification::createXLocalNotification(const std::string& text)
{
    if (!slots().banner) {
        slots().banner = create<XLocalNotification>();
    }
    slots().banner->enqueue(text);
}

std::shared_ptr<XLocalNotification> XLocalNotification::instance()
{
    return slots().banner;
}

void XLocalNotification::setViewRoot(std::weak_ptr<display::DisplayObjectContainer> root)
{
    slots().root = std::move(root);
}

void XLocalNotification::setCounterHold(CounterHold hold)
{
    slots().hold = std::move(hold);
}

void XLocalNotification::reset()
{
    // The slot is emptied before dispose() runs, so code called from there already sees instance()
    // as null, while the local pointer keeps the banner alive to the end.
    if (const auto banner = std::exchange(slots().banner, nullptr)) {
        banner->dispose();
    }
}

void XLocalNotification::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    // The three go into the container, which is the part that moves.
    marks.skinnable("background", {.delayParenting = true})
        .skinnable("icon", {.delayParenting = true})
        .skinnable("label", {.delayParenting = true});
    marks.exposed("scrollVal").exposed("scrollDuration").exposed("stayDuration");
}

void XLocalNotification::onCreate()
{
    // initialize() and showNext() use the container without a null test, so it has to exist before
    // anything else happens.
    container = std::make_shared<display::Sprite>();
    common::QuorComponent::onCreate();
    setVisible(false);
    if (const auto root = slots().root.lock()) {
        root->addChild(std::static_pointer_cast<display::DisplayObject>(shared_from_this()));
    }
}

void XLocalNotification::initialize()
{
    common::QuorComponent::initialize();
    addChild(container);
    for (const auto& child : {std::static_pointer_cast<display::DisplayObject>(background),
             std::static_pointer_cast<display::DisplayObject>(icon),
             std::static_pointer_cast<display::DisplayObject>(label)}) {
        if (child) {
            container->addChild(child);
        }
    }
}

void XLocalNotification::onDispose()
{
    if (_firstDelay) {
        _firstDelay->dispose();
    }
    Juggler::main().removeTweens(*container);
    if (busy()) {
        hold(kAlwaysVisibleCounts);
    }
    common::QuorComponent::onDispose();
}

void XLocalNotification::enqueue(const std::string& text)
{
    _queue.push_back(text);
    // The text on show stays at the front until endText() pops it. A size of 1 after the push
    // therefore means the banner was idle; a larger size means endText() will reach this text.
    if (_queue.size() == 1) {
        _firstDelay = core::DelayedCall::call(kFirstDelaySeconds, bind([this] { showNext(); }));
    }
}

void XLocalNotification::showNext()
{
    setVisible(true);
    container->setAlpha(kHiddenAlpha);
    container->setY(scrollVal);
    if (label) {
        label->setWordWrap(true);
        label->setText(_queue.front());
    }
    auto slideIn = create<Tween>(container, scrollDuration);
    animateAlpha(animateY(*slideIn, container, 0), container, 1);
    auto slideOut = create<Tween>(container, scrollDuration);
    // With the default values a text slides in for 1.3 s, rests for 2 s and slides out for 1.3 s.
    slideOut->setDelay(stayDuration);
    animateAlpha(animateY(*slideOut, container, scrollVal), container, kHiddenAlpha);
    auto timeline = create<Timeline>();
    timeline->append(slideIn).append(slideOut);
    timeline->onComplete.add(*this, [this] { endText(); });
    Juggler::main().add(timeline);
    hold(-kAlwaysVisibleCounts);
}

void XLocalNotification::endText()
{
    _queue.pop_front();
    if (!_queue.empty()) {
        showNext();
    } else {
        setVisible(false);
    }
    // When another text follows, showNext() has already taken its own 10, so the sum goes from -10
    // to -20 and back to -10. The counters do not get their hold back until the last text ends.
    hold(kAlwaysVisibleCounts);
}

void XLocalNotification::hold(int counts)
{
    if (slots().hold) {
        slots().hold(counts);
    }
}

} // namespace quor::solitaire
