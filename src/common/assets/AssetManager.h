#pragma once

#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace quor::core {
class QuorvaneConfigurationModel;
class CacheContent;
} // namespace quor::core

namespace quor::common {

class AssetLoader;
class AssetDef;
class ConfigDef;
class LabelDef;
class IEmbeddedAssets;
class AbstractAssetItem;
class AssetItemXml;
class AssetItemMovie;
class AssetItemMp3;
class AssetItemBitmap;
class QuorAtlasImage;
class QuorImage;
class QuorVFX;
class QuorButton;
class QuorToggle;
class QuorLabel;

/// The one entry to everything the downloaded configuration describes. init() fetches the
/// configuration named for this client version and every file it marks for preloading; afterwards
/// every getter makes a NEW widget or item from the record of the given id, which the caller owns
/// and disposes. Contents are shared: items of one file hold the same content.
class AssetManager : public Object {
public:
    using Done = std::function<void()>;
    using ProgressFn = std::function<void(double)>;

    /// The one instance, made on first use. A second one throws "singleton error".
    static AssetManager& instance();

    /// Loads the configuration once (later calls only preload again), then calls onComplete once.
    /// Throws std::runtime_error("ConfigXml is null, try publishing assets to the server.") when
    /// the version record names no configuration for this version or the one before.
    static void init(const core::QuorvaneConfigurationModel& versionRecord, double clientVersion, Done onComplete,
        ProgressFn onProgress = {});
    /// Null before init has made one.
    static std::shared_ptr<ConfigDef> config();
    /// For tests and tools: a configuration that init then keeps (as if already loaded).
    static void setConfig(std::shared_ptr<ConfigDef> config);
    static AssetLoader& assetLoader();
    static std::shared_ptr<IEmbeddedAssets> embeds();
    static void setEmbeds(std::shared_ptr<IEmbeddedAssets> embeds);
    static void setFileNotFoundImage(const core::CacheContent& picture);
    /// When set, the configuration file loaded instead of the version record's.
    static std::string& configOverride();

    static void preloadAsset(const std::string& fileName);

    static std::shared_ptr<QuorAtlasImage> getAtlasImage(const std::string& id);
    static bool hasAtlasImage(const std::string& id);
    /// An image id, or a file name or full address that is not one.
    static std::shared_ptr<QuorImage> getImage(const std::string& id, std::uint32_t textureFlags = 0);
    static bool hasImage(const std::string& id);
    static std::shared_ptr<QuorVFX> getVFX(const std::string& id);
    static std::shared_ptr<QuorButton> getButton(const std::string& id);
    static std::shared_ptr<QuorToggle> getToggle(const std::string& id);
    static std::shared_ptr<QuorLabel> getLabel(const std::string& id);
    /// The shared record itself.
    static std::shared_ptr<LabelDef> getLabelDef(const std::string& id);
    /// The constant's text; "0" for an id that is not configured.
    static std::string getConstant(const std::string& id);

    /// Each takes a list id or else a file name.
    static std::shared_ptr<AssetItemXml> getXml(const std::string& id);
    static std::shared_ptr<AssetItemMovie> getMovie(const std::string& id);
    static std::shared_ptr<AssetItemMp3> getMp3(const std::string& id);
    static std::shared_ptr<AssetItemBitmap> getBimap(const std::string& fileName);
    static std::shared_ptr<AbstractAssetItem> getAtfOrBitmap(const std::string& fileName);
    static std::shared_ptr<AbstractAssetItem> getAmfOrJson(const std::string& fileName);
    static std::shared_ptr<AbstractAssetItem> getAtf(const std::string& fileName);
    static std::shared_ptr<AbstractAssetItem> getAmf(const std::string& fileName);
    static std::shared_ptr<AbstractAssetItem> getJSON(const std::string& fileName);

    /// A new widget or item of the kind that typeName (a qualified class name) names, built from
    /// the asset record assetId; for a class without a getter, a new instance of that class.
    /// Throws std::runtime_error when no class of that name is registered.
    static std::shared_ptr<Object> getComponentOfType(const std::string& assetId, const std::string& typeName);
    /// A new component of the class that assetId names; "default" gives the placeholder component.
    static std::shared_ptr<Object> getQuorComponent(const std::string& assetId);

    /// The asset record of a file name: the configuration's own, or a bare one named for the file.
    static std::shared_ptr<const AssetDef> assetRecord(const std::string& fileName);

    /// Loading progress, 0 to 1, and the end of init.
    Signal<double> onProgress;
    Signal<> onComplete;

    AssetManager();

protected:
    void onDispose() override;

private:
    void configurationArrived(const core::CacheContent& content);
    void preload();
    void complete();

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace quor::common
