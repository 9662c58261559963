#pragma once

#include "common/assets/defs/KeyedDef.h"
#include "engine/text/TextFormat.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace quor::display {
class DisplayObject;
}

namespace quor::common {

/// The states a button style gives a skin, an icon and a caption style for.
enum class ButtonState { Default, Up, Down, Disabled, DefaultSelected, SelectedUp, SelectedDown };

/// A button style: for each state a skin and an icon, both region names of the style's atlas, and
/// the label style of the caption; with padding, gap, minimum sizes and alignment. The pictures
/// and formats it makes are new each time and belong to the caller.
class ButtonDef : public KeyedDef {
public:
    /// The label style of a button whose style names none.
    static constexpr std::string_view FALLBACK_LABEL = "default_button";

    std::string atlas;
    std::string defaultSkin;
    std::string upSkin;
    std::string downSkin;
    std::string disabledSkin;
    std::string defaultSelectedSkin;
    std::string selectedUpSkin;
    std::string selectedDownSkin;
    std::string overSkin;
    std::string defaultIcon;
    std::string upIcon;
    std::string downIcon;
    std::string disabledIcon;
    std::string defaultSelectedIcon;
    std::string selectedUpIcon;
    std::string selectedDownIcon;
    std::string defaultLabelId;
    std::string upLabelId;
    std::string downLabelId;
    std::string disabledLabelId;
    std::string defaultSelectedLabelId;
    std::string selectedUpLabelId;
    std::string selectedDownLabelId;
    std::string onCLickSoundId;
    /// Above 0: the size given to every skin and icon picture.
    std::int32_t skinWidth = 0;
    std::int32_t skinHeight = 0;
    double alpha = 1;
    double paddingTop = 0;
    double paddingBottom = 0;
    double paddingLeft = 0;
    double paddingRight = 0;
    /// -1: as large as the button allows.
    double gap = 0;
    double minWidth = 0;
    double minHeight = 0;
    double minTouchWidth = 0;
    double minTouchHeight = 0;
    std::string iconPosition = "left";
    std::string horizontalAlign = "center";
    std::string verticalAlign = "middle";

    ButtonDef() = default;
    explicit ButtonDef(const serial::XmlElement& element) { parse(element); }

    const std::string& skinName(ButtonState state) const;
    const std::string& iconName(ButtonState state) const;
    const std::string& labelId(ButtonState state) const;

    /// A new skin picture for the state, or null when the style names none.
    std::shared_ptr<display::DisplayObject> getSkin(ButtonState state) const;
    std::shared_ptr<display::DisplayObject> getIcon(ButtonState state) const;
    /// The format of the state's label style, or none when the style names no label for it.
    std::optional<TextFormat> getTextFormat(ButtonState state) const;
    /// The first label style named among default, default selected, up and down, else
    /// FALLBACK_LABEL.
    std::string defaultLabelStyle() const;
    /// A new label widget in defaultLabelStyle(), or null without installed views.
    std::shared_ptr<display::DisplayObject> getDefaultLabel() const;

    QUOR_FIELDS(ButtonDef, (KeyedDef),
        (atlas, defaultSkin, upSkin, downSkin, disabledSkin, defaultSelectedSkin, selectedUpSkin, selectedDownSkin,
            overSkin, defaultIcon, upIcon, downIcon, disabledIcon, defaultSelectedIcon, selectedUpIcon,
            selectedDownIcon, defaultLabelId, upLabelId, downLabelId, disabledLabelId, defaultSelectedLabelId,
            selectedUpLabelId, selectedDownLabelId, onCLickSoundId, skinWidth, skinHeight, alpha, paddingTop,
            paddingBottom, paddingLeft, paddingRight, gap, minWidth, minHeight, minTouchWidth, minTouchHeight,
            iconPosition, horizontalAlign, verticalAlign))
};

} // namespace quor::common
