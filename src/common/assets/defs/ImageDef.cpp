/*
 * Passes the grid text to Scale9Text; getScale9 does not check hasScale9 itself, so callers ask
 * first.
 */
#include "common/assets/defs/ImageDef.h"

#include "common/assets/defs/Scale9Text.h"

namespace quor::common {

bool ImageDef::hasScale9() const
{
    return Scale9Text::given(scale9);
}

display::Rectangle ImageDef::getScale9() const
{
    return Scale9Text::rectangle(scale9);
}

} // namespace quor::common
