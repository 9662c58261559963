/*
 * Measures a button's icon and label as one group and works out where both go for a given button
 * size. The group's size is the sum of the parts and the gap along the axis they share, and the
 * larger part across it. The content sizes add the paddings to that, and place() aligns the same
 * group inside them. Nothing is cached, so a result follows the fields as they stand at the call.
 */
#include "engine/controls/ButtonLayout.h"

#include <algorithm>
#include <cmath>

namespace quor {

double ButtonLayout::usedGap() const
{
    // An infinite gap measures as none: it only spreads the pair over the room there is.
    return hasLabel && hasIcon && std::isfinite(gap) ? gap : 0;
}

double ButtonLayout::groupWidth() const
{
    const double label = hasLabel ? labelWidth : 0;
    const double icon = hasIcon ? iconWidth : 0;
    return across() ? label + usedGap() + icon : std::max(label, icon);
}

double ButtonLayout::groupHeight() const
{
    const double label = hasLabel ? labelHeight : 0;
    const double icon = hasIcon ? iconHeight : 0;
    return across() ? std::max(label, icon) : label + usedGap() + icon;
}

double ButtonLayout::contentWidth() const
{
    return paddingLeft + groupWidth() + paddingRight;
}

double ButtonLayout::contentHeight() const
{
    return paddingTop + groupHeight() + paddingBottom;
}

ButtonLayout::Placement ButtonLayout::place(double width, double height) const
{
    const double innerWidth = width - paddingLeft - paddingRight;
    const double innerHeight = height - paddingTop - paddingBottom;
    // An infinite gap stretches the group over the whole inner side. With the parts side by side
    // in a width of 200 and side paddings of 10, the group is 180 wide and the alignment offset is
    // 0 whatever the alignment.
    const bool spread = hasLabel && hasIcon && !std::isfinite(gap);
    const double groupW = spread && across() ? innerWidth : groupWidth();
    const double groupH = spread && !across() ? innerHeight : groupHeight();
    const double alignX = horizontalAlign == HAlign::Left ? 0
        : horizontalAlign == HAlign::Right                ? innerWidth - groupW
                                                          : (innerWidth - groupW) / 2;
    const double alignY = verticalAlign == VAlign::Top ? 0
        : verticalAlign == VAlign::Bottom              ? innerHeight - groupH
                                                       : (innerHeight - groupH) / 2;
    const double left = paddingLeft + alignX;
    const double top = paddingTop + alignY;
    const auto middleY = [&](double side) { return top + (groupH - side) / 2; };
    const auto middleX = [&](double side) { return left + (groupW - side) / 2; };
    Placement placement;
    switch (iconPosition) {
    case IconPosition::Left:
        // The second part is measured back from the group's far edge, which leaves the gap between
        // the two. Centred in 200 with paddings of 10, icon 20, label 60 and gap 5, the group is
        // 85 wide and starts at 57.5; the icon rounds to 58 and the label from 82.5 to 83.
        placement.icon = {left, middleY(iconHeight)};
        placement.label = {left + groupW - labelWidth, middleY(labelHeight)};
        break;
    case IconPosition::Right:
        placement.label = {left, middleY(labelHeight)};
        placement.icon = {left + groupW - iconWidth, middleY(iconHeight)};
        break;
    case IconPosition::Top:
        placement.icon = {middleX(iconWidth), top};
        placement.label = {middleX(labelWidth), top + groupH - labelHeight};
        break;
    case IconPosition::Bottom:
        placement.label = {middleX(labelWidth), top};
        placement.icon = {middleX(iconWidth), top + groupH - iconHeight};
        break;
    }
    for (auto* point : {&placement.icon, &placement.label}) {
        point->x = std::round(point->x);
        point->y = std::round(point->y);
    }
    return placement;
}

} // namespace quor
