#pragma once

#include "engine/scene/Math3D.h"

#include <memory>
#include <vector>

namespace quor::scene {

class Scene;

/// A node of the 3D scene: a transform (position, Euler rotation, scale, or a local matrix set
/// directly) under a parent. A parent holds its children; a child's parent link is weak.
/// Nodes that update or draw say so (updatable(), drawable()); the scene keeps the lists of such
/// nodes under it and calls them every frame, in draw layers, lowest first, then in the order they
/// joined the scene. A node learns that it joined or left a scene through onAddedToScene and
/// onRemovedFromScene (also when an ancestor is hung or unhung).
class Node : public std::enable_shared_from_this<Node> {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    /// Hangs this node under parent (null: detaches it). Moving between parents keeps the local
    /// transform. A node hung under itself or under one of its own descendants is refused
    /// (std::invalid_argument).
    void setParent(const std::shared_ptr<Node>& parent);
    std::shared_ptr<Node> parent() const { return _parent.lock(); }
    const std::vector<std::shared_ptr<Node>>& children() const { return _children; }
    /// The scene this node is under (itself when it is one), or null.
    Scene* scene() const;

    /// The transform in the parent's space. Setting position, rotation or scale recomposes it as
    /// translation * rotation * scale; setLocalTransform replaces it as a whole.
    const Mat4& localTransform() const { return _local; }
    void setLocalTransform(const Mat4& local);
    Vec3 position() const;
    void setPosition(const Vec3& position);
    /// Euler angles in radians (see eulerRotation); keeps position and scale.
    void setRotation(const Vec3& eulerAngles);
    Vec3 rotation() const { return _euler; }
    void setScale(const Vec3& scale);
    Vec3 scale() const { return _scale; }
    /// From this node's space to the scene's (the parent chain's product). Brought up to date
    /// when read.
    Mat4 globalTransform() const;

    /// Whether the scene calls update() and draw() for this node.
    virtual bool updatable() const { return false; }
    virtual bool drawable() const { return false; }
    /// Whether a drawable has something to show on the next frame; the scene asks the 2D engine
    /// for frames only while one of its drawables does (an ended effect costs nothing).
    virtual bool wantsFrames() const { return drawable(); }
    /// Drawables of lower layers draw first.
    virtual int drawLayer() const { return 0; }
    /// One step of the scene's frame update; ticks is a count the scene passes (1).
    virtual void update(int ticks);
    /// Draws through the scene it is given (the one it is under, or the one set for a draw).
    virtual void draw(Scene& scene);

    /// Releases what the node holds; detaches it and its children. May run twice.
    virtual void dispose();
    bool disposed() const { return _disposed; }

protected:
    virtual void onAddedToScene(Scene& scene);
    virtual void onRemovedFromScene(Scene& scene);

private:
    friend class Scene;
    void recompose();
    void notifyAdded(Scene& scene);
    void notifyRemoved(Scene& scene);

    std::weak_ptr<Node> _parent;
    std::vector<std::shared_ptr<Node>> _children;
    Mat4 _local{1.0};
    Vec3 _euler{0.0};
    Vec3 _scale{1.0};
    bool _disposed = false;
};

} // namespace quor::scene
