/*
 * Keeps an ordered list of children in step with their parent links, and walks that list to
 * measure, hit-test, draw and broadcast. A child is linked before its added events go out and
 * unlinked only after its removed events, so in both cases they can bubble through this container.
 * Those events run listeners that may change the list, so the code holds children by strong
 * pointer and looks up positions again afterwards. List order is drawing order, and hit testing
 * runs through it backwards.
 */
#include "engine/display/DisplayObjectContainer.h"

#include "engine/display/Painter.h"
#include "engine/display/Stage.h"

#include <algorithm>

namespace quor::display {

bool DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child)
{
    return addChildAt(std::move(child), numChildren());
}

bool DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index)
{
    if (!child || child->isDisposed() || isDisposed()) {
        return false;
    }
    // Refuses a cycle, which would make every walk up to the top endless. contains() begins with
    // the object itself, so adding a container to itself is caught too.
    if (const auto* asContainer = dynamic_cast<const DisplayObjectContainer*>(child.get());
        asContainer && asContainer->contains(this)) {
        return false;
    }
    const bool wasOnStage = child->onStage();
    if (auto previous = child->parent()) {
        if (previous.get() == this) {
            // Already a child here: only its place changes, and no events are sent. For addChild()
            // with three children the index is 3, which setChildIndex() clamps to 2 once the child
            // is taken out, so it ends up last.
            setChildIndex(child.get(), index);
            return true;
        }
        previous->removeChild(child.get());
    }
    // Clamped only now, because listeners of the removal above may have changed the length of this
    // list. With three children, -5 becomes 0 and 9 becomes 3, which appends.
    index = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + index, child);
    // The parent link must be set before childAdded(), or the Added event would not bubble to this
    // container.
    child->setParent(self<DisplayObjectContainer>());
    Redraw::request();
    childAdded(*child, wasOnStage);
    return true;
}

void DisplayObjectContainer::childAdded(DisplayObject& child, bool wasOnStage)
{
    child.dispatchEventWith(Event::Added, true);
    if (!wasOnStage && onStage()) {
        Event event(Event::AddedToStage);
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(&child)) {
            // Entering the stage concerns the whole subtree, so a container passes the event on to
            // everything inside it, while a plain object just receives it.
            container->broadcastEvent(event);
        } else {
            child.dispatchEvent(event);
        }
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(
    const std::shared_ptr<DisplayObject>& child, bool dispose)
{
    return removeChild(child.get(), dispose);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child, bool dispose)
{
    // For a null pointer or an object that is not a child the index is -1, which removeChildAt()
    // answers with null.
    return removeChildAt(getChildIndex(child), dispose);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index, bool dispose)
{
    if (index < 0 || index >= numChildren()) {
        return nullptr;
    }
    // This strong copy keeps the child alive once the list has let go of it, for the disposal and
    // for the caller.
    auto child = _children[static_cast<std::size_t>(index)];
    childRemoved(*child);
    // A listener of the removal may have moved the child already.
    const int now = getChildIndex(child.get());
    // The old index cannot be trusted after the listeners: if one of them removed child 0, a child
    // that was at 2 is now at 1. When the child is gone from the list its parent link is left
    // alone, since it may already point to a new parent.
    if (now >= 0) {
        _children.erase(_children.begin() + now);
        child->setParent(nullptr);
    }
    Redraw::request();
    if (dispose) {
        // Disposed after unlinking, so that its own onDispose() does not find this container as
        // parent and send the removal events a second time.
        child->dispose();
    }
    return child;
}

// Runs while the child is still linked, so its listeners can still reach the parent and the stage.
void DisplayObjectContainer::childRemoved(DisplayObject& child)
{
    child.dispatchEventWith(Event::Removed, true);
    if (onStage()) {
        Event event(Event::RemovedFromStage);
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(&child)) {
            container->broadcastEvent(event);
        } else {
            child.dispatchEvent(event);
        }
    }
}

