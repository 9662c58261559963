#include "native/widgets/OverlayCard.h"

#include "engine/overlay/Overlay.h"
#include "native/widgets/PanelLook.h"

namespace quor::native {

OverlayCard::OverlayCard(std::string title, double width, double bodyHeight)
    : _title(std::move(title)), _width(width), _bodyHeight(bodyHeight)
{
}

void OverlayCard::onCreate()
{
    // The card sits in the middle of what the window shows, whatever its height.
    const double screenHeight = Overlay::heightPoints();
    setSize(ScreenWidth, screenHeight);
    auto dim = create<OverlayRect>(ScreenWidth, screenHeight, look::Dim, look::DimAlpha);
    dim->setTappable(true);
    addChild(dim);

    const double height = look::HeaderHeight + _bodyHeight + 2 * FrameInset;
    auto frame = create<OverlayRect>(_width, height, look::Frame);
    frame->setCornerRadius(look::CornerRadius);
    frame->setPosition((ScreenWidth - _width) / 2, (screenHeight - height) / 2);
    frame->setTappable(true);
    addChild(frame);

    auto header = create<OverlayRect>(bodyWidth(), look::HeaderHeight + look::CornerRadius, look::Header);
    header->setCornerRadius(look::CornerRadius - FrameInset);
    header->setPosition(FrameInset, FrameInset);
    frame->addChild(header);
    auto title = create<OverlayText>(_title, look::TitleSize, look::Title);
    title->setAlign(TextAlign::Center);
    title->setSize(bodyWidth(), 0);
    title->setPosition(0, (look::HeaderHeight - title->height()) / 2);
    header->addChild(title);

    _body = create<OverlayRect>(bodyWidth(), _bodyHeight, look::Body);
    _body->setCornerRadius(look::CornerRadius - FrameInset);
    _body->setPosition(FrameInset, FrameInset + look::HeaderHeight);
    frame->addChild(_body);
    // Square off the body's top corners where it meets the header.
    auto seam = create<OverlayRect>(bodyWidth(), look::CornerRadius, look::Body);
    _body->addChild(seam);
}

} // namespace quor::native
