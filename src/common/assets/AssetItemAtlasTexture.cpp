/*
 * Gives one picture of a texture atlas, its region and its texture, to listeners as soon as the
 * atlas's two files are in. Items with the same atlas id share one TextureAtlas through a static
 * map, so what one item loads serves the others. onCreate asks for the region data and then for
 * the picture; dataArrived and pictureArrived fill the shared atlas and fire the two signals. The
 * region goes out before the texture, and the texture waits until both files have been dealt with.
 * A listener may dispose the item during a dispatch, so the code checks isDisposed before it goes
 * on using the atlas.
 */
#include "common/assets/AssetItemAtlasTexture.h"

#include "common/assets/AssetManager.h"
#include "common/assets/defs/AtlasDef.h"
#include "common/assets/defs/AtlasImageDef.h"
#include "common/assets/defs/ConfigDef.h"
#include "common/assets/defs/DecodedGraph.h"
#include "common/assets/loader/AssetItems.h"
#include "core/logging/Log.h"
#include "core/platform/CacheContent.h"
#include "engine/display/AtfTexture.h"
#include "engine/display/RootTexture.h"
#include "engine/display/TextureAtlas.h"
#include "engine/serial/Amf3.h"
#include "engine/serial/ClassRegistry.h"
#include "engine/serial/Xml.h"

#include <unordered_map>

