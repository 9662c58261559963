/*
 * Turns ids into new widgets and asset items. A widget getter looks up its record in the loaded
 * configuration, falls back to a substitute record when there is none, and creates the widget from
 * it; a file getter settles on a file name and builds an item on that file's asset record.
 * getImage() and getVFX() do both. getComponentOfType() sits above them and picks a getter by
 * class name, with ComponentRegistry for the rest. Getters that go through loadedConfig() throw
 * std::logic_error while there is no configuration; getXml() and those that take a file name work
 * without one.
 */
#include "common/assets/AssetManager.h"

#include "common/assets/defs/AssetDef.h"
#include "common/assets/defs/AtlasImageDef.h"
#include "common/assets/defs/ButtonDef.h"
#include "common/assets/defs/ConfigDef.h"
#include "common/assets/defs/FileDefs.h"
#include "common/assets/defs/ImageDef.h"
#include "common/assets/defs/LabelDef.h"
#include "common/assets/defs/ToggleDef.h"
#include "common/assets/loader/AssetItems.h"
#include "common/ui/ComponentRegistry.h"
#include "common/ui/DefaultComponent.h"
#include "common/ui/QualifiedNames.h"
#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorImage.h"
#include "common/ui/QuorLabel.h"
#include "common/ui/QuorToggle.h"
#include "common/ui/QuorVFX.h"

#include <stdexcept>
#include <unordered_map>

