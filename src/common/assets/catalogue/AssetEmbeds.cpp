/*
 * Looks up build-embedded PNGs by name and scale and decodes them into new bitmaps. The virtual
 * scale() is all that tells the sets apart: has and bitmap pass it to the same search, and make
 * wraps the decoded bitmap as cache content. forScale picks the set, and fileNotFoundImage falls
 * back to a blank bitmap.
 */
#include "common/assets/catalogue/AssetEmbeds.h"

#include "common/assets/catalogue/EmbeddedPictures.h"
#include "core/logging/Log.h"
#include "core/utils/AppUtil.h"
#include "core/utils/DeviceUtil.h"
#include "engine/display/Bitmap.h"

#include <algorithm>

namespace quor::common {

namespace {

constexpr std::uint8_t OPAQUE_ALPHA = 0xFF;
constexpr std::uint32_t ALPHA_MASK = 0xFF;

const EmbeddedPicture* find(std::string_view name, double scale)
{
    const auto pictures = embeddedPictures();
    // Exact comparison of doubles works here because 1, 1.5 and 2 have exact binary forms; a scale
    // such as 1.25 matches no set's pictures.
    const auto found = std::find_if(pictures.begin(), pictures.end(),
        [&](const EmbeddedPicture& picture) { return picture.name == name && picture.scale == scale; });
    return found == pictures.end() ? nullptr : &*found;
}

bool hasTransparency(const display::Bitmap& bitmap)
{
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            // Alpha is the lowest byte: 0x112233FF is opaque, 0x11223380 is not. One such pixel
            // settles the answer.
            if ((bitmap.pixel(x, y) & ALPHA_MASK) != OPAQUE_ALPHA)
                return true;
        }
    }
    return false;
}

} // namespace

bool AssetEmbeds::has(const std::string& embedName) const
{
    return find(embedName, scale()) != nullptr;
}

std::shared_ptr<display::Bitmap> AssetEmbeds::bitmap(std::string_view embedName) const
{
    const auto* picture = find(embedName, scale());
    if (!picture)
        return nullptr;
    auto decoded = display::Bitmap::decode(picture->png);
    if (!decoded) {
        // The build made these bytes from pictures it had just drawn: only a broken build lands here.
        core::Log::error("The embedded picture ", std::string(embedName), " does not decode: ", decoded.error);
        return nullptr;
    }
    return decoded.bitmap;
}

core::CacheContent AssetEmbeds::make(const std::string& embedName) const
{
    auto picture = bitmap(embedName);
    if (!picture)
        return {};
    // Worked out before the call below, which moves the bitmap away.
    const bool transparent = hasTransparency(*picture);
    return core::CacheContent::picture(std::move(picture), transparent);
}

double AssetEmbeds::deviceScale()
{
    if (core::DeviceUtil::os() == core::DeviceUtil::ANDROID)
        return ANDROID_SCALE;
    return core::AppUtil::scale();
}

std::shared_ptr<AssetEmbeds> AssetEmbeds::forScale(double scale)
{
    // Largest threshold first: 3 takes the 2x set, 1.75 the 1.5x set and 1.25 the 1x set.
    if (scale >= SCALE_2X)
        return std::make_shared<AssetEmbeds_2x>();
    if (scale >= SCALE_15X)
        return std::make_shared<AssetEmbeds_15x>();
    return std::make_shared<AssetEmbeds>();
}

core::CacheContent AssetEmbeds::fileNotFoundImage() const
{
    // If the set lacks the picture or it does not decode, make returns empty content and the blank
    // bitmap is used here too.
    if (core::DeviceUtil::isDebugger()) {
        if (auto picture = make(std::string(IMAGES_FILE_NOT_FOUND_PNG)))
            return picture;
    }
    return core::CacheContent::picture(std::make_shared<display::Bitmap>(BLANK_SIDE, BLANK_SIDE));
}

} // namespace quor::common
