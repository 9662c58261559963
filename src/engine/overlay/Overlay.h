#pragma once

#include "engine/overlay/OverlayItem.h"
#include "engine/runtime/Input.h"

#include <memory>
#include <optional>
#include <string>

namespace quor {

class OverlayRenderer;

/// The runtime's plain display layer: a tree of rectangles, texts and pictures in design points,
/// drawn above everything the GPU stage draws and seeing input before the stage does. It works
/// before the stage exists (the start-up splash, the emergency notice).
///
/// Create it with create<Overlay>(); it attaches itself to the runtime and stops when disposed.
/// Points become pixels by scale(): the design's width across the drawable, as on the stage, unless
/// setScale() fixed one. A press that lands on an item taking taps belongs to the
/// overlay until its release, and the stage sees none of it.
class Overlay : public Object {
public:
    Overlay();
    ~Overlay() override;

    std::shared_ptr<OverlayItem> root() const { return _root; }

    /// Pixels per point; 0 or less goes back to fitting the drawable.
    void setScale(double pixelsPerPoint);
    double scale() const;
    /// The height the drawable shows in points at the fitted scale: the design's height until the
    /// window exists, more or less on a taller or shorter window.
    static double heightPoints();

    /// The topmost visible item taking taps under a point, in points; null when none.
    std::shared_ptr<OverlayItem> hitTest(double x, double y) const;
    /// Handles an event of the window, in pixels; sets event.stopped when the overlay took it.
    void handleInput(const InputEvent& event);
    /// Draws the tree into the present GL context. The runtime calls it after the stage's frame.
    void render();
    /// Why the overlay cannot draw, when it cannot.
    const std::optional<std::string>& error() const { return _error; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void drawTree(OverlayItem& item, double x, double y, double alpha);
    void release(const InputEvent& event, double x, double y);

    std::shared_ptr<OverlayItem> _root;
    std::unique_ptr<OverlayRenderer> _renderer;
    std::weak_ptr<OverlayItem> _pressed;
    std::optional<std::string> _error;
    double _scale = 0;
    double _drawScale = 1;
};

} // namespace quor
