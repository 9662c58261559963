/*
 * Shows one picture from the content of an asset item. Creation applies the declared scale and
 * size and requests the content; its arrival makes or shares a texture, hands it to the base for
 * display and signals the listeners once. _loaded turns away a second arrival, and _fade records
 * whether the content came later than the request. The texture is handed back to PictureTextures
 * by disposeImage or at disposal.
 */
#include "common/ui/QuorImage.h"

#include "common/assets/defs/AssetDef.h"
#include "common/assets/defs/ImageDef.h"
#include "common/assets/loader/AbstractAssetItem.h"
#include "common/assets/loader/AssetLoader.h"
#include "common/ui/PictureTextures.h"
#include "core/logging/Log.h"
#include "core/platform/CacheContent.h"
#include "core/platform/IAssetCache.h"
#include "core/platform/IPlatform.h"
#include "engine/display/Engine2D.h"
#include "engine/display/Image.h"
#include "engine/tween/DisplayTweens.h"
#include "engine/tween/Juggler.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace quor::common {

namespace {

constexpr std::string_view AtfSignature = "ATF";

bool signedAsAtf(const core::Bytes& bytes)
{
    // The length test comes first, so input shorter than the signature gives false and is not read
    // past its end.
    return bytes.size() >= AtfSignature.size() && std::equal(AtfSignature.begin(), AtfSignature.end(), bytes.begin());
}

} // namespace

QuorImage::QuorImage(
    std::shared_ptr<ImageDef> record, std::shared_ptr<AbstractAssetItem> item, std::uint32_t textureFlags)
    : _record(record ? std::move(record) : std::make_shared<ImageDef>()),
      _item(std::move(item)),
      _textureFlags(textureFlags)
{
}

std::string QuorImage::id() const
{
    return _record->id;
}

std::string QuorImage::getId() const
{
    return _record->id;
}

bool QuorImage::hasScale9() const
{
    return _record->hasScale9();
}

std::optional<display::Rectangle> QuorImage::getScale9() const
{
    return _record->getScale9();
}

void QuorImage::onCreate()
{
    AbstractViewableAsset::onCreate();
    if (!_item) {
        return;
    }
    if (const auto& asset = _item->assetDef()) {
        // Scale and size are set before the request, because the content may arrive inside the
        // getContent call.
        setAssetScale(asset->getScale());
        setSize(asset->width, asset->height);
    }
    // A callback that runs within this call still sees _fade false and shows the picture at once;
    // a later one finds it true and fades in.
    _item->getContent(bind([this](const core::CacheContent& content) { contentArrived(content); }));
    // Only a picture that was not in memory fades in; one at hand shows at once.
    _fade = !_loaded;
}

void QuorImage::contentArrived(const core::CacheContent& content)
{
    if (_loaded) {
        return;
    }
    try {
        _texture = textureOf(content);
    } catch (const std::exception& error) {
        // Broken bytes leave the widget empty, as a file that never arrives does.
        core::Log::error("QuorImage [", _record->id, "]: ", error.what());
        return;
    }
    processTexture(_texture);
    // Set before the dispatch, so a listener that asks loaded() gets true.
    _loaded = true;
    if (_fade) {
        fadeIn();
    }
    onImageLoaded.dispatch(self<QuorImage>());
    onImageLoaded.removeAll();
}

std::shared_ptr<display::Texture> QuorImage::textureOf(const core::CacheContent& content)
{
    // A bitmap wins over bytes, and only this path uses the texture flags. Bytes without the
    // signature throw, which contentArrived catches and logs; content with neither gives null.
    if (const auto bitmap = content.bitmap()) {
        return PictureTextures::take(bitmap, _textureFlags);
    }
    if (const auto bytes = content.bytes()) {
        if (!signedAsAtf(*bytes)) {
            throw std::invalid_argument("Invalid ATF data");
        }
        return PictureTextures::takeCompressed(bytes);
    }
    return nullptr;
}

void QuorImage::fadeIn()
{
    const auto image = getImage();
    const auto engine = display::Engine2D::current();
    if (!image) {
        return;
    }
    if (!engine) {
        return;
    }
    // Hidden only after both checks above: without an engine there would be no job to bring the
    // picture back, so it stays visible.
    image->setAlpha(0);
    // After the frame's heavy work, so that the picture does not fade in while the screen stutters.
    std::weak_ptr<display::DisplayObject> weakImage = image;
    engine->jobs().onEmpty.addOnce(*this, bind([this, weakImage] {
        // By the time the job runs the picture may be gone or replaced; the tween starts only if
        // it is still the one shown.
        const auto shown = weakImage.lock();
        if (!shown || shown != getImage()) {
            return;
        }
        animateAlpha(*Juggler::main().tween(shown, FADE_SECONDS, Ease::Linear), shown, 1);
    }));
}

void QuorImage::disposeImage()
{
    // When no Image is shown, nothing is released here and the texture stays held until onDispose.
    if (!std::dynamic_pointer_cast<display::Image>(getImage())) {
        return;
    }
    removeImage();
    PictureTextures::giveBack(_texture, true);
    // Cleared after being handed back, so that onDispose does not hand back the same texture
    // again.
    _texture.reset();
    const auto platform = core::Platform::current();
    const auto cache = platform ? platform->assetCache() : nullptr;
    if (cache && _item && _item->assetDef()) {
        cache->removeFromCache(_record->id, AssetLoader::resolvedName(*_item->assetDef()));
    }
}

void QuorImage::onDispose()
{
    AbstractViewableAsset::onDispose();
    onImageLoaded.removeAll();
    PictureTextures::giveBack(_texture, false);
    _texture.reset();
    if (_item) {
        _item->dispose();
    }
}

} // namespace quor::common
