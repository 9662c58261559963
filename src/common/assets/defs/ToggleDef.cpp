/*
 * Makes a new skin on each call from the style's atlas, skin name and size.
 */
#include "common/assets/defs/ToggleDef.h"

#include "common/assets/defs/AtlasSkin.h"
#include "engine/display/DisplayObject.h"

namespace quor::common {

std::shared_ptr<display::DisplayObject> ToggleDef::getOnSkin() const
{
    return AtlasSkin::make(atlas, onSkin, skinWidth, skinHeight);
}

} // namespace quor::common