namespace quor::common {

namespace {

// The reference stays good after the local pointer is gone because the manager still holds the
// configuration. Use it within one call and do not keep it: setConfig() or the arrival of the
// downloaded configuration can replace the object.
const ConfigDef& loadedConfig()
{
    auto config = AssetManager::config();
    if (!config)
        throw std::logic_error("The configuration has not been loaded yet");
    return *config;
}

/// The url of a file list's record when the list has the id, else the id as a file name.
std::string fileOf(const std::shared_ptr<DefList>& list, const std::string& id)
{
    // Callers may pass a list id or a file name. If "intro" is listed with the url
    // "video/intro.swf", that url comes back; if it is not listed, "intro" itself does.
    if (!list->has(id))
        return id;
    auto record = list->getAs<FileDef>(id);
    return record ? record->url : id;
}

// Makes a separate item at each call. assetRecord() does not return null, so the item gets a
// record even for a file that the configuration does not list.
template <class Item> std::shared_ptr<Item> itemFor(const std::string& fileName)
{
    return create<Item>(AssetManager::assetRecord(fileName));
}

using Getter = std::shared_ptr<Object> (*)(const std::string&);

// Rows are plain function pointers of one signature. The getters return different pointer types,
// and getImage() has a second parameter whose default a function pointer cannot carry, so lambdas
// without captures adapt them; getQuorComponent() already fits and is named directly. The LabelDef
// name leads to getLabel(), so it yields a label widget and not a record.
const std::unordered_map<std::string, Getter>& componentGetters()
{
    static const std::unordered_map<std::string, Getter> getters{
        {std::string(names::QuorAtlasImage),
            [](const std::string& id) -> std::shared_ptr<Object> { return AssetManager::getAtlasImage(id); }},
        {std::string(names::QuorImage),
            [](const std::string& id) -> std::shared_ptr<Object> { return AssetManager::getImage(id); }},
        {std::string(names::QuorVFX),
            [](const std::string& id) -> std::shared_ptr<Object> { return AssetManager::getVFX(id); }},
        {std::string(names::QuorButton),
            [](const std::string& id) -> std::shared_ptr<Object> { return AssetManager::getButton(id); }},
        {std::string(names::QuorToggle),
            [](const std::string& id) -> std::shared_ptr<Object> { return AssetManager::getToggle(id); }},
        {std::string(names::QuorLabel),
            [](const std::string& id) -> std::shared_ptr<Object> { return AssetManager::getLabel(id); }},
        {std::string(names::LabelDef),
            [](const std::string& id) -> std::shared_ptr<Object> { return AssetManager::getLabel(id); }},
        {std::string(names::AssetItemBitmap),
            [](const std::string& id) -> std::shared_ptr<Object> { return AssetManager::getBimap(id); }},
        {std::string(names::AssetItemMovie),
            [](const std::string& id) -> std::shared_ptr<Object> { return AssetManager::getMovie(id); }},
        {std::string(names::AssetItemXml),
            [](const std::string& id) -> std::shared_ptr<Object> { return AssetManager::getXml(id); }},
        {std::string(names::QuorComponent), &AssetManager::getQuorComponent},
    };
    return getters;
}

} // namespace

std::shared_ptr<QuorAtlasImage> AssetManager::getAtlasImage(const std::string& id)
{
    auto record = loadedConfig().atlasimages->getAs<AtlasImageDef>(id);
    // The substitute keeps the id, unlike the blank records that effects, buttons, toggles and
    // labels fall back to.
    return create<QuorAtlasImage>(record ? record : std::make_shared<AtlasImageDef>(id));
}

bool AssetManager::hasAtlasImage(const std::string& id)
{
    return loadedConfig().atlasimages->has(id);
}

std::shared_ptr<QuorImage> AssetManager::getImage(const std::string& id, std::uint32_t textureFlags)
{
    const auto& images = loadedConfig().images;
    std::shared_ptr<ImageDef> record = images->has(id) ? images->getAs<ImageDef>(id) : nullptr;
    // The id serves as both arguments, so a file name or address passed as the id reaches
    // getAtfOrBitmap() as the url.
    if (!record)
        record = std::make_shared<ImageDef>(id, id);
    auto item = getAtfOrBitmap(record->url);
    return create<QuorImage>(record, item, textureFlags);
}

bool AssetManager::hasImage(const std::string& id)
{
    return loadedConfig().images->has(id);
}

std::shared_ptr<QuorVFX> AssetManager::getVFX(const std::string& id)
{
    auto record = loadedConfig().vfxs->getAs<VfxDef>(id);
    if (!record)
        record = std::make_shared<VfxDef>();
    // An effect whose record names no file has nothing to fetch.
    auto item = record->url.empty() ? nullptr : getAmfOrJson(record->url);
    // The widget is created in either case, so it has to accept a null item when the url is empty.
    return create<QuorVFX>(record, item);
}

std::shared_ptr<QuorButton> AssetManager::getButton(const std::string& id)
{
    auto record = loadedConfig().buttons->getAs<ButtonDef>(id);
    return create<QuorButton>(record ? record : std::make_shared<ButtonDef>());
}

std::shared_ptr<QuorToggle> AssetManager::getToggle(const std::string& id)
{
    auto record = loadedConfig().toggles->getAs<ToggleDef>(id);
    return create<QuorToggle>(record ? record : std::make_shared<ToggleDef>());
}

std::shared_ptr<QuorLabel> AssetManager::getLabel(const std::string& id)
{
    return create<QuorLabel>(getLabelDef(id));
}

// A configured label gives the record that others hold too, so a change to it reaches them. An
// unknown id gives a fresh blank record at each call, and changes to that one stay with the
// caller.
std::shared_ptr<LabelDef> AssetManager::getLabelDef(const std::string& id)
{
    auto record = loadedConfig().labels->getAs<LabelDef>(id);
    return record ? record : std::make_shared<LabelDef>();
}

std::string AssetManager::getConstant(const std::string& id)
{
    return loadedConfig().constantText(id);
}

std::shared_ptr<AssetItemXml> AssetManager::getXml(const std::string& id)
{
    // A missing configuration is allowed here, unlike in getMovie() and getMp3(), because init()
    // fetches the configuration file itself through this getter. The empty ConfigDef set by then
    // lists nothing, so the name passes through unchanged as a file name.
    const auto config = AssetManager::config();
    return itemFor<AssetItemXml>(config ? fileOf(config->xmls, id) : id);
}

std::shared_ptr<AssetItemMovie> AssetManager::getMovie(const std::string& id)
{
    return itemFor<AssetItemMovie>(fileOf(loadedConfig().swfs, id));
}

std::shared_ptr<AssetItemMp3> AssetManager::getMp3(const std::string& id)
{
    return itemFor<AssetItemMp3>(fileOf(loadedConfig().mp3s, id));
}

std::shared_ptr<AssetItemBitmap> AssetManager::getBimap(const std::string& fileName)
{
    return itemFor<AssetItemBitmap>(fileName);
}

std::shared_ptr<AbstractAssetItem> AssetManager::getAtf(const std::string& fileName)
{
    return itemFor<AssetItemAtf>(fileName);
}

std::shared_ptr<AbstractAssetItem> AssetManager::getAmf(const std::string& fileName)
{
    return itemFor<AssetItemAmf>(fileName);
}

std::shared_ptr<AbstractAssetItem> AssetManager::getJSON(const std::string& fileName)
{
    return itemFor<AssetItemJson>(fileName);
}

std::shared_ptr<AbstractAssetItem> AssetManager::getAtfOrBitmap(const std::string& fileName)
{
    // The item class is settled from the asset record alone, before any content is looked at. A
    // file that is not listed is judged by the bare record made from its name.
    if (assetRecord(fileName)->getIsAtf())
        return getAtf(fileName);
    return getBimap(fileName);
}

std::shared_ptr<AbstractAssetItem> AssetManager::getAmfOrJson(const std::string& fileName)
{
    // Whatever the record does not mark as AMF is treated as JSON.
    if (assetRecord(fileName)->getIsAmf())
        return getAmf(fileName);
    return getJSON(fileName);
}

std::shared_ptr<Object> AssetManager::getQuorComponent(const std::string& assetId)
{
    // This is the one id that is translated; any other is passed on as a class name.
    if (assetId == "default")
        return ComponentRegistry::make(std::string(names::DefaultComponent));
    return ComponentRegistry::make(assetId);
}

std::shared_ptr<Object> AssetManager::getComponentOfType(const std::string& assetId, const std::string& typeName)
{
    const auto& getters = componentGetters();
    // A name in the table builds from assetId. Any other is made by the registry from the class
    // name alone, and assetId plays no part.
    if (auto found = getters.find(typeName); found != getters.end())
        return found->second(assetId);
    return ComponentRegistry::make(typeName);
}

} // namespace quor::common
