#pragma once

#include "engine/display/Event.h"

#include <string>

namespace quor::display {
class DisplayObject;
}

namespace quor::solitaire {

/// A request of a view to the view root that the view cannot reach itself. Sent bubbling from the
/// view, it climbs to the view root, which stops it and answers it.
class SolitaireEvent : public display::Event {
public:
    static constexpr const char* SHOW_LOADING_ANIM = "showLoadingAnim";
    static constexpr const char* HIDE_LOADING_ANIM = "hideLoadingAnim";

    explicit SolitaireEvent(std::string type, bool bubbles = false) : Event(std::move(type), bubbles) { }

    /// Sends a bubbling event of that type from the object.
    static void bubble(display::DisplayObject& from, const std::string& type);
};

} // namespace quor::solitaire
