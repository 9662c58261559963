#pragma once

#include "engine/display/DisplayObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quor::display {

/// A display object that holds others, drawn in order, the last on top. It owns its children:
/// disposing it disposes them. Children may be added, removed or disposed from inside a touch
/// handler or a render hook; the present dispatch or render goes on safely.
/// An optional clipping rectangle, in the container's own space, cuts its children: drawing is
/// limited to it by the scissor (the bounds of the rectangle on screen, exact when the container
/// is not turned) and touches outside it reach none of them.
class DisplayObjectContainer : public DisplayObject {
public:
    /// Adding a child that has another parent takes it from there first. Adding an object to itself
    /// or to one of its own children is refused (returns false).
    bool addChild(std::shared_ptr<DisplayObject> child);
    /// index is clamped to 0..numChildren().
    bool addChildAt(std::shared_ptr<DisplayObject> child, int index);
    /// Returns the child removed, or null when it was not a child.
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child, bool dispose = false);
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child, bool dispose = false);
    std::shared_ptr<DisplayObject> removeChildAt(int index, bool dispose = false);
    void removeChildren(bool dispose = false);

    int numChildren() const { return static_cast<int>(_children.size()); }
    /// Null outside 0..numChildren()-1.
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    /// The first child of that name, or null; only direct children are searched.
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    /// -1 when not a child.
    int getChildIndex(const DisplayObject* child) const;
    bool setChildIndex(const DisplayObject* child, int index);
    bool swapChildren(const DisplayObject* first, const DisplayObject* second);
    void swapChildrenAt(int first, int second);
    /// Stable: children that compare equal keep their order. less must be a strict ordering.
    void sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less);
    /// The object is this container or lies somewhere inside it.
    bool contains(const DisplayObject* object) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return _children; }

    const std::optional<Rectangle>& clipRect() const { return _clipRect; }
    void setClipRect(std::optional<Rectangle> rect);

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    std::shared_ptr<DisplayObject> hitTest(const Point& local) override;
    void render(Painter& painter) override;

    /// Sends an event to every object of this subtree, this container first. Used for the stage
    /// events; it does not bubble.
    void broadcastEvent(Event& event);

protected:
    void onDispose() override;

private:
    void renderChildren(Painter& painter);
    void childAdded(DisplayObject& child, bool wasOnStage);
    void childRemoved(DisplayObject& child);

    std::vector<std::shared_ptr<DisplayObject>> _children;
    std::optional<Rectangle> _clipRect;
};

} // namespace quor::display
