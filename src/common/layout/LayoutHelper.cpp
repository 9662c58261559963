/*
 * Computes positions from a running cursor that each placement moves down. Outside a row, stack
 * positions an object at once; between startRow and endRow it only collects members and adds up
 * their size, since the alignment of a row depends on its total width. Sizes are read after
 * validation throughout.
 */
#include "common/layout/LayoutHelper.h"

#include "engine/controls/Header.h"

#include <algorithm>
#include <cmath>

namespace quor::common {

namespace {
constexpr double HALF = 0.5;
} // namespace

LayoutHelper::LayoutHelper(double width, double height)
{
    const auto frame = LayoutFrame::of(width, height);
    layoutWidth = frame.width;
    layoutHeight = frame.height;
}

void LayoutHelper::stack(const Object& object, double pad, std::string_view align)
{
    if (!object) {
        return;
    }
    _validated.validate(*object);
    const auto objectWidth = object->width();
    const auto objectHeight = object->height();
    // Adding such a size to the cursor or the row totals would turn every later position into NaN
    // as well.
    if (std::isnan(objectWidth) || std::isnan(objectHeight)) {
        _cursor += 2 * pad;
        return;
    }
    if (_rowOpen) {
        _row.push_back({object, pad});
        _rowWidth += pad + objectWidth;
        _rowHeight = std::max(_rowHeight, objectHeight);
        widen(*object);
        return;
    }
    if (align == ALIGN_RIGHT) {
        object->setX(layoutWidth - marginX - objectWidth);
    } else if (align == ALIGN_CENTER) {
        object->setX((layoutWidth - objectWidth) * HALF);
    } else {
        object->setX(marginX);
    }
    // With the cursor at 40, a pad of 10 and a height of 20, the object goes to 50 and the cursor
    // to 70.
    object->setY(_cursor + pad);
    _cursor = object->y() + objectHeight;
    widen(*object);
}

void LayoutHelper::stackVector(const std::vector<Object>& controls, double pad, std::string_view align)
{
    bool first = true;
    for (const auto& control : controls) {
        stack(control, first && _rowOpen ? 0 : pad, align);
        first = false;
    }
}

void LayoutHelper::startRow(double pad)
{
    _rowOpen = true;
    _row.clear();
    _rowWidth = 0;
    _rowHeight = 0;
    _cursor += pad;
}

// Members 30 and 50 wide with pads 0 and 10 make a row of 90. Centred in a layout width of 200 it
// starts at 55, so the members go to 55 and 95.
void LayoutHelper::endRow(std::string_view horizontal, std::string_view vertical)
{
    double start = 0;
    if (horizontal == ALIGN_LEFT) {
        start = marginX;
    } else if (horizontal == ALIGN_RIGHT) {
        start = layoutWidth - marginX - _rowWidth;
    } else {
        start = (layoutWidth - _rowWidth) * HALF;
    }
    for (const auto& member : _row) {
        auto& object = *member.object;
        object.setX(start + member.pad);
        start += member.pad + object.width();
        if (vertical == ALIGN_CENTER) {
            object.setY(_cursor + (_rowHeight - object.height()) * HALF);
        } else if (vertical == ALIGN_BOTTOM) {
            object.setY(_cursor + _rowHeight - object.height());
        } else {
            object.setY(_cursor);
        }
    }
    // The cursor stays at the top of the row until here, because every member's vertical position
    // is taken from it.
    _cursor += _rowHeight;
    _rowOpen = false;
    _row.clear();
}

void LayoutHelper::prevalidate(display::DisplayObject* object)
{
    if (object != nullptr) {
        _validated.validate(*object);
    }
}

void LayoutHelper::centerX(Control& control)
{
    _validated.validate(control);
    control.setX((layoutWidth - control.width()) * HALF);
}

void LayoutHelper::centerY(Control& control)
{
    _validated.validate(control);
    control.setY((layoutHeight - control.height()) * HALF);
}

void LayoutHelper::header(Header& header)
{
    // Set before validation, so that the height read below belongs to the stretched header.
    header.setWidth(layoutWidth);
    _validated.validate(header);
    _cursor = header.y() + header.height();
}

void LayoutHelper::widen(const display::DisplayObject& object)
{
    _widest = std::max(_widest, object.x() + object.width());
}

} // namespace quor::common
