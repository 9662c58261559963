#pragma once

#include "common/assets/defs/KeyedDef.h"

#include <cstdint>
#include <memory>
#include <string>

namespace quor::display {
class DisplayObject;
}

namespace quor::common {

/// A toggle-switch style: the track skin, the thumb's button style and the label styles of the
/// off and on captions.
class ToggleDef : public KeyedDef {
public:
    static constexpr std::int32_t DEFAULT_SKIN_WIDTH = 74;
    static constexpr std::int32_t DEFAULT_SKIN_HEIGHT = 33;

    std::string atlas = "ingame";
    std::string onSkin = "inset_skin";
    std::string thumbButtonId = "default";
    std::string defaultLabelId = "default";
    std::string onLabelId = "default";
    std::int32_t skinWidth = DEFAULT_SKIN_WIDTH;
    std::int32_t skinHeight = DEFAULT_SKIN_HEIGHT;
    std::string trackLayoutMode = "single";
    std::int32_t paddingTop = 0;
    std::int32_t paddingLeft = 0;
    std::int32_t paddingRight = 0;

    ToggleDef() = default;
    explicit ToggleDef(const serial::XmlElement& element) { parse(element); }

    /// A new track skin, or null when the style names none; the caller owns it.
    std::shared_ptr<display::DisplayObject> getOnSkin() const;

    QUOR_FIELDS(ToggleDef, (KeyedDef),
        (atlas, onSkin, thumbButtonId, defaultLabelId, onLabelId, skinWidth, skinHeight, trackLayoutMode, paddingTop,
            paddingLeft, paddingRight))
};

} // namespace quor::common
