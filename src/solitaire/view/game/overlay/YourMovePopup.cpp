/*
 * Names itself and logs in onCreate(), then disposes itself in initialize(), so setup is its whole
 * life.
 */
#include "solitaire/view/game/overlay/YourMovePopup.h"

#include "core/logging/Log.h"

namespace quor::solitaire {

void YourMovePopup::onCreate()
{
    Control::onCreate();
    setName("YourMovePopup");
    core::Log::info("not built yet: YourMovePopup");
}

void YourMovePopup::initialize()
{
    dispose();
}

} // namespace quor::solitaire
