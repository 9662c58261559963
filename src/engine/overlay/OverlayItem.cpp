/*
 * Keeps the item tree consistent: a child sits in one parent's list and points back to it weakly,
 * and both sides change together. Adding, removing and disposing all go through that pair of
 * links. Positions are relative, so global ones are summed up the parent chain, and changes to
 * look or structure request a redraw.
 */
#include "engine/overlay/OverlayItem.h"

#include "engine/runtime/Runtime.h"

#include <algorithm>

namespace quor {

void OverlayItem::setPosition(double x, double y)
{
    _x = x;
    _y = y;
    changed();
}

void OverlayItem::setSize(double width, double height)
{
    _width = std::max(0.0, width);
    _height = std::max(0.0, height);
    changed();
}

void OverlayItem::setAlpha(double alpha)
{
    _alpha = std::clamp(alpha, 0.0, 1.0);
    changed();
}

void OverlayItem::setVisible(bool visible)
{
    _visible = visible;
    changed();
}

void OverlayItem::addChild(const std::shared_ptr<OverlayItem>& child)
{
    if (!child || child.get() == this || child->isDisposed()) {
        return;
    }
    // An item cannot hold one of its own ancestors: the tree would own itself.
    for (auto ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
        if (ancestor == child) {
            return;
        }
    }
    // Leaves the old list first, since removal also clears _parent. Adding a child again to the
    // same parent moves it to the end, and so on top.
    child->removeFromParent();
    _children.push_back(child);
    child->_parent = self<OverlayItem>();
    changed();
}

void OverlayItem::removeChild(const std::shared_ptr<OverlayItem>& child)
{
    auto found = std::find(_children.begin(), _children.end(), child);
    if (found == _children.end()) {
        return;
    }
    // The child may be the caller, running its own tap handler: keep it alive past the erase.
    Graveyard::keep(child);
    child->_parent.reset();
    _children.erase(found);
    changed();
}

void OverlayItem::removeFromParent()
{
    if (auto holder = parent()) {
        holder->removeChild(self<OverlayItem>());
    }
}

double OverlayItem::globalX() const
{
    auto holder = parent();
    return _x + (holder ? holder->globalX() : 0);
}

double OverlayItem::globalY() const
{
    auto holder = parent();
    return _y + (holder ? holder->globalY() : 0);
}

bool OverlayItem::containsGlobal(double x, double y) const
{
    const double left = globalX();
    const double top = globalY();
    // The right and bottom edges are excluded, so items side by side never share a point and an
    // item of zero size contains none.
    return x >= left && y >= top && x < left + width() && y < top + height();
}

void OverlayItem::draw(OverlayRenderer&, const OverlayPlacement&)
{
}

void OverlayItem::onDispose()
{
    onTap.removeAll();
    // The list is taken out and each parent link cut before disposing, so that a child's
    // removeFromParent() finds no holder and cannot alter the list being walked.
    auto children = std::move(_children);
    _children.clear();
    for (auto& child : children) {
        child->_parent.reset();
        child->dispose();
    }
    removeFromParent();
    changed();
}

void OverlayItem::changed()
{
    Runtime::instance().requestRedraw();
}

} // namespace quor
