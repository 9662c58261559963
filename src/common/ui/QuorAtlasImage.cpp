/*
 * Shows one atlas region through an item shared by the widgets of the same record key. bindItem
 * finds or makes that item, then listens for the region, which sets the size, and for the texture,
 * which goes on to processTexture. It runs at creation and again at each change of the record,
 * until onDispose cuts the listeners.
 */
#include "common/ui/QuorAtlasImage.h"

#include "common/assets/AssetItemAtlasTexture.h"
#include "common/assets/AssetManager.h"
#include "common/assets/defs/AssetDef.h"
#include "common/assets/defs/AtlasDef.h"
#include "common/assets/defs/AtlasImageDef.h"
#include "core/logging/Log.h"
#include "engine/display/Image.h"

#include <stdexcept>
#include <unordered_map>

namespace quor::common {

namespace {

constexpr const char* NullRecord = "atlas data shouldn't be null";

/// Held until the program ends: an atlas and its files are loaded once for the run.
std::unordered_map<std::string, std::shared_ptr<AssetItemAtlasTexture>>& sharedItems()
{
    static std::unordered_map<std::string, std::shared_ptr<AssetItemAtlasTexture>> items;
    return items;
}

// The scale comes from the picture's own asset record; without an atlas definition or a picture
// address it is 1.
double pictureScaleOf(const AssetItemAtlasTexture& item)
{
    const auto& atlas = item.atlasDef();
    if (!atlas || atlas->imageUrl.empty()) {
        return 1;
    }
    return AssetManager::assetRecord(atlas->imageUrl)->getScale();
}

} // namespace

QuorAtlasImage::QuorAtlasImage(std::shared_ptr<AtlasImageDef> record) : _record(std::move(record))
{
    if (!_record) {
        core::Log::error(NullRecord);
        throw std::invalid_argument(NullRecord);
    }
}

void QuorAtlasImage::onCreate()
{
    AbstractViewableAsset::onCreate();
    _recordChange = _record->onChange.add(bind([this] { bindItem(); }));
    bindItem();
}

void QuorAtlasImage::bindItem()
{
    // The old listeners go first, or the former item could still resize this widget after its key
    // has changed.
    unbindItem();
    auto& items = sharedItems();
    const auto& key = _record->getKey();
    auto found = items.find(key);
    if (found == items.end()) {
        // The item is built from the record of the first widget to ask for this key; later widgets
        // reuse it.
        found = items.emplace(key, create<AssetItemAtlasTexture>(_record)).first;
    }
    _item = found->second;
    // Set before the region listener is added, since that reads it: a region of 100 by 40 at scale
    // 0.5 gives a size of 50 by 20.
    setAssetScale(pictureScaleOf(*_item));
    _regionListener = _item->getRegion(bind([this](const std::optional<display::Rectangle>& region) {
        if (region) {
            setSize(region->width * assetScale(), region->height * assetScale());
        }
    }));
    _textureListener = _item->getTexture(
        bind([this](const std::shared_ptr<display::Texture>& texture) { processTexture(texture); }));
}

void QuorAtlasImage::unbindItem()
{
    _regionListener.disconnect();
    _textureListener.disconnect();
    // Drops only this widget's reference; the shared table keeps the item.
    _item.reset();
}

std::string QuorAtlasImage::id() const
{
    if (!_record) {
        throw std::logic_error("atlasImageDef is null");
    }
    return _record->id;
}

std::string QuorAtlasImage::getId() const
{
    // This is the shared item's id, while id() gives the record's.
    return _item ? _item->id() : std::string();
}

bool QuorAtlasImage::hasScale9() const
{
    return _item && _item->atlasImageDef() && _item->atlasImageDef()->hasScale9();
}

std::optional<display::Rectangle> QuorAtlasImage::getScale9() const
{
    if (!hasScale9()) {
        return std::nullopt;
    }
    // A copy, so dividing it leaves the record's grid unchanged. At scale 0.5 an x of 10 becomes
    // 20.
    auto grid = _item->atlasImageDef()->getScale9();
    const double scale = assetScale();
    grid.x /= scale;
    grid.y /= scale;
    grid.width /= scale;
    grid.height /= scale;
    return grid;
}

std::shared_ptr<display::Texture> QuorAtlasImage::getTexture() const
{
    const auto image = std::dynamic_pointer_cast<display::Image>(getImage());
    return image ? image->texture() : nullptr;
}

Connection QuorAtlasImage::getOnChange(std::function<void()> listener)
{
    // The source is chosen at the time of the call; a later bindItem does not move the listener to
    // the new item.
    if (_item) {
        return _item->textureSignal.add(*this, [listener](const std::shared_ptr<display::Texture>&) { listener(); });
    }
    if (_record) {
        return _record->onChange.add(*this, std::move(listener));
    }
    return {};
}

std::size_t QuorAtlasImage::sharedItemCount()
{
    return sharedItems().size();
}

void QuorAtlasImage::onDispose()
{
    AbstractViewableAsset::onDispose();
    _recordChange.disconnect();
    unbindItem();
    // Let go only after the change listener is cut, because bindItem reads the record unchecked.
    _record.reset();
}

} // namespace quor::common
