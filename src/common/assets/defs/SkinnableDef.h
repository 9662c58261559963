#pragma once

#include "common/assets/defs/KeyedDef.h"

#include <cstdint>
#include <string>

namespace quor::common {

/// One child-widget slot of a component's layout: the public field that receives the child, what
/// it is built from and how it is placed. Slots order themselves by depth, then by id.
class SkinnableDef : public KeyedDef {
public:
    /// A button, toggle, label, image, atlas picture, effect, movie or data-file id, a picture
    /// file's asset id, or the qualified class name of a child component.
    std::string assetId = "default";
    /// The qualified class name of the child's widget or item class.
    std::string type;
    /// "left" (also when unset), "center" or "middle", "right".
    std::string horizontalAlign;
    /// "top" (also when unset), "center" or "middle", "bottom", or "stack": just below the
    /// position parent.
    std::string verticalAlign;
    std::int32_t x = 0;
    std::int32_t y = 0;
    /// Above 0: the size given to the child before it is placed.
    std::int32_t width = 0;
    std::int32_t height = 0;
    /// The slot this child is placed against; unset: the component's layout frame.
    std::string positionParent;
    std::int32_t depth = 0;
    /// Built and placed, but added by the component's own code.
    bool delayParenting = false;

    SkinnableDef() = default;
    explicit SkinnableDef(std::string slotId) { id = std::move(slotId); }
    explicit SkinnableDef(const serial::XmlElement& element) { parse(element); }

    bool sortsBefore(const KeyedDef& other) const override;

    QUOR_FIELDS(SkinnableDef, (KeyedDef),
        (assetId, type, horizontalAlign, verticalAlign, x, y, width, height, positionParent, depth, delayParenting))
};

} // namespace quor::common
