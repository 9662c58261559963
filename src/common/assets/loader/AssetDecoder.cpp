/*
 * Picks a decoder by load kind and returns either cache content or an error text. Bitmap, sound
 * and movie loaders report failure in their result, while the XML and JSON parsers throw, so those
 * two calls are wrapped to give the same kind of answer. No state is kept between calls.
 */
#include "common/assets/loader/AssetDecoder.h"

#include "engine/audio/Sound.h"
#include "engine/display/Bitmap.h"
#include "engine/movie/Movie.h"
#include "engine/serial/Json.h"
#include "engine/serial/Xml.h"

#include <exception>
#include <span>

namespace quor::common {

namespace {
constexpr std::size_t kChannels = 4;
constexpr std::size_t kAlphaChannel = 3;
constexpr std::uint8_t kOpaque = 255;

core::CacheContent keptAsBytes(const std::string& bytes)
{
    return core::CacheContent::bytes(core::Bytes(bytes.begin(), bytes.end()));
}

bool hasTransparentPixel(const display::Bitmap& bitmap)
{
    const auto* pixels = bitmap.data();
    // Steps from alpha byte to alpha byte and stops at the first below 255. Two pixels take 8
    // bytes, so offsets 3 and 7 are read; an empty bitmap counts as opaque.
    for (std::size_t at = kAlphaChannel; at < bitmap.byteSize(); at += kChannels) {
        if (pixels[at] != kOpaque) {
            return true;
        }
    }
    return false;
}
} // namespace

DecodedAsset AssetDecoder::decode(io::LoadKind kind, std::string bytes)
{
    switch (kind) {
    case io::LoadKind::Image:
        return picture(bytes);
    case io::LoadKind::Xml:
        return xml(bytes);
    case io::LoadKind::Json:
        return json(bytes);
    case io::LoadKind::Sound:
    case io::LoadKind::Wav:
        return sound(bytes);
    case io::LoadKind::Movie:
        return movie(bytes);
    case io::LoadKind::Text:
    case io::LoadKind::Css:
        return {core::CacheContent::text(std::move(bytes)), {}};
    default:
        // CompressedTexture and Amf have no case of their own and arrive here as raw bytes.
        return {keptAsBytes(bytes), {}};
    }
}

DecodedAsset AssetDecoder::picture(const std::string& bytes)
{
    // The view copies nothing; it stays valid because bytes outlives the decode call.
    const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    auto decoded = display::Bitmap::decode(view);
    if (!decoded) {
        return {{}, decoded.error};
    }
    // Worked out before the next line moves the bitmap away.
    const bool transparent = hasTransparentPixel(*decoded.bitmap);
    return {core::CacheContent::picture(std::move(decoded.bitmap), transparent), {}};
}

DecodedAsset AssetDecoder::xml(const std::string& text)
{
    try {
        auto document = std::make_shared<const serial::XmlDocument>(serial::XmlDocument::parse(text));
        return {core::CacheContent::xml(std::move(document)), {}};
    } catch (const std::exception& error) {
        return {{}, error.what()};
    }
}

DecodedAsset AssetDecoder::json(const std::string& text)
{
    try {
        return {core::CacheContent::value(serial::Json::parse(text)), {}};
    } catch (const std::exception& error) {
        return {{}, error.what()};
    }
}

DecodedAsset AssetDecoder::sound(const std::string& bytes)
{
    auto loaded = Sound::load(bytes);
    if (!loaded.ok()) {
        return {{}, loaded.error};
    }
    return {core::CacheContent::sound(std::move(loaded.sound)), {}};
}

DecodedAsset AssetDecoder::movie(const std::string& text)
{
    auto loaded = Movie::load(text);
    if (!loaded.ok()) {
        return {{}, loaded.error};
    }
    return {core::CacheContent::movie(std::move(loaded.movie)), {}};
}

} // namespace quor::common
