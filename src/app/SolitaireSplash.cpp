/*
 * Stacks the picture, the status line and later the bar as children of one overlay item, and lays
 * them out again from the item's own size. fit() sets that size, and setStatus() places the line
 * anew after each text. The children are dropped on disposal, so the setters test for null.
 */
#include "app/SolitaireSplash.h"

#include "common/assets/AssetManager.h"
#include "common/assets/catalogue/AssetEmbeds.h"
#include "core/loading/LoadingAnimSplash.h"
#include "engine/display/Bitmap.h"
#include "engine/overlay/OverlayImage.h"
#include "engine/overlay/OverlayText.h"

namespace quor::app {

namespace {

// Without embeds or without the bitmap, the picture is returned empty rather than null, so
// onCreate() can add it either way.
std::shared_ptr<OverlayImage> splashPicture()
{
    auto picture = create<OverlayImage>();
    auto embeds = std::dynamic_pointer_cast<common::AssetEmbeds>(common::AssetManager::embeds());
    if (!embeds) {
        return picture;
    }
    auto bitmap = embeds->bitmap(common::AssetEmbeds::IMAGES_SPLASH3_PNG);
    if (!bitmap) {
        return picture;
    }
    // A copy of the pixels is made because setPixels() is given a buffer to keep, while these
    // bytes belong to the bitmap.
    std::vector<std::uint8_t> rgba(bitmap->data(), bitmap->data() + bitmap->byteSize());
    picture->setPixels(bitmap->width(), bitmap->height(), std::move(rgba));
    return picture;
}

} // namespace

void SolitaireSplash::onCreate()
{
    _picture = splashPicture();
    addChild(_picture);
    _status = create<OverlayText>("", STATUS_FONT_SIZE, STATUS_COLOUR);
    _status->setAlpha(STATUS_ALPHA);
    addChild(_status);
}

void SolitaireSplash::onDispose()
{
    _picture.reset();
    _status.reset();
    _progress.reset();
    OverlayItem::onDispose();
}

void SolitaireSplash::fit(double width, double height)
{
    setSize(width, height);
    if (_picture) {
        _picture->setSize(width, height);
    }
    placeStatus();
    // On a 320 by 480 screen with _startPos 0.8, the bar's centre lands at 160, 384.
    if (_progress) {
        // The bar centres itself when made; a new screen size needs the same place anew.
        _progress->setPosition(width / 2 - core::LoadingAnimSplash::BarWidth / 2,
            height * _startPos - core::LoadingAnimSplash::BarHeight / 2);
    }
}

void SolitaireSplash::setStatus(const std::string& text)
{
    if (!_status) {
        return;
    }
    _status->setText(text);
    placeStatus();
}

const std::string& SolitaireSplash::status() const
{
    // A static empty string, so that the returned reference stays valid when there is no status
    // item.
    static const std::string none;
    return _status ? _status->text() : none;
}

void SolitaireSplash::showProgress(double startPos)
{
    if (_progress) {
        return;
    }
    _startPos = startPos;
    _progress = create<core::LoadingAnimSplash>(startPos);
    addChild(_progress);
}

void SolitaireSplash::updateProgress(double fraction)
{
    if (_progress) {
        _progress->update(fraction);
    }
}

void SolitaireSplash::placeStatus()
{
    if (!_status) {
        return;
    }
    // Measured from the foot of the screen: with a height of 480 and a text height of 12, the
    // line's top is at 480 - 12 - 2 = 466.
    _status->setSize(width(), _status->textHeight());
    _status->setPosition(STATUS_LEFT, height() - _status->textHeight() - STATUS_BOTTOM_GAP);
}

} // namespace quor::app
