#include "solitaire/view/SolitaireClasses.h"

#include "common/ui/ComponentRegistry.h"
#include "solitaire/view/notification/XLocalNotification.h"

namespace quor::solitaire {

void registerSolitaireClasses()
{
    common::registerCommonClasses();
    XLocalNotification::registerClass();
}

} // namespace quor::solitaire
