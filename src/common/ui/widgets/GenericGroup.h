#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quor::core {
class DelayedCall;
}

namespace quor::common {

/// A titled vertical group of ready-made controls. A long list is added in slices, one slice per
/// event, so that building it does not stall a frame: only with a slice size of 0 or less are all
/// controls there when setList returns. The group owns its rows: removing one disposes it. A
/// control may publish a field "line" (a separator); the last control of the list has it hidden.
class GenericGroup : public QuorComponent {
public:
    static constexpr std::string_view QUALIFIED_NAME = "quorvane.common.ui.widgets::GenericGroup";
    /// Around the rows inside the background, and the rows' left edge.
    static constexpr double ROW_INSET = 10;
    static constexpr std::string_view LINE_FIELD = "line";

    using Row = std::shared_ptr<display::DisplayObject>;
    using SliceCallback = std::function<void()>;

    std::shared_ptr<QuorAtlasImage> bg;
    std::shared_ptr<QuorAtlasImage> tab;
    std::shared_ptr<QuorLabel> tabLabel;
    /// The title.
    std::string label;
    std::int32_t labelPad = 10;

    QUOR_FIELDS(GenericGroup, (QuorComponent), (bg, tab, tabLabel, label, labelPad))

    void markFields(FieldMarks& marks) const override;

    /// Keeps the first keep rows, disposes the others and adds controls[keep...] slice by slice,
    /// calling onSlice after each slice.
    void setList(
        std::vector<Row> controls, std::int32_t sliceSize = -1, SliceCallback onSlice = {}, std::int32_t keep = 0);
    void setOneElemList(Row control);
    const std::vector<Row>& getList() const { return _rows; }
    void clearGroup();

protected:
    void initialize() override;
    void draw() override;
    void onDispose() override;

private:
    void addSlice();
    void cancelPending();
    void stackRows();

    std::vector<Row> _rows;
    std::vector<Row> _adding;
    std::size_t _next = 0;
    std::size_t _slice = 0;
    SliceCallback _onSlice;
    std::shared_ptr<core::DelayedCall> _pending;
};

} // namespace quor::common
