/*
 * Keeps one shared overlay and counts its users. The first start() blocks touches and plays the
 * effect, later ones only raise the count, and stops lower it through a delayed call until
 * release() hides everything. After an uncaught error drain() takes away the counts with no stop
 * on its way and remembers them in _forcedStops, from which countDown() pays for stops that arrive
 * late.
 */
#include "solitaire/view/loading/LoadingAnimView.h"

#include "common/particles/VfxDisplay.h"
#include "common/ui/ComponentRegistry.h"
#include "common/ui/QuorVFX.h"
#include "core/logging/Log.h"
#include "core/utils/AppUtil.h"
#include "core/utils/DelayedCall.h"
#include "engine/display/Quad.h"
#include "solitaire/view/TouchBlock.h"

#include <stdexcept>

namespace quor::solitaire {

namespace {
constexpr const char* DEFAULT_TEXT = "load_loading";

std::shared_ptr<LoadingAnimView>& theOverlay()
{
    static std::shared_ptr<LoadingAnimView> overlay;
    return overlay;
}
} // namespace

LoadingAnimView::LoadingAnimView()
{
    // getLoadingAnimView() stores the overlay only after creation, so its own call passes this
    // test.
    if (theOverlay()) {
        throw std::logic_error("error - this is a singleton");
    }
}

void LoadingAnimView::registerClass()
{
    common::ComponentRegistry::add<LoadingAnimView>(NAME);
}

std::shared_ptr<LoadingAnimView> LoadingAnimView::getLoadingAnimView(std::optional<std::string> text)
{
    auto& overlay = theOverlay();
    if (!overlay) {
        overlay = create<LoadingAnimView>();
        overlay->setSize(core::AppUtil::fullSizeWidth(), core::AppUtil::fullSizeHeight());
        overlay->setVisible(false);
    }
    overlay->_text = text.value_or(DEFAULT_TEXT);
    return overlay;
}

std::shared_ptr<LoadingAnimView> LoadingAnimView::existing()
{
    return theOverlay();
}

void LoadingAnimView::dealWithUncaughtError()
{
    if (const auto overlay = theOverlay()) {
        overlay->drain();
    }
}

void LoadingAnimView::reset()
{
    // The slot is emptied first, so the next getLoadingAnimView() builds a new overlay. Delayed
    // stops of the old one hold it weakly.
    if (const auto overlay = std::exchange(theOverlay(), nullptr)) {
        overlay->removeVeil();
        overlay->removeFromParent();
    }
    TouchBlock::release(TouchBlockOwner::BusyOverlay);
}

void LoadingAnimView::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    marks.skinnable("loadVFX");
}

void LoadingAnimView::start(bool showVFX, bool greyQuad)
{
    ++_count;
    if (showVFX) {
        setVisible(true);
    }
    if (_count == 1) {
        // Touches are blocked at once: the effect may still be on its way, and a tap that got
        // through under a half-shown overlay would act behind it.
        TouchBlock::hold(TouchBlockOwner::BusyOverlay);
        // The effect may be absent or not loaded yet; the touch block above holds regardless.
        const auto effect = loadVFX ? loadVFX->vfxDisplay() : nullptr;
        if (effect && showVFX) {
            if (auto* particles = dynamic_cast<common::VfxDisplay*>(effect.get())) {
                particles->parentTopOf2d();
            }
            effect->play();
        }
    }
    if (greyQuad && !_greyed) {
        showVeil();
    }
}

void LoadingAnimView::stop()
{
    delayedStop(STOP_SECONDS);
}

void LoadingAnimView::startAndAutoStop(bool showVFX)
{
    start(showVFX, false);
    delayedStop(AUTO_STOP_SECONDS);
}

void LoadingAnimView::delayedStop(double seconds)
{
    ++_stopsWaiting;
    // Not bind(): the overlay outlives any dispose() asked of it, and a stop must still land.
    std::weak_ptr<LoadingAnimView> weak = self<LoadingAnimView>();
    core::DelayedCall::call(seconds, [weak] {
        if (const auto self = weak.lock()) {
            --self->_stopsWaiting;
            self->countDown();
        }
    });
}

void LoadingAnimView::countDown()
{
    --_count;
    // A count below zero means that this stop's start was already drained, so the count is
    // restored and one forced stop is used up.
    if (_count < 0 && _forcedStops > 0) {
        ++_count;
        --_forcedStops;
    }
    if (_count <= 0) {
        release();
    }
}

void LoadingAnimView::release()
{
    TouchBlock::release(TouchBlockOwner::BusyOverlay);
    // Zeroed so that a surplus stop leaves no negative count for the next start() to climb out of.
    _count = 0;
    setVisible(false);
    if (loadVFX && loadVFX->vfxDisplay()) {
        loadVFX->vfxDisplay()->kill(true);
    }
    if (_greyed) {
        removeVeil();
    }
}

void LoadingAnimView::drain()
{
    // With count 3 and one stop waiting, two are drained: count 1, forced 2. The waiting stop then
    // brings 0 and releases, and two late stops use up the forced ones.
    while (_count - _stopsWaiting > 0) {
        --_count;
        ++_forcedStops;
    }
    if (_count <= 0) {
        release();
    }
}

void LoadingAnimView::showVeil()
{
    _greyed = true;
    const auto root = parent();
    if (!root) {
        return;
    }
    if (!_veil) {
        _veil = create<display::Quad>(core::AppUtil::fullSizeWidth(), core::AppUtil::fullSizeHeight(), VEIL_COLOUR);
        _veil->setAlpha(VEIL_ALPHA);
    }
    root->addChild(_veil);
}

void LoadingAnimView::removeVeil()
{
    if (_veil) {
        _veil->removeFromParent(true);
        // Dropped, so the next grey builds a quad of the screen size of that moment.
        _veil = nullptr;
    }
    _greyed = false;
}

void LoadingAnimView::onDispose()
{
    // The base class is deliberately not called, which leaves the overlay's fields in place.
    core::Log::error("Do not disposed Loading animView");
}

} // namespace quor::solitaire
