/*
 * Registers RedBadge with the component registry under its NAME string.
 */
#include "solitaire/view/lowernav/RedBadge.h"

#include "common/ui/ComponentRegistry.h"

namespace quor::solitaire {

void RedBadge::registerClass()
{
    common::ComponentRegistry::add<RedBadge>(NAME);
}

} // namespace quor::solitaire
