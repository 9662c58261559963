#pragma once

#include "engine/display/Geometry.h"
#include "engine/text/TextFormat.h"

namespace quor {

enum class IconPosition { Left, Right, Top, Bottom };

/// Where a button's icon and label go inside it: side by side or one above the other, a gap apart,
/// the pair aligned inside the paddings. An infinite gap puts them at opposite edges.
/// A side of 0 stands for a part the button does not show.
struct ButtonLayout {
    double labelWidth = 0;
    double labelHeight = 0;
    double iconWidth = 0;
    double iconHeight = 0;
    bool hasLabel = false;
    bool hasIcon = false;
    double paddingTop = 0;
    double paddingRight = 0;
    double paddingBottom = 0;
    double paddingLeft = 0;
    double gap = 0;
    IconPosition iconPosition = IconPosition::Left;
    HAlign horizontalAlign = HAlign::Center;
    VAlign verticalAlign = VAlign::Middle;

    struct Placement {
        display::Point icon;
        display::Point label;
    };

    /// The size the content and paddings need.
    double contentWidth() const;
    double contentHeight() const;
    /// The icon's and the label's top-left corners in a button of this size, rounded to whole points.
    Placement place(double width, double height) const;

private:
    bool across() const { return iconPosition == IconPosition::Left || iconPosition == IconPosition::Right; }
    double usedGap() const;
    double groupWidth() const;
    double groupHeight() const;
};

} // namespace quor
