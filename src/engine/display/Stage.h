#pragma once

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/TouchProcessor.h"
#include "engine/runtime/Input.h"

#include <cstdint>
#include <memory>

namespace quor::display {

/// The top of the display tree: its size in points, its background colour and the input that
/// arrives from the window. Window pixels become points by dividing by the touch scale.
/// Touches go to the object under them (the stage itself when nothing else is there) as bubbling
/// TouchEvents; keys go to the stage as KeyboardEvents; other input (text, wheel) is passed on
/// through onOtherInput.
class Stage : public DisplayObjectContainer {
public:
    Stage(double width, double height);

    double stageWidth() const { return _stageWidth; }
    double stageHeight() const { return _stageHeight; }
    void setStageSize(double width, double height);
    /// 0xRRGGBB, drawn behind everything.
    std::uint32_t colour() const { return _colour; }
    void setColour(std::uint32_t colour);

    /// Window pixels per stage point, for touches.
    double touchScale() const { return _touchScale; }
    void setTouchScale(double scale);

    void handleInput(const InputEvent& input);
    TouchProcessor& touches() { return *_touches; }

    Signal<const InputEvent&> onOtherInput;

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    std::shared_ptr<DisplayObject> hitTest(const Point& local) override;

protected:
    void onCreate() override;

private:
    void dispatchKey(const InputEvent& input);

    double _stageWidth;
    double _stageHeight;
    std::uint32_t _colour = 0x000000;
    double _touchScale = 1;
    std::unique_ptr<TouchProcessor> _touches;
};

} // namespace quor::display
