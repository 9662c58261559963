#pragma once

#include "common/ui/AbstractViewableAsset.h"
#include "common/ui/IQuorComponent.h"
#include "engine/runtime/Signal.h"

#include <cstdint>
#include <memory>
#include <string>

namespace quor::core {
class CacheContent;
}

namespace quor::common {

class AbstractAssetItem;
class ImageDef;

/// A whole picture file, or compressed texture file, shown at the scale of its file's set ("@2x"
/// files at half size). Until the file arrives it takes the size its asset record declares. A
/// widget whose file is in memory shows at once; one whose file has to be read or fetched fades in
/// once the frame's heavy work is done. Widgets of one file share one texture (PictureTextures).
class QuorImage : public AbstractViewableAsset, public IQuorComponent {
public:
    static constexpr double FADE_SECONDS = 0.3;

    /// textureFlags are display::TextureFlag bits, handed to the texture when it is made.
    QuorImage(
        std::shared_ptr<ImageDef> record, std::shared_ptr<AbstractAssetItem> item, std::uint32_t textureFlags = 0);

    std::string id() const override;
    bool hasScale9() const override;
    /// The record's grid as it stands: in pixels of the file actually loaded.
    std::optional<display::Rectangle> getScale9() const override;

    /// The texture has been set.
    bool loaded() const { return _loaded; }
    const std::shared_ptr<AbstractAssetItem>& assetItemBitmap() const { return _item; }
    /// What the widget shows, or null.
    const std::shared_ptr<display::Texture>& texture() const { return _texture; }
    /// Once, when the texture is set; it then loses all its listeners.
    Signal<const std::shared_ptr<QuorImage>&> onImageLoaded;

    /// Takes the picture down, frees its texture unless another widget shows it too, and drops
    /// the file from the memory cache. The widget stays; its owner still disposes it.
    void disposeImage();

protected:
    void onCreate() override;
    void onDispose() override;
    std::string getId() const override;

private:
    void contentArrived(const core::CacheContent& content);
    std::shared_ptr<display::Texture> textureOf(const core::CacheContent& content);
    void fadeIn();

    std::shared_ptr<ImageDef> _record;
    std::shared_ptr<AbstractAssetItem> _item;
    std::uint32_t _textureFlags;
    std::shared_ptr<display::Texture> _texture;
    bool _loaded = false;
    bool _fade = false;
};

} // namespace quor::common
