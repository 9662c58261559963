/*
 * Makes a piece's pictures by passing its image ids to the asset manager; the icon follows the
 * multiplayer flag, not the icon attribute.
 */
#include "common/assets/AssetManager.h"
#include "common/ui/QuorAtlasImage.h"
#include "solitaire/model/DeckPuzzlePieceModel.h"

namespace quor::solitaire {

std::shared_ptr<common::QuorAtlasImage> DeckPuzzlePieceModel::getIcon() const
{
    return common::AssetManager::getAtlasImage(iconId());
}

std::shared_ptr<common::QuorAtlasImage> DeckPuzzlePieceModel::getPopupHeader() const
{
    return common::AssetManager::getAtlasImage(bg());
}

} // namespace quor::solitaire
