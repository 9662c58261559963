#pragma once

#include "engine/display/Geometry.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quor::display {
class Texture;
class TextureAtlas;
} // namespace quor::display

namespace quor::core {
class CacheContent;
}

namespace quor::common {

class AbstractAssetItem;
class AssetItemXml;
class AtlasDef;
class AtlasImageDef;

/// The region and the texture of one atlas picture. Every picture of an atlas shares one engine
/// atlas for the whole run, filled once with the atlas's region data and its picture in whichever
/// order they arrive; the items of its files ask the loader, which fetches each file once.
/// Callbacks run at once when what they ask for is there, else once it arrives: possibly inside
/// create<> itself. A picture of an atlas that the configuration does not list, or whose region
/// data does not read, is answered with none.
/// Make it with create<T>; it must stay alive (the widget map keeps it) to deliver.
class AssetItemAtlasTexture : public Object {
public:
    using RegionCallback = std::function<void(const std::optional<display::Rectangle>&)>;
    using TextureCallback = std::function<void(const std::shared_ptr<display::Texture>&)>;

    explicit AssetItemAtlasTexture(std::shared_ptr<AtlasImageDef> atlasImageDef);

    /// The atlas id, "-" and the picture record's id.
    const std::string& id() const { return _id; }
    const std::shared_ptr<AtlasImageDef>& atlasImageDef() const { return _atlasImageDef; }
    const std::shared_ptr<AtlasDef>& atlasDef() const { return _atlasDef; }

    /// The region of the picture in the atlas's pixels, or none when the atlas has no such region.
    /// The returned connection is empty when the callback has already run.
    Connection getRegion(RegionCallback callback);
    /// The picture's sub-texture of the atlas, or null when the atlas has no such region.
    Connection getTexture(TextureCallback callback);
    void removeRegionListener(Connection& listener) { listener.disconnect(); }
    void removeGetTextureListener(Connection& listener) { listener.disconnect(); }

    /// The engine atlas shared under an atlas id, or null before a picture of it was asked for.
    static std::shared_ptr<display::TextureAtlas> sharedAtlas(const std::string& atlasId);

    Signal<const std::optional<display::Rectangle>&> regionSignal;
    Signal<const std::shared_ptr<display::Texture>&> textureSignal;

protected:
    void onCreate() override;
    void onDispose() override;

private:
    const std::string& textureId() const;
    std::optional<display::Rectangle> region() const;
    std::shared_ptr<display::Texture> texture() const;
    bool answersNone() const { return _unavailable || !_atlas; }

    void pictureArrived(const core::CacheContent& content);
    void dataArrived(const core::CacheContent& content);
    void takeXmlRegions(const core::CacheContent& content);
    void takeAmfRecords(const core::CacheContent& content);
    void fail(const std::string& why);
    void fireRegionThenTexture();
    void fireRegion();
    void fireTexture();

    std::shared_ptr<AtlasImageDef> _atlasImageDef;
    std::shared_ptr<AtlasDef> _atlasDef;
    std::string _id;
    std::shared_ptr<AssetItemXml> _assetItemXml;
    std::shared_ptr<AbstractAssetItem> _assetItemBitmap;
    std::shared_ptr<display::TextureAtlas> _atlas;
    /// Nothing will ever come: the atlas is not configured, or its region data did not read.
    bool _unavailable = false;
};

} // namespace quor::common
