/*
 * Builds a bubbling event on the stack and dispatches it from the given object.
 */
#include "solitaire/view/loading/SolitaireEvent.h"

#include "engine/display/DisplayObject.h"

namespace quor::solitaire {

void SolitaireEvent::bubble(display::DisplayObject& from, const std::string& type)
{
    SolitaireEvent event(type, true);
    from.dispatchEvent(event);
}

} // namespace quor::solitaire
