/*
 * Compares slots by depth first, then by id when depths match or the other is no slot.
 */
#include "common/assets/defs/SkinnableDef.h"

namespace quor::common {

bool SkinnableDef::sortsBefore(const KeyedDef& other) const
{
    const auto* slot = dynamic_cast<const SkinnableDef*>(&other);
    if (!slot || slot->depth == depth) {
        return id < other.id;
    }
    return depth < slot->depth;
}

} // namespace quor::common
