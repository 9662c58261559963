/*
 * Resolves each side on its own: of(-1, 200) takes the full logical width and keeps the height of
 * 200.
 */
#include "common/layout/LayoutFrame.h"

#include "core/utils/AppUtil.h"

namespace quor::common {

LayoutFrame LayoutFrame::of(double width, double height)
{
    LayoutFrame frame;
    frame.width = width == FULL_SIZE ? core::AppUtil::fullSizeWidth() : width;
    frame.height = height == FULL_SIZE ? core::AppUtil::fullSizeHeight() : height;
    return frame;
}

} // namespace quor::common
