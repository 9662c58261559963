/*
 * Keeps the tree of scene nodes, their local transforms and the notices they get on entering or
 * leaving a scene. setParent() is the one place that changes links: it checks, relinks, then
 * compares the scene before and after and walks the subtree with notifyRemoved() or notifyAdded().
 * Transforms are not cached down the tree; globalTransform() multiplies up the parent chain on
 * each call.
 */
#include "engine/scene/Node.h"

#include "engine/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace quor::scene {

Node::Node() = default;

Node::~Node() = default;

void Node::setParent(const std::shared_ptr<Node>& parent)
{
    const auto current = _parent.lock();
    if (current == parent) {
        return;
    }
    if (parent) {
        // Walks from the new parent to the root; meeting this node means the link would close a
        // loop. All these checks come before the first change, so a refused call leaves the tree
        // as it was.
        for (const Node* up = parent.get(); up; up = up->_parent.lock().get()) {
            if (up == this) {
                throw std::invalid_argument("a scene node cannot be hung under itself or its own descendant");
            }
        }
        if (dynamic_cast<const Scene*>(this)) {
            throw std::invalid_argument("a scene cannot be hung under another node");
        }
        if (_disposed || parent->_disposed) {
            throw std::invalid_argument("a disposed scene node cannot be hung");
        }
    }
    // Held: the old parent may hold the last reference to this node.
    const auto self = shared_from_this();
    // Has to be read before the links change, as scene() follows _parent.
    Scene* before = scene();
    if (current) {
        std::erase(current->_children, self);
    }
    _parent = parent;
    if (parent) {
        parent->_children.push_back(self);
    }
    Scene* after = scene();
    // A move inside one scene keeps the node's place in its lists.
    if (before == after) {
        return;
    }
    if (before) {
        notifyRemoved(*before);
    }
    if (after) {
        notifyAdded(*after);
    }
}

Scene* Node::scene() const
{
    for (const Node* node = this; node; node = node->_parent.lock().get()) {
        if (const auto* found = dynamic_cast<const Scene*>(node)) {
            return const_cast<Scene*>(found);
        }
    }
    return nullptr;
}

void Node::setLocalTransform(const Mat4& local)
{
    // Rotation and scale are kept as they were set: a matrix given whole is not taken apart.
    _local = local;
}

Vec3 Node::position() const
{
    // The fourth column holds the translation, so the matrix itself is the only store of the
    // position.
    return Vec3(_local[3]);
}

void Node::setPosition(const Vec3& position)
{
    _local[3] = Vec4(position, 1.0);
}

void Node::setRotation(const Vec3& eulerAngles)
{
    _euler = eulerAngles;
    recompose();
}

void Node::setScale(const Vec3& scale)
{
    _scale = scale;
    recompose();
}

// Position is read back from the matrix, but rotation and scale come from the stored values. After
// setLocalTransform(), the next setRotation() or setScale() therefore keeps the matrix's position
// and replaces the rest.
void Node::recompose()
{
    _local = composeTransform(position(), _euler, _scale);
}

Mat4 Node::globalTransform() const
{
    Mat4 global = _local;
    for (auto up = _parent.lock(); up; up = up->_parent.lock()) {
        global = up->_local * global;
    }
    return global;
}

void Node::update(int /*ticks*/)
{
}

void Node::draw(Scene& /*scene*/)
{
}

void Node::dispose()
{
    if (_disposed) {
        return;
    }
    setParent(nullptr);
    _disposed = true;
    // A copy, because each setParent(nullptr) erases the child from _children during the loop. The
    // children are detached, not disposed.
    const auto children = _children;
    for (const auto& child : children) {
        child->setParent(nullptr);
    }
}

void Node::onAddedToScene(Scene& /*scene*/)
{
}

void Node::onRemovedFromScene(Scene& /*scene*/)
{
}

void Node::notifyAdded(Scene& scene)
{
    if (updatable() || drawable()) {
        scene.join(*this);
    }
    onAddedToScene(scene);
    // A copy: a handler may rearrange the children.
    const auto children = _children;
    for (const auto& child : children) {
        // An earlier handler may have moved this child to another scene or detached it.
        if (child->scene() == &scene) {
            child->notifyAdded(scene);
        }
    }
}

// Runs after the link is cut, so scene() no longer leads to the old scene. Children are told
// before their parent, the reverse of notifyAdded(); a child that a handler has put back into the
// scene is skipped.
void Node::notifyRemoved(Scene& scene)
{
    const auto children = _children;
    for (const auto& child : children) {
        if (child->scene() != &scene) {
            child->notifyRemoved(scene);
        }
    }
    scene.leave(*this);
    onRemovedFromScene(scene);
}

} // namespace quor::scene
