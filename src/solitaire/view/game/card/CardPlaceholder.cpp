/*
 * Holds the id of its pile and, when initialized, adds an untouchable picture as its child before
 * fixing its own size at 44 by 44.
 */
#include "solitaire/view/game/card/CardPlaceholder.h"

#include "common/assets/AssetManager.h"
#include "common/ui/QuorAtlasImage.h"

namespace quor::solitaire {

CardPlaceholder::CardPlaceholder(std::string pileId) : _pileId(std::move(pileId))
{
}

void CardPlaceholder::initialize()
{
    Control::initialize();
    _foundation = common::AssetManager::getAtlasImage(PICTURE_ID);
    _foundation->setTouchable(false);
    addChild(_foundation);
    setSize(SLOT_WIDTH, SLOT_HEIGHT);
}

} // namespace quor::solitaire
