/*
 * Forwards the requests of style records to AssetManager and Fonts, answering null for pictures,
 * labels and label styles while no configuration is set.
 */
#include "common/assets/AssetViews.h"

#include "common/assets/AssetManager.h"
#include "common/assets/Fonts.h"
#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorLabel.h"

namespace quor::common {

std::shared_ptr<display::DisplayObject> AssetViews::atlasImage(const std::string& atlasImageId)
{
    // Checked first because getAtlasImage() throws without a configuration; label() and
    // labelStyle() check for the same reason.
    if (!AssetManager::config())
        return nullptr;
    return AssetManager::getAtlasImage(atlasImageId);
}

std::shared_ptr<display::DisplayObject> AssetViews::label(const std::string& labelId)
{
    if (!AssetManager::config())
        return nullptr;
    return AssetManager::getLabel(labelId);
}

std::shared_ptr<LabelDef> AssetViews::labelStyle(const std::string& labelId)
{
    if (!AssetManager::config())
        return nullptr;
    return AssetManager::getLabelDef(labelId);
}

// Needs no such check: Fonts turns to run-time fonts when there is no configuration.
std::shared_ptr<BitmapFont> AssetViews::font(const std::string& name, int size, bool numbersOnly)
{
    return Fonts::getBitmapFont(name, size, numbersOnly);
}

} // namespace quor::common
