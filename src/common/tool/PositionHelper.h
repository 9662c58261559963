#pragma once

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/KeyboardEvent.h"
#include "engine/overlay/OverlayItem.h"
#include "engine/overlay/OverlayText.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"

#include <memory>
#include <string>

namespace quor::common {

/// A developer overlay of the desktop build that moves and measures the children of a control
/// with keys: Q shows or hides it (the first Q selects the first child), P and N select the next
/// and the previous child, skipping those whose name contains the excluded text, and the arrow
/// keys move the selected child by a point, or ten with Shift. While shown, its text field (as
/// large as the stage, on the native layer that setLayer gives) tells the child's position from
/// each edge and from the centre of the logical screen. It follows the control on and off the
/// stage; on devices it does nothing. The control's owner keeps it and disposes it.
class PositionHelper : public Object {
public:
    static constexpr double FINE_STEP = 1;
    static constexpr double COARSE_STEP = 10;

    PositionHelper(std::shared_ptr<display::DisplayObjectContainer> control, std::string excludes = {});

    /// The native layer the text field goes on; the application sets its overlay's root at start.
    static void setLayer(const std::shared_ptr<OverlayItem>& layer);

    bool shown() const { return _shown; }
    /// The child selected, or null.
    std::shared_ptr<display::DisplayObject> selected() const;
    /// What the overlay says; empty on devices.
    std::string text() const { return _text ? _text->text() : std::string(); }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void arrive();
    void leave();
    void handleKey(const display::KeyboardEvent& event);
    void toggle();
    void select(int step);
    bool excluded(const display::DisplayObject& child) const;
    void move(double dx, double dy);
    void describe();

    std::weak_ptr<display::DisplayObjectContainer> _control;
    std::string _excludes;
    std::shared_ptr<OverlayText> _text;
    Connection _keys;
    int _selected = -1;
    bool _shown = false;
    bool _everShown = false;
};

} // namespace quor::common
