#include "native/widgets/OverlayButton.h"

#include "native/widgets/PanelLook.h"

namespace quor::native {

OverlayButton::OverlayButton(std::string caption, std::uint32_t colour, double width)
    : OverlayRect(width, look::ButtonHeight, colour), _caption(std::move(caption))
{
    setCornerRadius(look::ButtonRadius);
    setTappable(true);
}

void OverlayButton::onCreate()
{
    _label = create<OverlayText>(_caption, look::TextSize, look::ButtonInk);
    _label->setAlign(TextAlign::Center);
    _label->setSize(width(), 0);
    _label->setPosition(0, (height() - _label->height()) / 2);
    addChild(_label);
}

} // namespace quor::native
