/*
 * Adds and removes children of the inherited view port and invalidates the size after each change,
 * so that draw measures the content and its scroll range again.
 */
#include "engine/controls/ScrollContainer.h"

namespace quor {

void ScrollContainer::addContent(std::shared_ptr<display::DisplayObject> child)
{
    viewPort()->addChild(std::move(child));
    contentChanged();
}

void ScrollContainer::addContentAt(std::shared_ptr<display::DisplayObject> child, int index)
{
    viewPort()->addChildAt(std::move(child), index);
    contentChanged();
}

void ScrollContainer::removeContent(const std::shared_ptr<display::DisplayObject>& child, bool dispose)
{
    viewPort()->removeChild(child, dispose);
    contentChanged();
}

} // namespace quor
