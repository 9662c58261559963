#include "core/loading/LoadingAnimSplash.h"

#include "core/utils/AppUtil.h"
#include "engine/overlay/OverlayRect.h"
#include "engine/overlay/OverlayText.h"

#include <cmath>
#include <string>

namespace quor::core {

namespace {

constexpr std::uint32_t BackColour = 0xd3d3d3;
constexpr std::uint32_t FrontColour = 0xffffff;
constexpr double BarAlpha = 0.4;
constexpr double TextAlpha = 0.6;
constexpr double TextSize = 10;

} // namespace

LoadingAnimSplash::LoadingAnimSplash(double startPos) : _startPos(startPos)
{
}

void LoadingAnimSplash::onCreate()
{
    setPosition(AppUtil::fullSizeWidth() / 2.0 - BarWidth / 2, AppUtil::fullSizeHeight() * _startPos - BarHeight / 2);
    _back = create<OverlayRect>(BarWidth, BarHeight, BackColour, BarAlpha);
    _front = create<OverlayRect>(0, BarHeight, FrontColour, BarAlpha);
    _text = create<OverlayText>("", TextSize, FrontColour);
    _text->setAlpha(TextAlpha);
    addChild(_back);
    addChild(_front);
    addChild(_text);
    update(0);
}

void LoadingAnimSplash::update(double percent)
{
    const auto whole = static_cast<std::int32_t>(std::floor(percent * 100 + 0.5));
    if (whole <= _lastPercent)
        return;
    _lastPercent = whole;
    _front->setSize(BarWidth * percent, BarHeight);
    _text->setText(std::to_string(whole) + "%");
    _text->setPosition(TextOffset, (BarHeight - _text->height()) / 2);
}

double LoadingAnimSplash::barWidth() const
{
    return _front->width();
}

const std::string& LoadingAnimSplash::text() const
{
    return _text->text();
}

} // namespace quor::core