void DisplayObjectContainer::removeChildren(bool dispose)
{
    // Taking the last child shifts no others. The test is for emptiness rather than a count taken
    // beforehand, so children added by a removal listener are removed as well.
    while (!_children.empty()) {
        removeChildAt(numChildren() - 1, dispose);
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const
{
    if (index < 0 || index >= numChildren()) {
        return nullptr;
    }
    return _children[static_cast<std::size_t>(index)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const
{
    const auto found = std::find_if(
        _children.begin(), _children.end(), [&name](const auto& child) { return child->name() == name; });
    return found == _children.end() ? nullptr : *found;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const
{
    // Compares addresses only, so the pointer is never followed and null simply matches nothing.
    const auto found
        = std::find_if(_children.begin(), _children.end(), [child](const auto& each) { return each.get() == child; });
    return found == _children.end() ? -1 : static_cast<int>(found - _children.begin());
}

bool DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index)
{
    const int from = getChildIndex(child);
    if (from < 0) {
        return false;
    }
    auto held = _children[static_cast<std::size_t>(from)];
    _children.erase(_children.begin() + from);
    // The index counts places after the child has been taken out: in A, B, C, D, moving A to 2
    // gives B, C, A, D. The parent link stays as it is and no events are sent.
    index = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + index, std::move(held));
    Redraw::request();
    return true;
}

bool DisplayObjectContainer::swapChildren(const DisplayObject* first, const DisplayObject* second)
{
    const int a = getChildIndex(first);
    const int b = getChildIndex(second);
    if (a < 0 || b < 0) {
        return false;
    }
    swapChildrenAt(a, b);
    return true;
}

void DisplayObjectContainer::swapChildrenAt(int first, int second)
{
    if (first < 0 || second < 0 || first >= numChildren() || second >= numChildren()) {
        return;
    }
    std::swap(_children[static_cast<std::size_t>(first)], _children[static_cast<std::size_t>(second)]);
    Redraw::request();
}

void DisplayObjectContainer::sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less)
{
    // Sorts the live list in place, so less must not add, remove or reorder children.
    std::stable_sort(
        _children.begin(), _children.end(), [&less](const auto& a, const auto& b) { return less(*a, *b); });
    Redraw::request();
}

// Climbs from the object towards the top instead of searching the subtree, so the cost follows the
// depth and not the number of children. Null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* object) const
{
    for (auto node = object; node; node = node->parent().get()) {
        if (node == this) {
            return true;
        }
    }
    return false;
}

void DisplayObjectContainer::setClipRect(std::optional<Rectangle> rect)
{
    _clipRect = rect;
    Redraw::request();
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const
{
    // The clip rectangle stands in for the children altogether, even when they cover less than it
    // does.
    if (_clipRect) {
        return getTransformationMatrix(targetSpace).applyBounds(*_clipRect);
    }
    std::optional<Rectangle> bounds;
    for (const auto& child : _children) {
        const Rectangle each = child->getBounds(targetSpace);
        // The first child starts the union. Starting from a zero rectangle could stretch the
        // result to the origin: a lone child at 50..80 would measure 0..80. Hidden children count
        // as well.
        bounds = bounds ? bounds->united(each) : each;
    }
    if (!bounds) {
        // An empty container still has a place: a rectangle of no size where its origin falls in
        // the target space.
        const Point origin = getTransformationMatrix(targetSpace).apply(0, 0);
        return {origin.x, origin.y, 0, 0};
    }
    return *bounds;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::hitTest(const Point& local)
{
    if (!visible() || !touchable()) {
        return nullptr;
    }
    if (_clipRect && !_clipRect->contains(local.x, local.y)) {
        return nullptr;
    }
    // From the last child to the first, because the last is drawn on top and must get the touch.
    // The container itself is never the result: a point that hits no child gives null, so objects
    // behind it can be tried.
    for (int i = numChildren() - 1; i >= 0; --i) {
        const auto child = getChildAt(i);
        if (!child) {
            continue;
        }
        // Undoes the child's transform: for a child at x 100 with scale 2, the point 140 becomes
        // 20 in its own space.
        const Point inChild = child->transformationMatrix().inverted().apply(local);
        if (auto hit = child->hitTest(inChild)) {
            return hit;
        }
    }
    return nullptr;
}

void DisplayObjectContainer::render(Painter& painter)
{
    if (_clipRect) {
        painter.pushState();
        if (painter.clipTo(*_clipRect)) {
            renderChildren(painter);
        }
        // Outside the condition, so that the push is matched whether or not clipTo() let the
        // children draw.
        painter.popState();
        return;
    }
    renderChildren(painter);
}

void DisplayObjectContainer::renderChildren(Painter& painter)
{
    // By index and holding each child: a render hook may change the list while it draws.
    for (std::size_t i = 0; i < _children.size(); ++i) {
        const std::shared_ptr<DisplayObject> child = _children[i];
        // Skips the child with everything inside it when it is hidden, fully transparent or has a
        // scale of 0.
        if (!child->showing()) {
            continue;
        }
        // Pushed before enter(), so that the pop takes this child's transform, alpha and blend
        // mode away again before the next sibling draws.
        painter.pushState();
        painter.enter(child->transformationMatrix(), child->alpha(), child->blendMode());
        child->render(painter);
        painter.popState();
    }
}

void DisplayObjectContainer::broadcastEvent(Event& event)
{
    // Each object gets the event through dispatchEvent(), so the event must not be a bubbling one:
    // ancestors would receive it again for every object below them.
    dispatchEvent(event);
    // Copied after this container's own listeners have run, so children they add are included.
    // Later changes do not disturb the loop, and the copy keeps the children alive through it.
    const auto children = _children;
    for (const auto& child : children) {
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(child.get())) {
            container->broadcastEvent(event);
        } else {
            child->dispatchEvent(event);
        }
    }
}

void DisplayObjectContainer::onDispose()
{
    const auto children = std::move(_children);
    _children.clear();
    for (const auto& child : children) {
        // The link is cut first, so the child's onDispose() finds no parent and does not try to
        // remove itself from the list already taken away.
        child->setParent(nullptr);
        child->dispose();
    }
    // Comes last: the base class cuts this container's listeners and takes it out of its parent,
    // by which time it has no children left to broadcast to.
    DisplayObject::onDispose();
}

} // namespace quor::display
