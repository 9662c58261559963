#include "common/ui/widgets/GenericGroup.h"

#include "core/utils/DelayedCall.h"
#include "engine/serial/Fields.h"

#include <algorithm>
#include <cmath>

namespace quor::common {

namespace {

/// Hides the separator of a control that publishes one.
void hideLine(display::DisplayObject& control)
{
    const auto* reflected = dynamic_cast<const serial::Reflected*>(&control);
    if (reflected == nullptr) {
        return;
    }
    const auto* field = reflected->fieldTable().find(GenericGroup::LINE_FIELD);
    if (field == nullptr) {
        return;
    }
    if (auto line = std::dynamic_pointer_cast<display::DisplayObject>(field->getObject(*reflected))) {
        line->setVisible(false);
    }
}

} // namespace

void GenericGroup::markFields(FieldMarks& marks) const
{
    QuorComponent::markFields(marks);
    marks.skinnable("bg").skinnable("tab").skinnable("tabLabel").exposed("label").exposed("labelPad");
}

void GenericGroup::setList(std::vector<Row> controls, std::int32_t sliceSize, SliceCallback onSlice, std::int32_t keep)
{
    const auto kept = static_cast<std::size_t>(std::max(keep, 0));
    while (_rows.size() > kept) {
        auto row = std::move(_rows.back());
        _rows.pop_back();
        if (row) {
            row->removeFromParent(true);
        }
    }
    setVisible(!controls.empty());
    cancelPending();
    _onSlice = std::move(onSlice);
    _adding = std::move(controls);
    _next = std::min(kept, _adding.size());
    _slice = sliceSize <= 0 ? _adding.size() : static_cast<std::size_t>(sliceSize);
    addSlice();
}

void GenericGroup::setOneElemList(Row control)
{
    setList({std::move(control)});
}

void GenericGroup::clearGroup()
{
    for (auto& row : _rows) {
        if (row) {
            row->removeFromParent(true);
        }
    }
    _rows.clear();
}

void GenericGroup::addSlice()
{
    _pending.reset();
    if (!_adding.empty()) {
        // Up to and including next + slice, never past the last control.
        const auto last = std::min(_next + _slice, _adding.size() - 1);
        for (auto index = _next; index <= last && index < _adding.size(); ++index) {
            const auto& control = _adding[index];
            _rows.push_back(control);
            if (control) {
                addChild(control);
            }
        }
        _next = last + 1;
        if (_adding.back()) {
            hideLine(*_adding.back());
        }
    }
    invalidate();
    calculateSize();
    if (_next < _adding.size()) {
        _pending = core::DelayedCall::call(0, bind([this] { addSlice(); }));
    } else {
        cancelPending();
    }
    if (_onSlice) {
        _onSlice();
    }
}

void GenericGroup::cancelPending()
{
    if (_pending) {
        _pending->dispose();
        _pending.reset();
    }
}

void GenericGroup::initialize()
{
    QuorComponent::initialize();
    setVisible(!_rows.empty());
}

void GenericGroup::draw()
{
    if (tabLabel) {
        tabLabel->setText(label);
    }
    QuorComponent::draw();
    stackRows();
    if (tab && tabLabel) {
        tab->setWidth(tabLabel->width() + labelPad);
    }
    calculateSize();
}

void GenericGroup::stackRows()
{
    const double top = bg ? bg->y() : 0;
    double bottom = top + ROW_INSET;
    for (const auto& row : _rows) {
        if (!row) {
            continue;
        }
        if (auto* control = dynamic_cast<Control*>(row.get())) {
            control->validate();
        }
        if (std::isnan(row->width()) || std::isnan(row->height())) {
            continue;
        }
        row->setPosition(ROW_INSET, bottom);
        bottom += row->height();
    }
    if (bg) {
        bg->setHeight(bottom - top + ROW_INSET);
    }
}

void GenericGroup::onDispose()
{
    cancelPending();
    _rows.clear();
    _adding.clear();
    _onSlice = nullptr;
    QuorComponent::onDispose();
}

} // namespace quor::common
