#pragma once

#include "engine/display/DisplayObject.h"

#include <unordered_set>

namespace quor::common {

/// The kit controls one layout pass has already validated: measuring a control validates it the
/// first time only, so that a pass never draws the same control twice.
class ValidatedControls {
public:
    /// Validates the object now when it is a control not yet validated in this pass.
    void validate(display::DisplayObject& object);

private:
    std::unordered_set<const display::DisplayObject*> _done;
};

} // namespace quor::common
