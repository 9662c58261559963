/*
 * Holds a node's place in the display tree: its transform, its path to the top and its event
 * listeners. The position, pivot, scale and rotation setters end in setTransformPart(), which
 * marks the cached matrix stale; transformationMatrix() rebuilds it on the next request. That
 * matrix reaches only into the parent's space, so conversions to other spaces chain the matrices
 * of the ancestors at the time of the call. Events take the same upward path through the parents,
 * from the target to the top.
 */
#include "engine/display/DisplayObject.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace quor::display {

namespace {

// std::remainder rounds the quotient to the nearest whole number, so the result lies in -pi..pi:
// 3pi/2 becomes -pi/2. The remainder of an infinity is not a number, hence the check before it.
double normaliseAngle(double radians)
{
    if (!std::isfinite(radians)) {
        return 0;
    }
    radians = std::remainder(radians, 2 * std::numbers::pi);
    return radians;
}

double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

} // namespace

// Only this node's matrix goes stale. Children and ancestors need no mark, because their matrices
// are relative to their own parents.
void DisplayObject::transformChanged()
{
    _matrixDirty = true;
    Redraw::request();
}

void DisplayObject::setTransformPart(double& part, double value)
{
    // Replaced before the comparison: not-a-number differs from every value, itself included, so
    // it would count as a change on each call.
    value = finiteOr(value, 0);
    if (value != part) {
        part = value;
        transformChanged();
    }
}

void DisplayObject::setX(double x)
{
    setTransformPart(_x, x);
}

void DisplayObject::setY(double y)
{
    setTransformPart(_y, y);
}

void DisplayObject::setPosition(double x, double y)
{
    setX(x);
    setY(y);
}

void DisplayObject::setPivotX(double pivotX)
{
    setTransformPart(_pivotX, pivotX);
}

void DisplayObject::setPivotY(double pivotY)
{
    setTransformPart(_pivotY, pivotY);
}

void DisplayObject::setScaleX(double scaleX)
{
    setTransformPart(_scaleX, scaleX);
}

void DisplayObject::setScaleY(double scaleY)
{
    setTransformPart(_scaleY, scaleY);
}

void DisplayObject::setScale(double scale)
{
    setScaleX(scale);
    setScaleY(scale);
}

void DisplayObject::setRotation(double radians)
{
    setTransformPart(_rotation, normaliseAngle(radians));
}

void DisplayObject::setAlpha(double alpha)
{
    // The finite check has to come first, since std::clamp lets not-a-number through. An infinite
    // alpha therefore reads 0, not 1.
    alpha = std::clamp(finiteOr(alpha, 0), 0.0, 1.0);
    if (alpha != _alpha) {
        _alpha = alpha;
        Redraw::request();
    }
}

void DisplayObject::setVisible(bool visible)
{
    if (visible != _visible) {
        _visible = visible;
        Redraw::request();
    }
}

void DisplayObject::setBlendMode(gpu::BlendMode mode)
{
    _blendMode = mode;
    Redraw::request();
}

// Without a parent the pointer is null and the bounds are taken in global space, which for the top
// of a tree still includes its own transform.
double DisplayObject::width() const
{
    return getBounds(parent().get()).width;
}

double DisplayObject::height() const
{
    return getBounds(parent().get()).height;
}

void DisplayObject::setWidth(double width)
{
    // Measured without scale, so that a squashed object can be given a size again.
    const double savedScale = _scaleX;
    const double rotation = _rotation;
    // The fields are written directly rather than through the setters, so that measuring asks for
    // no redraw. The dirty mark is still needed, or getBounds() could work from the matrix of the
    // old scale.
    _scaleX = 1;
    _rotation = 0;
    _matrixDirty = true;
    const double natural = getBounds(parent().get()).width;
    _scaleX = savedScale;
    _rotation = rotation;
    // The measure cached a matrix at scale 1; an unchanged scale below would keep it.
    _matrixDirty = true;
    // A natural width of 50 and a wanted width of 100 give a scale of 2; -100 gives -2, which
    // mirrors the object. With nothing to measure, as in an empty container, the scale becomes 1
    // and the division by zero is avoided.
    setScaleX(natural > 0 ? finiteOr(width, 0) / natural : 1);
}

void DisplayObject::setHeight(double height)
{
    const double savedScale = _scaleY;
    const double rotation = _rotation;
    _scaleY = 1;
    _rotation = 0;
    _matrixDirty = true;
    const double natural = getBounds(parent().get()).height;
    _scaleY = savedScale;
    _rotation = rotation;
    // The measure cached a matrix at scale 1; an unchanged scale below would keep it.
    _matrixDirty = true;
    setScaleY(natural > 0 ? finiteOr(height, 0) / natural : 1);
}

// Climbs with strong pointers, so each node stays alive while its parent is looked up. The object
// must already be owned by a shared_ptr, as shared_from_this() requires.
std::shared_ptr<DisplayObject> DisplayObject::base()
{
    auto node = std::static_pointer_cast<DisplayObject>(shared_from_this());
    while (auto up = node->parent()) {
        node = up;
    }
    return node;
}

std::shared_ptr<Stage> DisplayObject::stage()
{
    // The cast gives null when the top of the tree is not a Stage, as for an object in a detached
    // subtree.
    return std::dynamic_pointer_cast<Stage>(base());
}

void DisplayObject::removeFromParent(bool dispose)
{
    if (auto up = parent()) {
        // The container disposes the object after unlinking it. The nested call from onDispose()
        // then finds no parent and ends here.
        up->removeChild(this, dispose);
        return;
    }
    if (dispose) {
        this->dispose();
    }
}

