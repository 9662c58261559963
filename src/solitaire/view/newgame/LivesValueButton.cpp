/*
 * Adds LivesValueButton to the component registry, keyed by its NAME constant.
 */
#include "solitaire/view/newgame/LivesValueButton.h"

#include "common/ui/ComponentRegistry.h"

namespace quor::solitaire {

void LivesValueButton::registerClass()
{
    common::ComponentRegistry::add<LivesValueButton>(NAME);
}

} // namespace quor::solitaire
