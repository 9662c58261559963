#pragma once

#include "engine/display/Event.h"
#include "engine/display/Geometry.h"
#include "engine/display/Redraw.h"
#include "engine/gpu/BlendMode.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace quor::display {

class DisplayObjectContainer;
class Painter;
class Stage;

/// A node of the display tree: a position, pivot, scale, rotation and alpha relative to its parent,
/// and events. Make it with create<T>(); a parent holds it by shared_ptr, and it knows its parent
/// only weakly. dispose() takes it out of its parent and cuts its listeners; the memory stays until
/// the end of the frame, so an object may dispose itself inside its own handler.
/// Coordinates are in points; "global" means the space of the top of the tree (the stage).
class DisplayObject : public Object {
public:
    using Listener = std::function<void(Event&)>;

    double x() const { return _x; }
    double y() const { return _y; }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);
    double pivotX() const { return _pivotX; }
    double pivotY() const { return _pivotY; }
    void setPivotX(double pivotX);
    void setPivotY(double pivotY);
    double scaleX() const { return _scaleX; }
    double scaleY() const { return _scaleY; }
    void setScaleX(double scaleX);
    void setScaleY(double scaleY);
    void setScale(double scale);
    /// In radians, clockwise, normalised to -pi..pi.
    double rotation() const { return _rotation; }
    void setRotation(double radians);
    double alpha() const { return _alpha; }
    /// Clamped to 0..1.
    void setAlpha(double alpha);
    bool visible() const { return _visible; }
    void setVisible(bool visible);
    /// An object that is not touchable, and all inside it, are passed over by touches.
    bool touchable() const { return _touchable; }
    /// Whether the object shows at all: visible, not transparent, not squashed to nothing.
    bool showing() const { return _visible && _alpha > 0 && _scaleX != 0 && _scaleY != 0; }
    void setTouchable(bool touchable) { _touchable = touchable; }
    gpu::BlendMode blendMode() const { return _blendMode; }
    void setBlendMode(gpu::BlendMode mode);
    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    /// The size of the bounds in the parent's space. Setting one scales the object to it; kinds with
    /// a size of their own (nine-slice images, controls) override both.
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double width);
    virtual void setHeight(double height);

    std::shared_ptr<DisplayObjectContainer> parent() const { return _parent.lock(); }
    /// The top of the tree this object is in (itself when it has no parent).
    std::shared_ptr<DisplayObject> base();
    /// The stage when the object is on it, else null.
    std::shared_ptr<Stage> stage();
    bool onStage() { return stage() != nullptr; }
    /// Takes the object out of its parent, and disposes it when asked.
    void removeFromParent(bool dispose = false);

    /// From this object's space into its parent's.
    const Matrix& transformationMatrix() const;
    /// From this object's space into targetSpace's; null is global space.
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    /// The bounds in targetSpace's coordinates; null is global space.
    virtual Rectangle getBounds(const DisplayObject* targetSpace) const = 0;
    /// The topmost visible, touchable object under a point of this object's space, or null.
    virtual std::shared_ptr<DisplayObject> hitTest(const Point& local);
    Point localToGlobal(const Point& local) const;
    Point globalToLocal(const Point& global) const;

    /// Draws the object in the painter's present state (its own transform already applied).
    virtual void render(Painter& painter) = 0;

    /// Listeners of one event type. A listener added with an owner does nothing once that owner is
    /// disposed; disconnect the Connection to remove a single listener.
    Connection addEventListener(const std::string& type, Listener listener);
    Connection addEventListener(const std::string& type, const Object& owner, Listener listener);
    /// A listener for a particular kind of event; events of other kinds are not passed to it.
    template <class E, class Fn> Connection on(const std::string& type, Fn fn)
    {
        return addEventListener(type, [fn = std::move(fn)](Event& event) mutable {
            if (auto* typed = event.as<E>()) {
                fn(*typed);
            }
        });
    }
    void removeEventListeners(const std::string& type);
    void removeEventListeners();
    bool hasEventListener(const std::string& type) const;
    /// Sends an event to this object, and up through the parents when it bubbles.
    void dispatchEvent(Event& event);
    void dispatchEventWith(const std::string& type, bool bubbles = false);

protected:
    void onDispose() override;
    /// Marks the transform as changed and asks for a redraw.
    void transformChanged();
    /// Sets one part of the transform, redrawing only when it changes; not-a-number reads 0.
    void setTransformPart(double& part, double value);

private:
    friend class DisplayObjectContainer;

    void setParent(const std::shared_ptr<DisplayObjectContainer>& parent);
    Matrix toBase() const;
    void invokeListeners(Event& event);

    double _x = 0;
    double _y = 0;
    double _pivotX = 0;
    double _pivotY = 0;
    double _scaleX = 1;
    double _scaleY = 1;
    double _rotation = 0;
    double _alpha = 1;
    bool _visible = true;
    bool _touchable = true;
    gpu::BlendMode _blendMode = gpu::BlendMode::Auto;
    std::string _name;
    std::weak_ptr<DisplayObjectContainer> _parent;
    mutable Matrix _matrix;
    mutable bool _matrixDirty = false;
    // Node-based, so a signal stays where it is while it dispatches; entries are never erased.
    std::unordered_map<std::string, Signal<Event&>> _listeners;
};

} // namespace quor::display
