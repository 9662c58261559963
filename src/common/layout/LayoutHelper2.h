#pragma once

#include "common/assets/defs/SkinnableDef.h"
#include "common/layout/LayoutFrame.h"
#include "common/layout/ValidatedControls.h"
#include "engine/display/DisplayObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quor::common {

/// Places the children of a layout-driven component from their slot records: each is sized, then
/// aligned against its position parent (a sibling slot placed earlier in the same pass) or, without
/// one, against the frame's rectangle at the component's origin. A child whose position parent is
/// not placed yet waits and is placed as soon as it is; one whose parent never is keeps its
/// position. Make a new one for every layout pass.
class LayoutHelper2 {
public:
    static constexpr std::string_view ALIGN_LEFT = "left";
    static constexpr std::string_view ALIGN_RIGHT = "right";
    static constexpr std::string_view ALIGN_CENTER = "center";
    static constexpr std::string_view ALIGN_MIDDLE = "middle";
    static constexpr std::string_view ALIGN_TOP = "top";
    static constexpr std::string_view ALIGN_BOTTOM = "bottom";
    /// Directly below the position parent.
    static constexpr std::string_view ALIGN_BELOW = "stack";

    using Object = std::shared_ptr<display::DisplayObject>;
    using Record = std::shared_ptr<const SkinnableDef>;

    explicit LayoutHelper2(double width = LayoutFrame::FULL_SIZE, double height = LayoutFrame::FULL_SIZE);

    void stack(const Object& object, const Record& record);

    double layoutWidth() const { return _frame.width; }
    double layoutHeight() const { return _frame.height; }

private:
    struct Box {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };
    struct Waiting {
        Object object;
        Record record;
    };

    void place(display::DisplayObject& object, const SkinnableDef& record);
    Box parentBox(const SkinnableDef& record) const;
    void placeX(display::DisplayObject& object, const SkinnableDef& record, const Box& parent) const;
    void placeY(display::DisplayObject& object, const SkinnableDef& record, const Box& parent) const;
    void releaseWaiting();

    LayoutFrame _frame;
    std::unordered_map<std::string, Object> _placed;
    std::vector<Waiting> _waiting;
    ValidatedControls _validated;
};

} // namespace quor::common
