#pragma once

#include "common/ui/AbstractViewableAsset.h"
#include "common/ui/IQuorComponent.h"
#include "engine/runtime/Signal.h"

#include <functional>
#include <memory>
#include <string>

namespace quor::common {

class AssetItemAtlasTexture;
class AtlasImageDef;

/// One region of a texture atlas, sized to the region as soon as the atlas's region data is
/// known and showing it once the atlas's picture is there too. Widgets of one atlas image key
/// share one atlas-texture item for the whole run, so making many costs no new texture. A region
/// the atlas lacks shows the placeholder picture with a warning. It binds again when its record
/// changes (the layout editor does that).
class QuorAtlasImage : public AbstractViewableAsset, public IQuorComponent {
public:
    /// Throws std::invalid_argument for a null record.
    explicit QuorAtlasImage(std::shared_ptr<AtlasImageDef> record);

    /// Throws std::logic_error once the widget is disposed.
    std::string id() const override;
    bool hasScale9() const override;
    /// The record's grid, given in pixels of the 1x set, in pixels of the loaded texture.
    std::optional<display::Rectangle> getScale9() const override;

    /// The texture of the shown image; null while nothing or a nine-slice image is shown.
    std::shared_ptr<display::Texture> getTexture() const;
    /// Listens to the item's texture arrivals, or to the record's changes while there is no item.
    Connection getOnChange(std::function<void()> listener);

    /// The items of every atlas image key, shared by all widgets for the run.
    static std::size_t sharedItemCount();

protected:
    void onCreate() override;
    void onDispose() override;
    std::string getId() const override;

private:
    void bindItem();
    void unbindItem();

    std::shared_ptr<AtlasImageDef> _record;
    std::shared_ptr<AssetItemAtlasTexture> _item;
    Connection _recordChange;
    Connection _regionListener;
    Connection _textureListener;
};

} // namespace quor::common
