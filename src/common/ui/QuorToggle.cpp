#include "common/ui/QuorToggle.h"

#include "common/assets/AssetManager.h"
#include "common/assets/defs/IDefViews.h"
#include "common/assets/defs/ToggleDef.h"
#include "common/tool/ToolLabelRegistry.h"
#include "common/ui/QuorButton.h"
#include "core/utils/DeviceUtil.h"

namespace quor::common {

namespace {

TrackLayoutMode trackLayoutOf(const std::string& text)
{
    return text == "onOff" ? TrackLayoutMode::OnOff : TrackLayoutMode::Single;
}

std::shared_ptr<Label> labelOf(const std::string& labelId)
{
    const auto views = IDefViews::installed();
    return views ? std::dynamic_pointer_cast<Label>(views->label(labelId)) : nullptr;
}

} // namespace

QuorToggle::QuorToggle(std::shared_ptr<ToggleDef> record)
    : data(record ? std::move(record) : std::make_shared<ToggleDef>())
{
}

std::string QuorToggle::id() const
{
    return data->id;
}

void QuorToggle::initialize()
{
    restyle();
    ToggleSwitch::initialize();
    if (core::DeviceUtil::isDesktopRuntime()) {
        _recordChange = data->onChange.add(bind([this] { restyle(); }));
        ToolLabelRegistry::registerWidget(id(), self<QuorToggle>(), data);
        _registered = true;
    }
}

void QuorToggle::restyle()
{
    setOnTrackSkin(data->getOnSkin());
    makeLabels();
    // The old thumb goes with the switch's replacement of it.
    setThumb(AssetManager::getButton(data->thumbButtonId));
    setTrackLayoutMode(trackLayoutOf(data->trackLayoutMode));
    setPaddingTop(data->paddingTop);
    setLabelPadding(data->paddingLeft, data->paddingRight);
}

void QuorToggle::makeLabels()
{
    // Made once: their texts belong to the caller. Each caption is styled by its own record, so
    // it carries the on or the off text format; the switch clips both to the track.
    if (!onLabel()) {
        setOnLabel(labelOf(data->onLabelId));
    }
    if (!offLabel()) {
        setOffLabel(labelOf(data->defaultLabelId));
    }
}

void QuorToggle::onDispose()
{
    _recordChange.disconnect();
    if (_registered) {
        ToolLabelRegistry::unregisterWidget(id(), *this, data);
    }
    ToggleSwitch::onDispose();
}

} // namespace quor::common
