/*
 * Turns card names, gem ids and gem names into atlas pictures, using the id lookups of GameModel
 * and fetching from the asset manager only when an id was found.
 */
#include "common/assets/AssetManager.h"
#include "common/ui/QuorAtlasImage.h"
#include "solitaire/model/GameModel.h"

namespace quor::solitaire {

std::shared_ptr<common::QuorAtlasImage> GameModel::getCardImageFromName(const std::optional<std::string>& name)
{
    const auto id = getCardImageIdFromName(name);
    return id ? common::AssetManager::getAtlasImage(*id) : nullptr;
}

std::shared_ptr<common::QuorAtlasImage> GameModel::getIconGemImageFromGemId(std::int32_t gemId)
{
    const auto id = getIconGemImageIdFromGemId(gemId);
    return id.empty() ? nullptr : common::AssetManager::getAtlasImage(id);
}

// An unknown name gives -1, which maps to an empty image id and so ends as null.
std::shared_ptr<common::QuorAtlasImage> GameModel::getIconGemImageFromGemName(const std::string& name)
{
    return getIconGemImageFromGemId(getIconGemIndexFromGemName(name));
}

} // namespace quor::solitaire
