/*
 * Shows a texture as the bottom child of a sprite and keeps the sprite's size independent of it. A
 * size may be set before or after the texture: it is stored at once and applied to the picture
 * whenever there is one. processTexture replaces the old picture, falls back to a placeholder,
 * fills in unset sides from the texture and asks a parent control for a new layout. A side of 0
 * counts as not set throughout.
 */
#include "common/ui/AbstractViewableAsset.h"

#include "common/assets/loader/AssetLoader.h"
#include "common/ui/PictureTextures.h"
#include "core/logging/Log.h"
#include "engine/controls/Control.h"
#include "engine/display/Image.h"
#include "engine/display/RootTexture.h"
#include "engine/display/Scale9Image.h"

#include <cmath>
#include <stdexcept>

namespace quor::common {

namespace {

/// Ids whose missing picture is expected and not worth a warning.
bool quietlyMissing(const std::string& id)
{
    return id == "default" || id == "ingame-default";
}

} // namespace

void AbstractViewableAsset::onCreate()
{
    Sprite::onCreate();
    addEventListener(display::Event::AddedToStage, bind([this](display::Event&) {
        // Only the first arrival reaches the handler, however often the widget is put back on the
        // stage; removals are reported every time.
        if (!_arrived) {
            _arrived = true;
            addedToStageHandler();
        }
    }));
    addEventListener(display::Event::RemovedFromStage, bind([this](display::Event&) { removedFromStageHandler(); }));
}

void AbstractViewableAsset::onDispose()
{
    // The picture and the borrowed placeholder are let go before the base class disposes the
    // sprite.
    removeLoader();
    removeImage();
    Sprite::onDispose();
}

std::string AbstractViewableAsset::id() const
{
    core::Log::error("Override get id");
    return {};
}

std::string AbstractViewableAsset::getId() const
{
    return "Override this function";
}

void AbstractViewableAsset::setSize(double width, double height)
{
    const double roundedWidth = std::round(width);
    const double roundedHeight = std::round(height);
    // A NaN or infinite side rejects the whole call and keeps the former size.
    if (!std::isfinite(roundedWidth) || !std::isfinite(roundedHeight)) {
        return;
    }
    if (roundedWidth == _width && roundedHeight == _height) {
        return;
    }
    _width = roundedWidth;
    _height = roundedHeight;
    applySize();
}

void AbstractViewableAsset::processTexture(std::shared_ptr<display::Texture> texture)
{
    // Must come first, as it also gives back the placeholder of an earlier call before
    // _placeholder can be overwritten.
    removeImage();
    if (!texture) {
        const auto name = id();
        if (!quietlyMissing(name)) {
            core::Log::warn("AtlasImage [", name, "] not found");
        }
        _placeholder = PictureTextures::take(AssetLoader::fileNotFoundBitmap().bitmap(), 0);
        texture = _placeholder;
    }
    if (!texture) {
        return;
    }
    _image = makeImage(texture);
    addChildAt(_image, 0);
    // Sides are filled in separately, so a given width survives while the height comes from the
    // texture: a frame 200 pixels high at scale 0.5 gives 100 points.
    if (_width == 0) {
        _width = texture->frameWidth() * _assetScale;
    }
    if (_height == 0) {
        _height = texture->frameHeight() * _assetScale;
    }
    applySize();
    invalidateParent();
}

std::shared_ptr<display::DisplayObject> AbstractViewableAsset::makeImage(
    std::shared_ptr<display::Texture> texture) const
{
    std::shared_ptr<display::DisplayObject> image;
    if (const auto grid = readScale9()) {
        image = create<display::Scale9Image>(std::move(texture), *grid);
    } else {
        image = create<display::Image>(std::move(texture));
    }
    // The asset scale is read here and when unset sides are filled in, so it has to be set before
    // processTexture; changing it later does not touch a picture already shown.
    image->setScale(_assetScale);
    return image;
}

std::optional<display::Rectangle> AbstractViewableAsset::readScale9() const
{
    if (!hasScale9()) {
        return std::nullopt;
    }
    // A grid the configuration spells wrong costs the picture its slicing, not the picture.
    try {
        return getScale9();
    } catch (const std::invalid_argument& error) {
        core::Log::error("Bad scale9 grid of [", id(), "]: ", error.what());
        return std::nullopt;
    }
}

void AbstractViewableAsset::applySize()
{
    if (!_image) {
        return;
    }
    if (auto* nine = dynamic_cast<display::Scale9Image*>(_image.get())) {
        // A nine-slice image's own size is in texture pixels; its scale turns them into points.
        const double width = _width > 0 ? _width : nine->width();
        const double height = _height > 0 ? _height : nine->height();
        if (width != nine->width() || height != nine->height()) {
            // A width of 120 points at scale 0.5 is set as 240 texture pixels. The absolute value
            // keeps the size positive for a mirrored picture.
            nine->setSize(width / std::abs(nine->scaleX()), height / std::abs(nine->scaleY()));
        }
        return;
    }
    if (_width > 0 && _image->width() != _width) {
        _image->setWidth(_width);
    }
    if (_height > 0 && _image->height() != _height) {
        _image->setHeight(_height);
    }
}

void AbstractViewableAsset::removeImage()
{
    if (_image) {
        // The picture goes before the placeholder is given back, since it may still be drawing
        // from that texture. Only the placeholder is returned here; a texture passed in by the
        // caller is not.
        _image->removeFromParent(true);
        _image.reset();
    }
    if (_placeholder) {
        PictureTextures::giveBack(_placeholder, false);
        _placeholder.reset();
    }
}

void AbstractViewableAsset::invalidateParent()
{
    if (auto control = std::dynamic_pointer_cast<Control>(parent())) {
        control->invalidate(Invalidation::All);
    }
}

} // namespace quor::common
