/*
 * Places a child as soon as the sibling its record names has a place, and otherwise holds it in a
 * waiting list. Every placement is entered under the record's id and may release waiting children,
 * which may release others in turn. Placing sets the size first, then validates, then aligns each
 * axis against the parent's box, since alignment needs the final size.
 */
#include "common/layout/LayoutHelper2.h"

#include "core/logging/DebugTrace.h"
#include "core/logging/Log.h"

#include <algorithm>
#include <cmath>

namespace quor::common {

namespace {
constexpr double HALF = 0.5;

bool isCentre(const std::string& align)
{
    return align == LayoutHelper2::ALIGN_CENTER || align == LayoutHelper2::ALIGN_MIDDLE;
}
} // namespace

LayoutHelper2::LayoutHelper2(double width, double height) : _frame(LayoutFrame::of(width, height))
{
}

void LayoutHelper2::stack(const Object& object, const Record& record)
{
    if (!object || !record) {
        return;
    }
    if (!record->positionParent.empty() && _placed.count(record->positionParent) == 0) {
        _waiting.push_back({object, record});
        return;
    }
    // The parent is known to be placed by now, or none is named; parentBox relies on that.
    place(*object, *record);
    _placed[record->id] = object;
    releaseWaiting();
}

void LayoutHelper2::place(display::DisplayObject& object, const SkinnableDef& record)
{
    const auto parent = parentBox(record);
    if (std::isnan(parent.width) || std::isnan(parent.height)) {
        core::DebugTrace::write("positionParent.height or width is NaN - this is going to be bad");
    }
    // A width or height of zero or less in the record leaves the object's own size on that axis.
    if (record.width > 0) {
        object.setWidth(record.width);
    }
    if (record.height > 0) {
        object.setHeight(record.height);
    }
    _validated.validate(object);
    placeX(object, record, parent);
    placeY(object, record, parent);
}

LayoutHelper2::Box LayoutHelper2::parentBox(const SkinnableDef& record) const
{
    if (record.positionParent.empty()) {
        return {0, 0, _frame.width, _frame.height};
    }
    // The lookup throws for an unknown id, so callers check first. The box is read at this moment;
    // moving the parent later does not move the child.
    const auto& parent = *_placed.at(record.positionParent);
    return {parent.x(), parent.y(), parent.width(), parent.height()};
}

void LayoutHelper2::placeX(display::DisplayObject& object, const SkinnableDef& record, const Box& parent) const
{
    const auto& align = record.horizontalAlign;
    if (align.empty() || align == ALIGN_LEFT) {
        // A record that says nothing leaves the child where its component put it.
        if (record.x != 0 || !record.positionParent.empty()) {
            object.setX(parent.x + record.x);
        }
    } else if (isCentre(align)) {
        // The record's offset is added after aligning: a parent at 100 with width 200, an object
        // 50 wide and an offset of 5 give 100 + 100 - 25 + 5 = 180.
        object.setX(parent.x + parent.width * HALF - object.width() * HALF + record.x);
    } else if (align == ALIGN_RIGHT) {
        object.setX(parent.x + parent.width - object.width() + record.x);
    } else {
        core::Log::warn("Unknown horizontalAlignValue: ", align);
    }
}

void LayoutHelper2::placeY(display::DisplayObject& object, const SkinnableDef& record, const Box& parent) const
{
    const auto& align = record.verticalAlign;
    if (align.empty() || align == ALIGN_TOP) {
        if (record.y != 0 || !record.positionParent.empty()) {
            object.setY(parent.y + record.y);
        }
    } else if (isCentre(align)) {
        object.setY(parent.y + parent.height * HALF - object.height() * HALF + record.y);
    } else if (align == ALIGN_BOTTOM) {
        object.setY(parent.y + parent.height - object.height() + record.y);
    } else if (align == ALIGN_BELOW) {
        // The object's own height plays no part here, as its top edge meets the parent's bottom
        // edge plus the offset.
        object.setY(parent.y + parent.height + record.y);
    } else {
        core::Log::warn("Unknown verticalAlign value: ", align);
    }
}

// Each placement may make another waiting child ready; the first ready one in arrival order goes
// next. A loop rather than recursion, so that a long chain of parents cannot exhaust the stack.
void LayoutHelper2::releaseWaiting()
{
    for (;;) {
        const auto ready = std::find_if(_waiting.begin(), _waiting.end(),
            [this](const Waiting& pending) { return _placed.count(pending.record->positionParent) != 0; });
        if (ready == _waiting.end()) {
            return;
        }
        // Taken out before the erase, which destroys the list entry and invalidates the iterator.
        const auto next = std::move(*ready);
        _waiting.erase(ready);
        place(*next.object, *next.record);
        _placed[next.record->id] = next.object;
    }
}

} // namespace quor::common
