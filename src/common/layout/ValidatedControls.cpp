/*
 * Remembers controls by address, so a control must stay alive for as long as this set is in use.
 */
#include "common/layout/ValidatedControls.h"

#include "engine/controls/Control.h"

namespace quor::common {

void ValidatedControls::validate(display::DisplayObject& object)
{
    auto* control = dynamic_cast<Control*>(&object);
    if (control == nullptr || !_done.insert(&object).second) {
        return;
    }
    control->validate();
}

} // namespace quor::common
