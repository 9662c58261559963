/*
 * Keeps a label's size in logical points for callers and in device units inside the kit label. The
 * first arrival on the stage fixes _displayScale, converts sizes set earlier, scales the label and
 * styles it from the record. From then on setters divide by that factor and getters multiply by
 * it, so the two must stay inverse.
 */
#include "common/ui/QuorLabel.h"

#include "common/assets/defs/LabelDef.h"
#include "common/tool/ToolLabelRegistry.h"
#include "core/utils/AppUtil.h"
#include "core/utils/DeviceUtil.h"

#include <cmath>

namespace quor::common {

QuorLabel::QuorLabel(std::shared_ptr<LabelDef> record) : data(record ? std::move(record) : std::make_shared<LabelDef>())
{
}

std::string QuorLabel::id() const
{
    return data ? data->id : std::string();
}

double QuorLabel::width() const
{
    // At an interface scale of 2 the factor is 0.5, so a drawn width of 101 gives 50.5 and is
    // reported as 51.
    return std::round(textWidth() * _displayScale);
}

double QuorLabel::height() const
{
    return std::round(actualHeight() * _displayScale);
}

void QuorLabel::setWidth(double width)
{
    // The inverse of the getter's conversion: 50 points at a factor of 0.5 are stored as 100
    // units.
    setKitSize(std::round(width / _displayScale), std::nullopt);
}

void QuorLabel::setHeight(double height)
{
    setKitSize(std::nullopt, std::round(height / _displayScale));
}

void QuorLabel::setKitSize(std::optional<double> width, std::optional<double> height)
{
    const double scaleX = this->scaleX();
    const double scaleY = this->scaleY();
    setScaleX(1);
    setScaleY(1);
    if (width) {
        Label::setWidth(*width);
    }
    if (height) {
        Label::setHeight(*height);
    }
    setScaleX(scaleX);
    setScaleY(scaleY);
}

double QuorLabel::measureTextSize()
{
    if (width() > 0) {
        return width();
    }
    validate();
    return width();
}

void QuorLabel::initialize()
{
    Label::initialize();
    const double scale = core::AppUtil::scale();
    // Sizes set before now were stored at a factor of 1, as plain points. They are read before the
    // factor changes and then stored again: at scale 2, a width of 100 becomes 200 units.
    const auto earlierWidth = explicitWidth();
    const auto earlierHeight = explicitHeight();
    // A scale of zero or below falls back to 1, which avoids dividing by zero.
    _displayScale = scale > 0 ? 1 / scale : 1;
    if (earlierWidth) {
        setWidth(*earlierWidth);
    }
    if (earlierHeight) {
        setHeight(*earlierHeight);
    }
    setScaleX(_displayScale);
    setScaleY(_displayScale);
    if (core::DeviceUtil::isDesktopRuntime()) {
        _recordChange = data->onChange.add(bind([this] { restyle(); }));
        ToolLabelRegistry::registerWidget(id(), self<QuorLabel>(), data);
        _registered = true;
    }
    restyle();
}

void QuorLabel::restyle()
{
    // The record gives the look; where the text sits and how it wraps stay the caller's.
    auto format = data->getBitmapFontTextFormat();
    const auto& current = this->format();
    format.align = current.align;
    format.verticalAlign = current.verticalAlign;
    format.leading = current.leading;
    format.wordWrap = current.wordWrap;
    format.autoScale = current.autoScale;
    setFormat(format);
}

void QuorLabel::onDispose()
{
    _recordChange.disconnect();
    if (_registered) {
        ToolLabelRegistry::unregisterWidget(id(), *this, data);
    }
    Label::onDispose();
}

} // namespace quor::common
