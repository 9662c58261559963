#include "common/ui/widgets/GenericCircularGroup.h"

#include "core/logging/Log.h"
#include "core/utils/AppUtil.h"
#include "engine/controls/Scroller.h"

#include <algorithm>
#include <cmath>

namespace quor::common {

namespace {
constexpr double ROUNDING = 0.5;
/// Rows lower than this would make a pool without bound.
constexpr double MIN_ROW_HEIGHT = 1;
} // namespace

void GenericCircularGroup::markFields(FieldMarks& marks) const
{
    QuorComponent::markFields(marks);
    marks.skinnable("bg").skinnable("tab").skinnable("tabLabel").exposed("label").exposed("labelPad");
}

void GenericCircularGroup::setDeltaTopAndBottom(std::int32_t top, std::int32_t bottom, std::int32_t left)
{
    _topMargin = top;
    _bottomMargin = bottom;
    _leftMargin = left;
}

void GenericCircularGroup::setRecylclingBaseElement(const RowFactory& makeRow, PressCallback onPress)
{
    disposeRows();
    auto probe = makeRow ? makeRow() : nullptr;
    if (!probe) {
        return;
    }
    addChild(probe);
    probe->validate();
    _rowHeight = probe->height();
    probe->removeFromParent(true);
    if (!(_rowHeight >= MIN_ROW_HEIGHT) || !std::isfinite(_rowHeight)) {
        core::Log::warn("A recycling list's row measures no height: ", _rowHeight);
        _rowHeight = 0;
        return;
    }
    const auto poolSize
        = static_cast<std::size_t>(core::AppUtil::fullSizeHeight() / _rowHeight + ROUNDING) + SPARE_ROWS;
    for (std::size_t made = 0; made < poolSize; ++made) {
        auto row = makeRow();
        if (!row) {
            continue;
        }
        auto* recycling = dynamic_cast<IRecyclingRow*>(row.get());
        if (recycling != nullptr && recycling->releaseSignal() != nullptr && onPress) {
            recycling->releaseSignal()->add(*this, [onPress, weakRow = std::weak_ptr<Control>(row)] {
                if (auto pressed = weakRow.lock()) {
                    onPress(*pressed);
                }
            });
        }
        row->setX(_leftMargin);
        row->setVisible(false);
        addChild(row);
        _rows.push_back(std::move(row));
        _rowItems.push_back(-1);
    }
    resetRing();
}

void GenericCircularGroup::setList(serial::Array items)
{
    _items = std::move(items);
    resetRing();
    invalidate();
}

void GenericCircularGroup::resetRing()
{
    _lastScroll = -1;
    _ringEmpty = true;
    for (std::size_t slot = 0; slot < _rows.size(); ++slot) {
        _rowItems[slot] = -1;
        _rows[slot]->setVisible(false);
    }
}

void GenericCircularGroup::disposeRows()
{
    for (auto& row : _rows) {
        row->removeFromParent(true);
    }
    _rows.clear();
    _rowItems.clear();
    _ringEmpty = true;
}

void GenericCircularGroup::draw()
{
    if (tabLabel) {
        tabLabel->setText(label);
    }
    QuorComponent::draw();
    if (bg) {
        bg->setHeight(_rowHeight * static_cast<double>(_items.size() + 1) + BOTTOM_INSET);
    }
    if (tab && tabLabel) {
        tab->setWidth(tabLabel->width() + labelPad);
    }
    calculateSize();
}

void GenericCircularGroup::render(display::Painter& painter)
{
    scrollRows();
    QuorComponent::render(painter);
}

Scroller* GenericCircularGroup::enclosingScroller() const
{
    for (auto above = parent(); above; above = above->parent()) {
        if (auto* scroller = dynamic_cast<Scroller*>(above.get())) {
            return scroller;
        }
    }
    return nullptr;
}

void GenericCircularGroup::scrollRows()
{
    if (_rows.empty() || _items.empty()) {
        return;
    }
    auto* scroller = enclosingScroller();
    if (scroller == nullptr) {
        return;
    }
    const double position = scroller->verticalScrollPosition();
    if (position == _lastScroll) {
        return;
    }
    _lastScroll = position;
    const auto shown = window(*scroller, position);
    if (_ringEmpty) {
        _ringEmpty = false;
        _highest = 0;
        _lowest = 0;
        show(0, 0);
    }
    fillDown(shown);
    fillUp(shown);
}

GenericCircularGroup::Window GenericCircularGroup::window(const Scroller& scroller, double position) const
{
    const double groupY = getTransformationMatrix(scroller.viewPort().get()).ty;
    Window shown;
    shown.top = position - groupY;
    shown.bottom = shown.top + core::AppUtil::fullSizeHeight();
    shown.top = std::max(shown.top, static_cast<double>(_topMargin));
    shown.bottom = std::min(shown.bottom, height() - _bottomMargin);
    return shown;
}

// A full ring gives up its far row only once that row has left the window, so that rows do not
// swap back and forth between the two ends on one position.
void GenericCircularGroup::fillDown(const Window& shown)
{
    const auto lastItem = static_cast<std::int32_t>(_items.size() - 1);
    while (_rows[_lowest]->y() < shown.bottom && _rowItems[_lowest] != lastItem) {
        if (ringFull() && visibleIn(_highest, shown)) {
            return;
        }
        const auto next = after(_lowest);
        if (next == _highest) {
            _highest = after(_highest);
        }
        show(next, _rowItems[_lowest] + 1);
        _lowest = next;
    }
}

void GenericCircularGroup::fillUp(const Window& shown)
{
    while (_rowItems[_highest] != 0 && _rows[_highest]->y() > shown.top) {
        if (ringFull() && visibleIn(_lowest, shown)) {
            return;
        }
        const auto previous = before(_highest);
        if (previous == _lowest) {
            _lowest = before(_lowest);
        }
        show(previous, _rowItems[_highest] - 1);
        _highest = previous;
    }
}

bool GenericCircularGroup::ringFull() const
{
    return after(_lowest) == _highest;
}

bool GenericCircularGroup::visibleIn(std::size_t slot, const Window& shown) const
{
    const double top = _rows[slot]->y();
    return top + _rowHeight > shown.top && top < shown.bottom;
}

void GenericCircularGroup::show(std::size_t slot, std::int32_t item)
{
    const auto& row = _rows[slot];
    _rowItems[slot] = item;
    row->setY(_topMargin + item * _rowHeight);
    if (auto* recycling = dynamic_cast<IRecyclingRow*>(row.get())) {
        recycling->update(_items[static_cast<std::size_t>(item)], item);
    }
    row->setVisible(true);
}

} // namespace quor::common
