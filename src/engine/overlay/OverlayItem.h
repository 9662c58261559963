#pragma once

#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"

#include <memory>
#include <vector>

namespace quor {

class OverlayRenderer;

/// Where an item lands on the drawable: its top-left corner in pixels, the scale from points to
/// pixels and the opacity it inherits from its parents.
struct OverlayPlacement {
    double x = 0;
    double y = 0;
    double scale = 1;
    double alpha = 1;
};

/// One item of the overlay's tree, in design points relative to its parent. A parent owns its
/// children and draws them after itself, in order. An item that takes taps swallows the pointer
/// events that land on it, so that the stage below never sees them; its onTap fires when a press
/// that began on it is released on it. Changes ask the runtime for a frame.
class OverlayItem : public Object {
public:
    Signal<> onTap;

    void setPosition(double x, double y);
    double x() const { return _x; }
    double y() const { return _y; }
    void setSize(double width, double height);
    virtual double width() const { return _width; }
    virtual double height() const { return _height; }
    void setAlpha(double alpha);
    double alpha() const { return _alpha; }
    void setVisible(bool visible);
    bool visible() const { return _visible; }
    void setTappable(bool tappable) { _tappable = tappable; }
    bool tappable() const { return _tappable; }

    void addChild(const std::shared_ptr<OverlayItem>& child);
    void removeChild(const std::shared_ptr<OverlayItem>& child);
    void removeFromParent();
    const std::vector<std::shared_ptr<OverlayItem>>& children() const { return _children; }
    std::shared_ptr<OverlayItem> parent() const { return _parent.lock(); }

    /// The top-left corner in the overlay's points, through every parent.
    double globalX() const;
    double globalY() const;
    /// Whether a point of the overlay, in points, lies on this item.
    bool containsGlobal(double x, double y) const;

    /// Draws this item only; the overlay walks the children.
    virtual void draw(OverlayRenderer& renderer, const OverlayPlacement& at);

protected:
    void onDispose() override;
    /// Asks the runtime to draw the next frame.
    static void changed();

private:
    double _x = 0;
    double _y = 0;
    double _width = 0;
    double _height = 0;
    double _alpha = 1;
    bool _visible = true;
    bool _tappable = false;
    std::vector<std::shared_ptr<OverlayItem>> _children;
    std::weak_ptr<OverlayItem> _parent;
};

} // namespace quor
