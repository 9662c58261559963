/*
 * Builds a style's picture by asking the installed views for the id "atlas-region" and then sizing
 * it.
 */
#include "common/assets/defs/AtlasSkin.h"

#include "common/assets/defs/IDefViews.h"
#include "engine/display/DisplayObject.h"

namespace quor::common {

std::shared_ptr<display::DisplayObject> AtlasSkin::make(
    const std::string& atlas, const std::string& region, std::int32_t width, std::int32_t height)
{
    const auto views = IDefViews::installed();
    if (atlas.empty() || region.empty() || !views) {
        return nullptr;
    }
    auto picture = views->atlasImage(atlas + "-" + region);
    if (!picture) {
        return nullptr;
    }
    // Width and height apply independently; a value of 0 or less leaves that side as the view made
    // it.
    if (width > 0) {
        picture->setWidth(width);
    }
    if (height > 0) {
        picture->setHeight(height);
    }
    return picture;
}

} // namespace quor::common