// Changes only the weak link; the container must keep its child list in step with it.
void DisplayObject::setParent(const std::shared_ptr<DisplayObjectContainer>& parent)
{
    _parent = parent;
}

// Scales, then rotates, then moves so that the pivot lands on (x, y). With x 100, pivotX 10,
// scaleX 2 and no rotation, tx is 100 - 20 = 80, and the local point 10 maps to 2 * 10 + 80 = 100.
// The reference is to the cache, so its contents change at the next rebuild.
const Matrix& DisplayObject::transformationMatrix() const
{
    if (!_matrixDirty) {
        return _matrix;
    }
    _matrixDirty = false;
    const double cos = std::cos(_rotation);
    const double sin = std::sin(_rotation);
    Matrix m;
    m.a = _scaleX * cos;
    m.b = _scaleX * sin;
    m.c = -_scaleY * sin;
    m.d = _scaleY * cos;
    m.tx = _x - (_pivotX * m.a + _pivotY * m.c);
    m.ty = _y - (_pivotX * m.b + _pivotY * m.d);
    _matrix = m;
    return _matrix;
}

Matrix DisplayObject::toBase() const
{
    Matrix m = transformationMatrix();
    for (auto up = parent(); up; up = up->parent()) {
        // The order matters: a point passes through the object's own matrix first, then outward
        // through each ancestor, the top included.
        m = m.then(up->transformationMatrix());
    }
    return m;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const
{
    if (targetSpace == this) {
        return {};
    }
    if (targetSpace == parent().get() && targetSpace) {
        return transformationMatrix();
    }
    // Through the top of the tree: the top's own transform is in both paths and cancels out.
    const Matrix toTop = toBase();
    if (!targetSpace) {
        return toTop;
    }
    // Up to the top, then down by the inverse of the target's path. An object at x 30 in a
    // container at x 100 is at 130; seen from another container at x 40, all unscaled, it is at
    // 90. Both must be in the same tree for this to hold.
    return toTop.then(targetSpace->toBase().inverted());
}

std::shared_ptr<DisplayObject> DisplayObject::hitTest(const Point& local)
{
    if (!_visible || !_touchable) {
        return nullptr;
    }
    // Bounds and point are both in the object's own space, so a rotated object is tested against
    // its unrotated box.
    if (!getBounds(this).contains(local.x, local.y)) {
        return nullptr;
    }
    return std::static_pointer_cast<DisplayObject>(shared_from_this());
}

Point DisplayObject::localToGlobal(const Point& local) const
{
    return getTransformationMatrix(nullptr).apply(local);
}

Point DisplayObject::globalToLocal(const Point& global) const
{
    return getTransformationMatrix(nullptr).inverted().apply(global);
}

Connection DisplayObject::addEventListener(const std::string& type, Listener listener)
{
    if (isDisposed()) {
        return {};
    }
    // The first listener of a type creates its signal.
    return _listeners[type].add(std::move(listener));
}

Connection DisplayObject::addEventListener(const std::string& type, const Object& owner, Listener listener)
{
    if (isDisposed()) {
        return {};
    }
    return _listeners[type].add(owner, std::move(listener));
}

void DisplayObject::removeEventListeners(const std::string& type)
{
    if (auto found = _listeners.find(type); found != _listeners.end()) {
        // The signal is emptied but its map entry stays, because this may be called by a listener
        // while that very signal is dispatching.
        found->second.removeAll();
    }
}

void DisplayObject::removeEventListeners()
{
    for (auto& [type, signal] : _listeners) {
        signal.removeAll();
    }
}

bool DisplayObject::hasEventListener(const std::string& type) const
{
    const auto found = _listeners.find(type);
    // An entry outlives its listeners, so finding one is not enough.
    return found != _listeners.end() && found->second.numListeners() > 0;
}

void DisplayObject::invokeListeners(Event& event)
{
    // Asked again at each node of a bubbling event, as a listener lower on the path may have
    // disposed this one.
    if (isDisposed()) {
        return;
    }
    const auto found = _listeners.find(event.type());
    if (found == _listeners.end()) {
        return;
    }
    event._currentTarget = this;
    found->second.dispatch(event);
}

void DisplayObject::dispatchEvent(Event& event)
{
    // The path is held strongly before any listener runs: a listener may remove or dispose any of it.
    auto self = std::static_pointer_cast<DisplayObject>(shared_from_this());
    // Set on every dispatch, so an event that is broadcast names each receiver in turn as its
    // target.
    event._target = this;
    if (!event.bubbles()) {
        invokeListeners(event);
        return;
    }
    std::vector<std::shared_ptr<DisplayObject>> path;
    for (std::shared_ptr<DisplayObject> node = self; node; node = node->parent()) {
        // The path is fixed here: moving a node to another parent from a listener does not change
        // who receives this event.
        path.push_back(node);
    }
    for (const auto& node : path) {
        node->invokeListeners(event);
        if (event.stopped()) {
            return;
        }
    }
}

void DisplayObject::dispatchEventWith(const std::string& type, bool bubbles)
{
    // The event lives only for this call, so listeners must not keep a reference to it.
    Event event(type, bubbles);
    dispatchEvent(event);
}

void DisplayObject::onDispose()
{
    // Listeners go first, so the Removed event sent while leaving the parent finds none here but
    // still bubbles to the ancestors.
    removeEventListeners();
    removeFromParent();
}

} // namespace quor::display
