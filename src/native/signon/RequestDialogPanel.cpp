#include "native/signon/RequestDialogPanel.h"

#include "native/widgets/OverlayButton.h"
#include "native/widgets/PanelLook.h"

namespace quor::native {

namespace {
constexpr double Width = 280;
constexpr double BodyHeight = 300;
constexpr double LineHeight = 18;
constexpr double MessageHeight = 60;
} // namespace

RequestDialogPanel::RequestDialogPanel(
    const std::string& title, std::string message, std::vector<SignOnFriend> recipients)
    : OverlayCard(title, Width, BodyHeight), _message(std::move(message)), _recipients(std::move(recipients))
{
}

void RequestDialogPanel::onCreate()
{
    OverlayCard::onCreate();
    const double inner = bodyWidth() - 2 * look::Padding;
    double top = look::Padding;

    auto message = create<OverlayText>(_message, look::TextSize, look::Ink);
    message->setAlign(TextAlign::Center);
    message->setWrap(true);
    message->setSize(inner, MessageHeight);
    message->setPosition(look::Padding, top);
    body()->addChild(message);
    top += MessageHeight + look::Gap;

    _lines.push_back(_recipients.empty() ? "To nobody yet" : "To:");
    for (std::size_t i = 0; i < _recipients.size() && i < MaxNames; ++i)
        _lines.push_back(_recipients[i].name.empty() ? _recipients[i].id : _recipients[i].name);
    if (_recipients.size() > MaxNames)
        _lines.push_back("and " + std::to_string(_recipients.size() - MaxNames) + " more");
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        auto line = create<OverlayText>(
            _lines[i], i == 0 ? look::SmallSize : look::TextSize, i == 0 ? look::Muted : look::Ink);
        line->setPosition(look::Padding, top);
        body()->addChild(line);
        top += LineHeight;
    }

    const double half = (inner - look::Gap) / 2;
    const double buttonsTop = BodyHeight - look::Padding - look::ButtonHeight;
    auto send = create<OverlayButton>("Send", look::Accept, half);
    send->setPosition(look::Padding, buttonsTop);
    body()->addChild(send);
    auto cancel = create<OverlayButton>("Cancel", look::Refuse, half);
    cancel->setPosition(look::Padding + half + look::Gap, buttonsTop);
    body()->addChild(cancel);
    send->onTap.add(*this, bind([this] { onSend.dispatch(); }));
    cancel->onTap.add(*this, bind([this] { onCancel.dispatch(); }));
}

} // namespace quor::native
