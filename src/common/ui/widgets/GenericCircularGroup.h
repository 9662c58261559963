#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"
#include "common/ui/widgets/IRecyclingRow.h"
#include "engine/serial/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quor {
class Scroller;
}

namespace quor::common {

/// A titled list inside a scroll container that keeps only a screenful of row controls, plus two,
/// however long the list: as the container scrolls, rows that leave the visible window are given
/// the items coming into it. Placement runs when the group is rendered after the scroll position
/// changed; item i always sits at the top margin plus i row heights. The group owns its rows; the
/// items are only read. Without an enclosing scroll container, no items or no rows it shows nothing.
class GenericCircularGroup : public QuorComponent {
public:
    static constexpr std::string_view QUALIFIED_NAME = "quorvane.common.ui.widgets::GenericCircularGroup";
    /// Rows beyond a screenful.
    static constexpr int SPARE_ROWS = 2;
    /// Below the last row inside the background.
    static constexpr double BOTTOM_INSET = 10;

    using RowFactory = std::function<std::shared_ptr<Control>()>;
    /// Called with the row that was tapped.
    using PressCallback = std::function<void(Control& row)>;

    std::shared_ptr<QuorAtlasImage> bg;
    std::shared_ptr<QuorAtlasImage> tab;
    std::shared_ptr<QuorLabel> tabLabel;
    /// The title.
    std::string label;
    std::int32_t labelPad = 10;

    QUOR_FIELDS(GenericCircularGroup, (QuorComponent), (bg, tab, tabLabel, label, labelPad))

    void markFields(FieldMarks& marks) const override;

    /// The owner calls it before setRecylclingBaseElement.
    void setDeltaTopAndBottom(std::int32_t top, std::int32_t bottom, std::int32_t left);
    /// Measures one row (the group must be on the stage), then makes the pool of rows. A row class
    /// must implement IRecyclingRow; a row that measures to no height makes no pool.
    void setRecylclingBaseElement(const RowFactory& makeRow, PressCallback onPress = {});
    template <class Row> void setRecylclingBaseElement(PressCallback onPress = {})
    {
        setRecylclingBaseElement([] { return std::static_pointer_cast<Control>(create<Row>()); }, std::move(onPress));
    }
    /// Replaces the items; the rows are given them again on the next frame.
    void setList(serial::Array items);

    double rowHeight() const { return _rowHeight; }
    const std::vector<std::shared_ptr<Control>>& rows() const { return _rows; }
    /// The index of the item each row shows, -1 for none.
    const std::vector<std::int32_t>& rowItems() const { return _rowItems; }

    void render(display::Painter& painter) override;

protected:
    void draw() override;

private:
    struct Window {
        double top = 0;
        double bottom = 0;
    };

    void resetRing();
    void disposeRows();
    void scrollRows();
    Window window(const Scroller& scroller, double position) const;
    void fillDown(const Window& window);
    void fillUp(const Window& window);
    void show(std::size_t slot, std::int32_t item);
    std::size_t after(std::size_t slot) const { return (slot + 1) % _rows.size(); }
    std::size_t before(std::size_t slot) const { return (slot + _rows.size() - 1) % _rows.size(); }
    bool ringFull() const;
    bool visibleIn(std::size_t slot, const Window& window) const;
    Scroller* enclosingScroller() const;

    double _rowHeight = 0;
    double _lastScroll = -1;
    /// The slots of the ring's top and bottom rows; meaningful while the ring is not empty.
    std::size_t _highest = 0;
    std::size_t _lowest = 0;
    bool _ringEmpty = true;
    std::int32_t _topMargin = 0;
    std::int32_t _bottomMargin = 0;
    std::int32_t _leftMargin = 0;
    std::vector<std::shared_ptr<Control>> _rows;
    std::vector<std::int32_t> _rowItems;
    serial::Array _items;
};

} // namespace quor::common
