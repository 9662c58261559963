/*
 * Waits for an effect's file, builds a display from it and forwards the playback calls. On arrival
 * the content is kept in _source, the display is built and parented, and then the waiting
 * callbacks run. _source also marks the arrival, so later requests for the source are answered at
 * once. Playback calls made before a display exists are dropped, not queued.
 */
#include "common/ui/QuorVFX.h"

#include "common/assets/defs/FileDefs.h"
#include "common/assets/loader/AbstractAssetItem.h"
#include "common/ui/IVfxDisplay.h"
#include "core/logging/Log.h"

#include <exception>

namespace quor::common {

QuorVFX::QuorVFX(std::shared_ptr<VfxDef> record, std::shared_ptr<AbstractAssetItem> item)
    : _record(record ? std::move(record) : std::make_shared<VfxDef>()), _item(std::move(item))
{
}

std::string QuorVFX::id() const
{
    return _record->id;
}

std::string QuorVFX::getId() const
{
    return _record->id;
}

void QuorVFX::onCreate()
{
    AbstractViewableAsset::onCreate();
    if (_item) {
        _item->getContent(bind([this](const core::CacheContent& content) { fileArrived(content); }));
    }
}

void QuorVFX::fileArrived(const core::CacheContent& content)
{
    // A second arrival is ignored, so the display is not built twice.
    if (_source) {
        return;
    }
    // Stored before the callbacks run, so one that calls addOnJSON again is answered directly and
    // does not join the list.
    _source = content;
    makeDisplay();
    // A callback may dispose the widget; the list goes with it.
    const auto waiting = std::move(_waiting);
    _waiting.clear();
    for (const auto& callback : waiting) {
        callback(content);
    }
}

void QuorVFX::makeDisplay()
{
    // With no maker, or one that throws or returns null, the display stays null, yet fileArrived
    // still hands the content to the waiting callbacks.
    const auto& maker = IVfxDisplay::maker();
    if (!maker) {
        return;
    }
    try {
        _vfxDisplay = maker(*_source);
    } catch (const std::exception& error) {
        core::Log::error("QuorVFX [", _record->id, "]: ", error.what());
        return;
    }
    if (_vfxDisplay) {
        addChild(_vfxDisplay);
    }
}

void QuorVFX::addOnJSON(SourceCallback callback)
{
    if (!callback) {
        return;
    }
    if (_source) {
        callback(_vfxDisplay ? _vfxDisplay->source() : *_source);
        return;
    }
    _waiting.push_back(std::move(callback));
}

template <class Fn> void QuorVFX::withDisplay(Fn fn)
{
    if (_vfxDisplay) {
        fn(*_vfxDisplay);
    }
}

void QuorVFX::play()
{
    withDisplay([](IVfxDisplay& display) { display.play(); });
}

void QuorVFX::stop()
{
    withDisplay([](IVfxDisplay& display) { display.stop(); });
}

void QuorVFX::restart()
{
    withDisplay([](IVfxDisplay& display) { display.restart(); });
}

void QuorVFX::pause(bool paused)
{
    withDisplay([paused](IVfxDisplay& display) { display.pause(paused); });
}

void QuorVFX::kill(bool softKill)
{
    withDisplay([softKill](IVfxDisplay& display) { display.kill(softKill); });
}

void QuorVFX::onDispose()
{
    AbstractViewableAsset::onDispose();
    // The display may hang elsewhere by now; it takes a second release without harm.
    if (_vfxDisplay) {
        _vfxDisplay->dispose();
    }
    // Callbacks still waiting are dropped without being called.
    _waiting.clear();
    if (_item) {
        _item->dispose();
    }
}

} // namespace quor::common
