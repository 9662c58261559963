/*
 * Runs a tree of items as a layer over the runtime's picture: onCreate() hooks three runtime
 * signals, which then drive drawing, input and recovery from a lost GL context. Drawing walks down
 * from the root, turning points into pixels and multiplying opacities. Hit testing walks the same
 * tree in reverse order, after pixels are turned back into points. The item under a press is
 * remembered from pointer down to pointer up and decides whether the moves between are kept from
 * the stage.
 */
#include "engine/overlay/Overlay.h"

#include "engine/overlay/OverlayRenderer.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>

namespace quor {

namespace {
bool isPointer(InputEvent::Kind kind)
{
    return kind == InputEvent::Kind::PointerDown || kind == InputEvent::Kind::PointerMove
        || kind == InputEvent::Kind::PointerUp || kind == InputEvent::Kind::PointerHover
        || kind == InputEvent::Kind::Wheel;
}

// Children are searched last to first and before their holder, the reverse of the drawing order,
// so what is drawn on top is hit first. A hidden item shuts out its whole subtree, but a child can
// be hit outside its parent's bounds.
std::shared_ptr<OverlayItem> topmost(const std::shared_ptr<OverlayItem>& item, double x, double y)
{
    if (!item->visible() || item->isDisposed()) {
        return nullptr;
    }
    const auto& children = item->children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (auto hit = topmost(*child, x, y)) {
            return hit;
        }
    }
    return item->tappable() && item->containsGlobal(x, y) ? item : nullptr;
}

bool shownInTree(const OverlayItem& item)
{
    if (!item.visible() || item.isDisposed()) {
        return false;
    }
    auto holder = item.parent();
    return !holder || shownInTree(*holder);
}
} // namespace

Overlay::Overlay() = default;
// Defined here, where OverlayRenderer is complete, because the unique_ptr must be able to delete
// it.
Overlay::~Overlay() = default;

void Overlay::onCreate()
{
    _root = create<OverlayItem>();
    auto& runtime = Runtime::instance();
    runtime.onRenderOverlay.add(*this, bind([this] { render(); }));
    runtime.onInputOverlay.add(*this, bind([this](const InputEvent& event) { handleInput(event); }));
    runtime.onContextRestored.add(*this, bind([this] {
        // Counted first, so that the renderer's destructor finds itself out of date and deletes no
        // names in the new context.
        OverlayRenderer::contextLost();
        _renderer.reset();
        _error.reset();
    }));
    runtime.requestRedraw();
}

void Overlay::onDispose()
{
    _root->dispose();
    _renderer.reset();
    Runtime::instance().requestRedraw();
}

void Overlay::setScale(double pixelsPerPoint)
{
    _scale = pixelsPerPoint > 0 ? pixelsPerPoint : 0;
    Runtime::instance().requestRedraw();
}

double Overlay::scale() const
{
    if (_scale > 0) {
        return _scale;
    }
    const auto& runtime = Runtime::instance();
    const auto& options = runtime.options();
    if (runtime.pixelWidth() <= 0 || options.widthPoints <= 0) {
        return 1;
    }
    // As the stage does: the design's width fills the drawable, and the height follows its aspect.
    return static_cast<double>(runtime.pixelWidth()) / options.widthPoints;
}

double Overlay::heightPoints()
{
    const auto& runtime = Runtime::instance();
    const auto& options = runtime.options();
    if (runtime.pixelWidth() <= 0 || runtime.pixelHeight() <= 0 || options.widthPoints <= 0) {
        return options.heightPoints;
    }
    // A drawable of 1080 by 2400 pixels with a design 360 points wide gives 2400 * 360 / 1080 =
    // 800 points.
    return static_cast<double>(runtime.pixelHeight()) * options.widthPoints / runtime.pixelWidth();
}

std::shared_ptr<OverlayItem> Overlay::hitTest(double x, double y) const
{
    return topmost(_root, x, y);
}

void Overlay::handleInput(const InputEvent& event)
{
    if (!isPointer(event.kind)) {
        return;
    }
    const double pointsPerPixel = 1 / scale();
    const double x = event.x * pointsPerPixel;
    const double y = event.y * pointsPerPixel;
    switch (event.kind) {
    case InputEvent::Kind::PointerDown:
        // Held weakly: an item destroyed during the press stops claiming the moves that follow.
        _pressed = hitTest(x, y);
        event.stopped = !_pressed.expired();
        break;
    case InputEvent::Kind::PointerMove:
        event.stopped = !_pressed.expired();
        break;
    case InputEvent::Kind::PointerUp:
        release(event, x, y);
        break;
    default:
        event.stopped = hitTest(x, y) != nullptr;
        break;
    }
}

void Overlay::release(const InputEvent& event, double x, double y)
{
    auto pressed = _pressed.lock();
    // Cleared before the handlers run, while the locked pointer keeps the item alive through them.
    _pressed.reset();
    if (!pressed) {
        return;
    }
    event.stopped = true;
    // The item or one of its holders may have been hidden since the press. The event stays stopped
    // even when no tap fires.
    if (shownInTree(*pressed) && pressed->tappable() && pressed->containsGlobal(x, y)) {
        pressed->onTap.dispatch();
    }
}

void Overlay::render()
{
    if (_root->children().empty()) {
        return;
    }
    // Made on the first frame that has something to draw; after a failure each later frame tries
    // again.
    if (!_renderer || !_renderer->current()) {
        _renderer.reset();
        _error = OverlayRenderer::make(_renderer);
        if (_error) {
            return;
        }
    }
    auto& runtime = Runtime::instance();
    _drawScale = scale();
    _renderer->begin(runtime.pixelWidth(), runtime.pixelHeight());
    drawTree(*_root, 0, 0, 1);
    _renderer->end();
}

void Overlay::drawTree(OverlayItem& item, double x, double y, double alpha)
{
    if (!item.visible()) {
        return;
    }
    // With a scale of 3, an item at x 10 under a parent at pixel 30 lands at pixel 60; opacities
    // of 0.5 and 0.5 give 0.25.
    const OverlayPlacement at{x + item.x() * _drawScale, y + item.y() * _drawScale, _drawScale, alpha * item.alpha()};
    item.draw(*_renderer, at);
    for (const auto& child : item.children()) {
        drawTree(*child, at.x, at.y, at.alpha);
    }
}

} // namespace quor
