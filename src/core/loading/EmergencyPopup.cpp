#include "core/loading/EmergencyPopup.h"

#include "core/utils/AppUtil.h"
#include "engine/overlay/OverlayRect.h"
#include "engine/overlay/OverlayText.h"

namespace quor::core {

namespace {

constexpr std::uint32_t BackdropColour = 0xffffff;
constexpr double BackdropAlpha = 0.75;
constexpr std::uint32_t InkColour = 0x2b2150;
constexpr double TextWidthShare = 0.75;
constexpr double TextLeftShare = 0.125;
constexpr double TextPad = 20;

} // namespace

EmergencyPopup::EmergencyPopup(
    std::shared_ptr<OverlayItem> parent, std::string message, bool dismissable, std::function<void()> onDismiss)
    : _parent(std::move(parent)),
      _message(std::move(message)),
      _dismissable(dismissable),
      _onDismiss(std::move(onDismiss))
{
}

void EmergencyPopup::onCreate()
{
    const double width = AppUtil::fullSizeWidth();
    const double height = AppUtil::fullSizeHeight();
    setSize(width, height);
    _backdrop = create<OverlayRect>(width, height, BackdropColour, BackdropAlpha);
    _backdrop->setTappable(true);
    addChild(_backdrop);

    _text = create<OverlayText>(_message, FontSize, InkColour);
    _text->setAlign(TextAlign::Center);
    _text->setWrap(true);
    _text->setSize(width * TextWidthShare, 0);
    const double textHeight = _text->textHeight();
    _text->setSize(width * TextWidthShare, textHeight + TextPad);
    _text->setPosition(width * TextLeftShare, height / 2 - textHeight);
    addChild(_text);

    if (_dismissable)
        _tap = _backdrop->onTap.add(*this, [this] { dismiss(); });
    if (auto parent = _parent.lock())
        parent->addChild(self<OverlayItem>());
}

void EmergencyPopup::dismiss()
{
    _tap.disconnect();
    removeFromParent();
    auto callback = std::move(_onDismiss);
    _onDismiss = nullptr;
    if (callback)
        callback();
}

} // namespace quor::core
