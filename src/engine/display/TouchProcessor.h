#pragma once

#include "engine/display/Touch.h"

#include <memory>
#include <optional>
#include <vector>

namespace quor::display {

class Stage;

/// Turns pointer input in stage points into touches and sends them as TouchEvents.
/// A second tap that begins within MultiTapTimeMs of the end of the last one, and within
/// MultiTapDistance points of it, counts one more tap. Without multi-touch only the first pointer
/// down is followed. While touches are ignored, pointer input goes nowhere, and touches that were
/// down are forgotten without an end.
/// When a hovering pointer moves onto another object, the old target receives the hover touch too
/// (its target now outside the old one), which is how it learns that the pointer left.
class TouchProcessor {
public:
    static constexpr double MultiTapTimeMs = 300;
    static constexpr double MultiTapDistance = 25;

    explicit TouchProcessor(Stage& stage) : _stage(stage) { }

    void pointerDown(int id, double x, double y);
    void pointerMove(int id, double x, double y);
    void pointerUp(int id, double x, double y);
    void pointerHover(int id, double x, double y);

    bool ignoreTouches() const { return _ignore; }
    void setIgnoreTouches(bool ignore);
    bool multiTouch() const { return _multiTouch; }
    void setMultiTouch(bool multiTouch) { _multiTouch = multiTouch; }

    const std::vector<Touch>& activeTouches() const { return _touches; }

private:
    Touch* find(int id);
    std::shared_ptr<DisplayObject> hit(double x, double y);
    void dispatch(const Touch& changed, const std::shared_ptr<DisplayObject>& target);
    int tapCountAt(double x, double y, double nowMs) const;
    void endHover(int id, const std::shared_ptr<DisplayObject>& newTarget);

    struct LastTap {
        double x = 0;
        double y = 0;
        double timeMs = 0;
        int count = 0;
    };

    Stage& _stage;
    std::vector<Touch> _touches;
    std::optional<LastTap> _lastTap;
    bool _ignore = false;
    bool _multiTouch = false;
};

} // namespace quor::display
