/*
 * Draws or invalidates the widget behind a registry entry, locking the weak reference on each
 * call.
 */
#include "common/tool/ToolLabelRegistryMember.h"

#include "engine/controls/Control.h"
#include "engine/display/Engine2D.h"

namespace quor::common {

std::shared_ptr<display::Bitmap> ToolLabelRegistryMember::toBitmap() const
{
    const auto widget = component.lock();
    const auto engine = display::Engine2D::current();
    if (!widget || !engine) {
        return nullptr;
    }
    // Validating applies a control's outstanding changes before it is drawn; other display objects
    // have no such step.
    if (auto* control = dynamic_cast<Control*>(widget.get())) {
        control->validate();
    }
    return engine->toBitmap(*widget);
}

void ToolLabelRegistryMember::invalidate() const
{
    if (auto* control = dynamic_cast<Control*>(component.lock().get())) {
        control->invalidate();
    }
}

} // namespace quor::common
