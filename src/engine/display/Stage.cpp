/*
 * Turns window input into calls on the touch processor and into key events, and holds the stage's
 * size and colour. Pointer input passes through handleInput, which scales it to points and hands
 * it to the TouchProcessor; that in turn calls back into hitTest to find a target. Changes of size
 * or colour request a redraw, and a new size also sends a resize event.
 */
#include "engine/display/Stage.h"

#include "engine/display/KeyboardEvent.h"

#include <cmath>

namespace quor::display {

Stage::Stage(double width, double height) : _stageWidth(width), _stageHeight(height)
{
}

void Stage::onCreate()
{
    // Until this has run _touches is null, so pointer input and touches() have to wait for it.
    _touches = std::make_unique<TouchProcessor>(*this);
}

void Stage::setStageSize(double width, double height)
{
    // Written as !(width > 0) so that NaN, which fails every ordering comparison, is turned away
    // too.
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) {
        return;
    }
    _stageWidth = width;
    _stageHeight = height;
    Redraw::request();
    dispatchEventWith(Event::Resize);
}

void Stage::setColour(std::uint32_t colour)
{
    // Drops the top byte: 0xFF336699 is kept as 0x336699.
    _colour = colour & 0xffffff;
    Redraw::request();
}

void Stage::setTouchScale(double scale)
{
    if (scale > 0 && std::isfinite(scale)) {
        _touchScale = scale;
    }
}

void Stage::handleInput(const InputEvent& input)
{
    // With a touch scale of 2, window pixel 300 becomes point 150.
    const double x = input.x / _touchScale;
    const double y = input.y / _touchScale;
    switch (input.kind) {
    case InputEvent::Kind::PointerDown:
        _touches->pointerDown(input.pointer, x, y);
        return;
    case InputEvent::Kind::PointerMove:
        _touches->pointerMove(input.pointer, x, y);
        return;
    case InputEvent::Kind::PointerUp:
        _touches->pointerUp(input.pointer, x, y);
        return;
    case InputEvent::Kind::PointerHover:
        _touches->pointerHover(input.pointer, x, y);
        return;
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
        dispatchKey(input);
        return;
    case InputEvent::Kind::Wheel:
    case InputEvent::Kind::Text:
        onOtherInput.dispatch(input);
        return;
    }
}

void Stage::dispatchKey(const InputEvent& input)
{
    KeyboardEvent event(input.kind == InputEvent::Kind::KeyDown ? Event::KeyDown : Event::KeyUp, input);
    dispatchEvent(event);
}

Rectangle Stage::getBounds(const DisplayObject* targetSpace) const
{
    return getTransformationMatrix(targetSpace).applyBounds({0, 0, _stageWidth, _stageHeight});
}

std::shared_ptr<DisplayObject> Stage::hitTest(const Point& local)
{
    if (!visible() || !touchable()) {
        return nullptr;
    }
    // The far edges count as inside: on a stage 800 wide, x = 800 still hits.
    if (local.x < 0 || local.y < 0 || local.x > _stageWidth || local.y > _stageHeight) {
        return nullptr;
    }
    if (auto hit = DisplayObjectContainer::hitTest(local)) {
        return hit;
    }
    return std::static_pointer_cast<DisplayObject>(shared_from_this());
}

} // namespace quor::display
