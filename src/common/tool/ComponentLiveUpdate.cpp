/*
 * Brings the widgets of an existing component into line with the slots of its record. The slots
 * are sorted and then walked with a running child position that starts after the component's
 * initial children. A widget that still fits its slot is kept and at most moved; otherwise a fresh
 * one takes over its field, place and text.
 */
#include "common/tool/ComponentLiveUpdate.h"

#include "common/assets/AssetManager.h"
#include "common/ui/ComponentRegistry.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/SlotRecords.h"
#include "core/logging/Log.h"
#include "engine/controls/Button.h"
#include "engine/controls/Label.h"

#include <optional>
#include <typeinfo>

namespace quor::common {

namespace {

constexpr std::string_view DEFAULT_ASSET = "default";

std::optional<std::string> textOf(const display::DisplayObject& widget)
{
    if (const auto* label = dynamic_cast<const Label*>(&widget)) {
        return label->text();
    }
    if (const auto* button = dynamic_cast<const Button*>(&widget)) {
        return button->label();
    }
    // No value means the widget has no text at all; an empty text is a value and is carried over.
    return std::nullopt;
}

void setText(display::DisplayObject& widget, const std::string& text)
{
    if (auto* label = dynamic_cast<Label*>(&widget)) {
        label->setText(text);
    } else if (auto* button = dynamic_cast<Button*>(&widget)) {
        button->setLabel(text);
    }
}

/// Whether the widget stays as it is: it is not built from a record, or the slot asks for the
/// default asset and the widget is exactly of the slot's type (a default widget's own id may read
/// otherwise, "ingame-default"), or it is built from the slot's asset.
bool keeps(const display::DisplayObject& widget, const SkinnableDef& slot)
{
    const auto* built = dynamic_cast<const IQuorComponent*>(&widget);
    if (built == nullptr) {
        return true;
    }
    if (slot.assetId == DEFAULT_ASSET && ComponentRegistry::nameOf(typeid(widget)) == slot.type) {
        return true;
    }
    return built->id() == slot.assetId;
}

// Moves a widget towards lower indices only. For position 4, a widget at index 7 goes to 4, while
// one at index 2 stays, as does one that is not a child.
void moveDown(QuorComponent& component, const display::DisplayObject& widget, int position)
{
    if (component.getChildIndex(&widget) > position) {
        component.setChildIndex(&widget, position);
    }
}

void replace(QuorComponent& component, const std::shared_ptr<display::DisplayObject>& old, const SkinnableDef& slot,
    int position)
{
    std::shared_ptr<display::DisplayObject> fresh;
    try {
        fresh = std::dynamic_pointer_cast<display::DisplayObject>(
            AssetManager::getComponentOfType(slot.assetId, slot.type));
    } catch (const std::exception&) {
        // A failure to build counts as having no new widget, so the old one stays in use.
        fresh.reset();
    }
    // The field is set before the old widget is removed, so a refused replacement leaves the old
    // one where it was.
    if (!fresh || !component.setFieldObject(slot.id, fresh)) {
        core::Log::debug("QuorComponent, no property:", " ", slot.id);
        return;
    }
    // Asked before the removal, which would lose the answer. A widget held in the field but not
    // shown is replaced without being added as a child.
    const bool wasChild = component.getChildIndex(old.get()) >= 0;
    const auto text = textOf(*old);
    old->removeFromParent(true);
    if (wasChild) {
        component.addChildAt(fresh, position);
    }
    if (text) {
        setText(*fresh, *text);
    }
}

} // namespace

void ComponentLiveUpdate::apply(QuorComponent& component)
{
    const auto& record = component.record();
    record->skinnables->sort();
    int position = component.initialChildCount();
    for (const auto& slot : SlotRecords::skinnables(*record)) {
        auto widget = std::dynamic_pointer_cast<display::DisplayObject>(component.fieldObject(slot->id));
        if (!widget) {
            // An empty slot uses up no position: with two initial children and three slots, the
            // second empty, the others aim for 2 and 3.
            continue;
        }
        if (keeps(*widget, *slot)) {
            moveDown(component, *widget, position);
        } else {
            replace(component, widget, *slot, position);
        }
        ++position;
    }
    // Comes after the loop, so that the fresh widgets are already in their fields.
    component.applyExposed();
    component.invalidate(Invalidation::All);
}

} // namespace quor::common
