#include "native/notifications/NotificationNotice.h"

#include "native/widgets/PanelLook.h"

#include <algorithm>
#include <string>

namespace quor::native {
namespace {

constexpr double TextInset = 12;
constexpr double TitleTop = 9;
constexpr double BodyTop = 31;
constexpr double BadgeSize = 20;
constexpr double BottomInset = 10;

} // namespace

NotificationNotice::NotificationNotice(LocalNotification notification)
    : OverlayRect(Width, Height, look::Frame), _notification(std::move(notification))
{
    setCornerRadius(look::CornerRadius);
    setPosition(Margin, Margin);
    setTappable(true);
}

void NotificationNotice::onCreate()
{
    const double textWidth = Width - 2 * TextInset - BadgeSize - TextInset;
    auto title = makeText(_notification.title, look::TextSize, look::Header, TitleTop);
    title->setSize(textWidth, 0);
    auto text = makeText(_notification.body, look::SmallSize, look::Ink, BodyTop);
    text->setWrap(true);
    text->setSize(textWidth, 0);
    // A long body makes the notice taller rather than running under the count.
    setSize(Width, std::max(Height, BodyTop + text->height() + BottomInset));

    auto body = create<OverlayRect>(Width - 2 * look::FrameWidth, height() - 2 * look::FrameWidth, look::Body);
    body->setCornerRadius(look::CornerRadius - look::FrameWidth);
    body->setPosition(look::FrameWidth, look::FrameWidth);
    addChild(body);
    addChild(title);
    addChild(text);

    if (_notification.count <= 0) {
        return;
    }
    auto badge = create<OverlayRect>(BadgeSize, BadgeSize, look::Refuse);
    badge->setCornerRadius(BadgeSize / 2);
    badge->setPosition(Width - TextInset - BadgeSize, (height() - BadgeSize) / 2);
    addChild(badge);
    auto number = create<OverlayText>(std::to_string(_notification.count), look::SmallSize, look::ButtonInk);
    number->setAlign(TextAlign::Center);
    number->setSize(BadgeSize, 0);
    number->setPosition(0, (BadgeSize - number->height()) / 2);
    badge->addChild(number);
}

std::shared_ptr<OverlayText> NotificationNotice::makeText(
    const std::string& text, double size, std::uint32_t colour, double y)
{
    auto field = create<OverlayText>(text, size, colour);
    field->setPosition(TextInset, y);
    return field;
}

} // namespace quor::native
