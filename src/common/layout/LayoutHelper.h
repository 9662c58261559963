#pragma once

#include "common/layout/LayoutFrame.h"
#include "common/layout/ValidatedControls.h"
#include "engine/display/DisplayObject.h"

#include <memory>
#include <string_view>
#include <vector>

namespace quor {
class Control;
class Header;
} // namespace quor

namespace quor::common {

/// Places display objects step by step, in logical points: stacked downwards below a cursor,
/// aligned left, centred or right between side margins, or gathered into a row that is placed as
/// a whole when it ends. Make a new one for every layout pass; it keeps nothing between passes.
/// Objects are measured after being validated, once per placer.
class LayoutHelper {
public:
    static constexpr std::string_view ALIGN_LEFT = "left";
    static constexpr std::string_view ALIGN_RIGHT = "right";
    static constexpr std::string_view ALIGN_CENTER = "center";
    static constexpr std::string_view ALIGN_TOP = "top";
    static constexpr std::string_view ALIGN_BOTTOM = "bottom";
    static constexpr double DEFAULT_PAD = 10;
    static constexpr double DEFAULT_MARGIN = 10;

    using Object = std::shared_ptr<display::DisplayObject>;

    double layoutWidth = 0;
    double layoutHeight = 0;
    /// The left and the right margin.
    double marginX = DEFAULT_MARGIN;
    /// Kept for callers; placement does not use it.
    double marginY = DEFAULT_MARGIN;

    explicit LayoutHelper(double width = LayoutFrame::FULL_SIZE, double height = LayoutFrame::FULL_SIZE);

    /// Places the object pad below the cursor, or appends it to the open row. An object whose size
    /// is not a number is not placed; the cursor still moves by twice the pad.
    void stack(const Object& object, double pad = DEFAULT_PAD, std::string_view align = ALIGN_LEFT);
    /// Stacks each in order; the first one gets no pad when a row is open.
    void stackVector(const std::vector<Object>& controls, double pad, std::string_view align = ALIGN_LEFT);
    void startRow(double pad = DEFAULT_PAD);
    /// Places the row's members side by side and moves the cursor below the row.
    void endRow(std::string_view horizontal = ALIGN_LEFT, std::string_view vertical = ALIGN_CENTER);
    void padY(double amount) { _cursor += amount; }
    /// Widens both side margins.
    void padX(double amount) { marginX += amount; }
    void prevalidate(display::DisplayObject* object);
    void centerX(Control& control);
    void centerY(Control& control);
    /// Stretches a screen header across the frame and moves the cursor below it.
    void header(Header& header);

    /// The cursor: the bottom of what was placed last.
    double height() const { return _cursor; }
    /// The widest right edge so far.
    double width() const { return _widest; }

private:
    struct RowMember {
        Object object;
        double pad = 0;
    };

    void widen(const display::DisplayObject& object);

    double _cursor = 0;
    double _widest = 0;
    bool _rowOpen = false;
    std::vector<RowMember> _row;
    double _rowWidth = 0;
    double _rowHeight = 0;
    ValidatedControls _validated;
};

} // namespace quor::common
