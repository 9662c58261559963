#pragma once

#include "engine/controls/Control.h"
#include "engine/controls/ScrollAxis.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Signal.h"

#include <memory>
#include <optional>

namespace quor {

enum class ScrollPolicy {
    /// Scrolls when the content is larger than the view.
    Auto,
    /// Always scrolls, bouncing back when the content is smaller.
    On,
    Off,
};

/// A view onto content larger than itself: a finger drags the content, a throw carries on with
/// inertia and comes to rest on a snap position when snapping is on, elastic edges let the content
/// follow past its ends and bounce back, and the mouse wheel scrolls it. The content is clipped to
/// the view unless clipping is switched off.
///
/// A drag starts once the finger has moved MinimumDragDistance points (times the layout scale);
/// from then on the touch is the scroller's and buttons inside do not trigger. Motion runs on the
/// main juggler. Scroll positions grow as the content moves up or left.
class Scroller : public Control {
public:
    static constexpr double MinimumDragDistance = 8;
    /// Points per wheel step.
    static constexpr double WheelStep = 40;

    /// The position changed (by a drag, a throw, a bounce, an animated or an immediate scroll).
    Signal<> onScroll;
    /// A finger that dragged the content was lifted.
    Signal<> onDragEnd;
    /// The content came to rest after moving.
    Signal<> onScrollComplete;

    /// Where the scrolled content lives; add to it what should scroll.
    const std::shared_ptr<display::Sprite>& viewPort() const { return _viewPort; }

    /// A position set directly stops any motion and may stand past the ends (a list held pulled
    /// down); the next drag, throw or scrollToPosition brings it back.
    double horizontalScrollPosition() const { return _horizontal.position(); }
    double verticalScrollPosition() const { return _vertical.position(); }
    void setHorizontalScrollPosition(double position);
    void setVerticalScrollPosition(double position);
    /// Moves to the positions over seconds with a cubic ease-out, or at once for 0.
    void scrollToPosition(double horizontal, double vertical, double seconds = 0);
    void stopScrolling();

    double maxHorizontalScrollPosition() const { return _horizontal.maximum(); }
    double maxVerticalScrollPosition() const { return _vertical.maximum(); }
    /// Replaces the maximum measured from the content; nullopt measures again.
    void setMaxHorizontalScrollPosition(std::optional<double> maximum);
    void setMaxVerticalScrollPosition(std::optional<double> maximum);

    void setHorizontalScrollPolicy(ScrollPolicy policy);
    void setVerticalScrollPolicy(ScrollPolicy policy);
    ScrollPolicy horizontalScrollPolicy() const { return _horizontalPolicy; }
    ScrollPolicy verticalScrollPolicy() const { return _verticalPolicy; }
    void setElasticEdges(bool elastic);
    void setHorizontalElastic(bool elastic) { _horizontal.setElastic(elastic); }
    void setVerticalElastic(bool elastic) { _vertical.setElastic(elastic); }
    /// Throws end on multiples of the interval; 0 for free scrolling.
    void setHorizontalSnapInterval(double interval) { _horizontal.setSnapInterval(interval); }
    void setVerticalSnapInterval(double interval) { _vertical.setSnapInterval(interval); }
    /// Snaps to pages of the view's own size.
    void setSnapToPages(bool snap);
    bool clipContent() const { return _clip; }
    void setClipContent(bool clip);

    bool isDragging() const { return _dragging; }
    bool isScrolling() const { return _horizontal.moving() || _vertical.moving(); }
    /// A mouse wheel step over the scroller; what the stage passes on as other input.
    void handleWheel(const InputEvent& input);
    /// Runs the motion on; the main juggler calls it every frame while something moves.
    void advance(double elapsedMs);

    /// The whole view takes touches, also where no content lies under the finger.
    std::shared_ptr<display::DisplayObject> hitTest(const display::Point& local) override;

protected:
    void onCreate() override;
    void onDispose() override;
    void initialize() override;
    void draw() override;
    /// The size of what is scrolled, measured from the view port's children by default.
    virtual display::Rectangle contentBounds() const;

private:
    class Motion;

    void handleTouch(display::Event& event);
    void updateRanges();
    void applyPosition();
    void startMotion();
    bool scrolls(ScrollPolicy policy, double maximum) const;

    std::shared_ptr<display::Sprite> _viewPort;
    std::shared_ptr<Motion> _motion;
    Connection _wheel;
    ScrollAxis _horizontal;
    ScrollAxis _vertical;
    ScrollPolicy _horizontalPolicy = ScrollPolicy::Auto;
    ScrollPolicy _verticalPolicy = ScrollPolicy::Auto;
    std::optional<double> _fixedMaxHorizontal;
    std::optional<double> _fixedMaxVertical;
    bool _snapToPages = false;
    bool _clip = true;
    std::optional<int> _touchId;
    double _startX = 0;
    double _startY = 0;
    bool _dragging = false;
    bool _wasMoving = false;
    double _shownX = 0;
    double _shownY = 0;
};

} // namespace quor