namespace quor::common {

namespace {

constexpr const char* AtlasDefMember = "atlasDef";
constexpr const char* AtlasImageDefMember = "atlasImageDef";

// The map owns the atlases and nothing here removes an entry, so an atlas outlives its items, and
// a later item finds regions and picture already loaded.
std::unordered_map<std::string, std::shared_ptr<display::TextureAtlas>>& atlases()
{
    static std::unordered_map<std::string, std::shared_ptr<display::TextureAtlas>> shared;
    return shared;
}

std::shared_ptr<display::Texture> textureOf(const core::CacheContent& content)
{
    // The bitmap is tried first and raw bytes are read as an ATF texture. Content with neither
    // gives null.
    if (auto bitmap = content.bitmap()) {
        return display::RootTexture::fromBitmap(std::move(bitmap));
    }
    if (auto bytes = content.bytes()) {
        return display::AtfTexture::make(std::move(bytes)).root();
    }
    return nullptr;
}

template <class T> std::shared_ptr<T> memberRecord(const serial::Value& object, const char* member)
{
    const auto* value = object.asObject().find(member);
    // Null both when the member is missing and when its record is of another type; takeAmfRecords
    // then keeps the definition it has.
    return value ? std::dynamic_pointer_cast<T>(serial::ClassRegistry::makeRecord(*value)) : nullptr;
}

} // namespace

AssetItemAtlasTexture::AssetItemAtlasTexture(std::shared_ptr<AtlasImageDef> atlasImageDef)
    : _atlasImageDef(std::move(atlasImageDef))
{
}

std::shared_ptr<display::TextureAtlas> AssetItemAtlasTexture::sharedAtlas(const std::string& atlasId)
{
    // Uses find, since operator[] would leave a null entry behind for an unknown id.
    const auto found = atlases().find(atlasId);
    return found == atlases().end() ? nullptr : found->second;
}

void AssetItemAtlasTexture::onCreate()
{
    // An item without a definition, or without file addresses below, returns before _atlas is set;
    // the pointer then stays null for its whole life.
    if (!_atlasImageDef) {
        _unavailable = true;
        return;
    }
    const auto& atlasId = _atlasImageDef->getAtlasId();
    const auto config = AssetManager::config();
    if (config && config->atlases->has(atlasId)) {
        _atlasDef = config->atlases->getAs<AtlasDef>(atlasId);
    }
    if (!_atlasDef || _atlasDef->dataUrl.empty() || _atlasDef->imageUrl.empty()) {
        // Nothing names its files, so there is nothing to fetch and nothing will arrive.
        _id = atlasId + "-" + _atlasImageDef->id;
        _unavailable = true;
        return;
    }
    _id = _atlasDef->id + "-" + _atlasImageDef->id;
    _assetItemXml = AssetManager::getXml(_atlasDef->dataUrl);
    _assetItemBitmap = AssetManager::getAtfOrBitmap(_atlasDef->imageUrl);
    // A reference into the map: operator[] adds a null entry for a new id, and the assignment
    // below fills that entry for later items too.
    auto& atlas = atlases()[_atlasDef->id];
    if (!atlas) {
        atlas = std::make_shared<display::TextureAtlas>();
    }
    _atlas = atlas;
    // Either may call back at once; the texture waits for the regions, so ask for them first.
    if (!_atlas->hasRegionData() && _assetItemXml) {
        _assetItemXml->getContent(bind([this](const core::CacheContent& content) { dataArrived(content); }));
    }
    // A listener may have disposed this item from inside the first answer.
    if (isDisposed()) {
        // onDispose has cleared _atlas by then, and the next condition would read through it.
        return;
    }
    // A picture already set by another item is not fetched again.
    if (!_atlas->hasTexture() && _assetItemBitmap) {
        _assetItemBitmap->getContent(bind([this](const core::CacheContent& content) { pictureArrived(content); }));
    }
}

void AssetItemAtlasTexture::onDispose()
{
    // Listeners still waiting are dropped without an answer. Only this item's share of the atlas
    // is released below; the map keeps the atlas itself.
    regionSignal.removeAll();
    textureSignal.removeAll();
    if (_assetItemXml) {
        _assetItemXml->dispose();
    }
    if (_assetItemBitmap) {
        _assetItemBitmap->dispose();
    }
    _assetItemXml.reset();
    _assetItemBitmap.reset();
    _atlasImageDef.reset();
    _atlasDef.reset();
    _atlas.reset();
}

const std::string& AssetItemAtlasTexture::textureId() const
{
    // Needs the image definition, so it must not be called after disposal or on an item created
    // without one.
    return _atlasImageDef->getTextureId();
}

std::optional<display::Rectangle> AssetItemAtlasTexture::region() const
{
    // Asked before _atlas is touched, because that pointer is null when onCreate returned early.
    if (answersNone()) {
        return std::nullopt;
    }
    const auto found = _atlas->region(textureId());
    // An atlas that has loaded but holds no region under this id also answers with nothing.
    if (!found) {
        return std::nullopt;
    }
    return found->region;
}

std::shared_ptr<display::Texture> AssetItemAtlasTexture::texture() const
{
    return answersNone() ? nullptr : _atlas->texture(textureId());
}

Connection AssetItemAtlasTexture::getRegion(RegionCallback callback)
{
    if (isDisposed()) {
        return {};
    }
    // When the answer is already known, the callback runs inside this call and the returned
    // connection is empty. Otherwise it waits for one dispatch. On a disposed item it is not
    // called at all.
    if (answersNone() || _atlas->hasRegionData()) {
        callback(region());
        return {};
    }
    return regionSignal.addOnce(std::move(callback));
}

Connection AssetItemAtlasTexture::getTexture(TextureCallback callback)
{
    if (isDisposed()) {
        return {};
    }
    // Stricter than getRegion: region data alone is not enough here, the atlas has to be complete.
    if (answersNone() || _atlas->complete()) {
        callback(texture());
        return {};
    }
    return textureSignal.addOnce(std::move(callback));
}

void AssetItemAtlasTexture::pictureArrived(const core::CacheContent& content)
{
    // Another item may have set the picture while this one was loading; the first one stays.
    if (!_atlas->hasTexture()) {
        try {
            _atlas->setTexture(textureOf(content));
        } catch (const std::exception& error) {
            // The error is logged and not passed on, so that the listeners below still get an
            // answer instead of waiting for good.
            core::Log::error("The picture of the atlas " + _atlasDef->id + " does not load: " + error.what());
        }
    }
    // Without regions the texture cannot be cut out yet. When the data comes later,
    // fireRegionThenTexture finds the picture in place and fires then.
    if (_atlas->hasRegionData()) {
        fireTexture();
    }
}

void AssetItemAtlasTexture::dataArrived(const core::CacheContent& content)
{
    if (_assetItemXml && _assetItemXml->isAMF()) {
        takeAmfRecords(content);
        return;
    }
    takeXmlRegions(content);
}

void AssetItemAtlasTexture::takeXmlRegions(const core::CacheContent& content)
{
    const auto document = content.xml();
    if (!document) {
        fail("it is not XML");
        return;
    }
    // If another item has supplied the regions in the meantime, parsing is skipped and only the
    // signals are fired.
    if (!_atlas->hasRegionData()) {
        const auto data = document->root();
        _atlasDef->parseNames(data);
        // A value returned here is the error text; an empty result means the regions were taken.
        if (const auto error = _atlas->setRegionData(data.xml(), &AtlasDef::normaliseName)) {
            fail(*error);
            return;
        }
    }
    fireRegionThenTexture();
}

void AssetItemAtlasTexture::takeAmfRecords(const core::CacheContent& content)
{
    const auto bytes = content.bytes();
    if (!bytes) {
        fail("it is not AMF3");
        return;
    }
    AtlasImageDef::initializeAMF();
    try {
        std::size_t position = 0;
        const auto value = serial::Amf3::decodeAt(*bytes, position);
        if (value.isObject()) {
            auto atlasDef = memberRecord<AtlasDef>(value, AtlasDefMember);
            auto atlasImageDef = memberRecord<AtlasImageDef>(value, AtlasImageDefMember);
            // A record that did not decode leaves the present definition in place. Once the image
            // definition is replaced, textureId() answers from the new one, and so do the region
            // and texture lookups.
            _atlasDef = atlasDef ? std::move(atlasDef) : _atlasDef;
            _atlasImageDef = atlasImageDef ? std::move(atlasImageDef) : _atlasImageDef;
        }
        DecodedGraph::release(value);
    } catch (const std::exception& error) {
        fail(error.what());
        return;
    }
    fireRegionThenTexture();
}

void AssetItemAtlasTexture::fail(const std::string& why)
{
    core::Log::error("The region data of the atlas " + _atlasDef->id + " does not read: " + why);
    _unavailable = true;
    // Fires even after a failure, because listeners added with addOnce would otherwise never be
    // called.
    fireRegionThenTexture();
}

void AssetItemAtlasTexture::fireRegionThenTexture()
{
    fireRegion();
    // A region listener may have disposed the item, which clears _atlas, so that test comes first.
    // If the picture is still on its way, nothing is fired here and pictureArrived does it later.
    if (!isDisposed() && (answersNone() || _atlas->hasTexture())) {
        fireTexture();
    }
}

void AssetItemAtlasTexture::fireRegion()
{
    regionSignal.dispatch(region());
}

void AssetItemAtlasTexture::fireTexture()
{
    // The texture is looked up once, at the time of firing, and every waiting listener gets that
    // same result, which may be null.
    textureSignal.dispatch(texture());
}

} // namespace quor::common
