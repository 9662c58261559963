/*
 * Turns one content into the bytes of a cache file and back, as an AMF3 object with a tag that
 * names the kind. A picture stores its size and pixels beside the tag, the other kinds a single
 * content member; decoding picks the restoring function by the tag. Pixels change byte order and
 * alpha form on the way out and back again on the way in. Encoding pictures reuses one buffer held
 * by the codec, so two encodes on the same codec must not overlap.
 */
#include "core/platform/CacheFileCodec.h"

#include "core/platform/CacheRecords.h"
#include "engine/display/Bitmap.h"
#include "engine/serial/Amf3.h"
#include "engine/serial/Xml.h"

#include <algorithm>
#include <exception>

namespace quor::core {

namespace {
constexpr std::size_t BYTES_PER_PIXEL = 4;
constexpr unsigned FULL_ALPHA = 255;
// Byte offsets within a pixel of the bitmap in memory.
constexpr std::size_t RED = 0;
constexpr std::size_t GREEN = 1;
constexpr std::size_t BLUE = 2;
constexpr std::size_t ALPHA = 3;
/// The order of a stored pixel's bytes.
constexpr std::size_t STORED_ALPHA = 0;
constexpr std::size_t STORED_RED = 1;
constexpr std::size_t STORED_GREEN = 2;
constexpr std::size_t STORED_BLUE = 3;

// These names are written into the files and looked up again on reading, so files from earlier
// runs depend on them.
const char* const TAG_KEY = "qualifiedClassName";
const char* const WIDTH_KEY = "width";
const char* const HEIGHT_KEY = "height";
const char* const TRANSPARENT_KEY = "transparent";
const char* const DATA_KEY = "data";
const char* const CONTENT_KEY = "content";

std::uint8_t unpremultiply(unsigned channel, unsigned alpha)
{
    // Avoids dividing by zero; the colour of a fully transparent pixel is not kept.
    if (alpha == 0) {
        return 0;
    }
    // Adding half of alpha rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 =
    // 128. The cap matters when a channel exceeds its alpha: 200 at alpha 100 gives 510, which
    // would wrap to 254 in a byte.
    return static_cast<std::uint8_t>(std::min(FULL_ALPHA, (channel * FULL_ALPHA + alpha / 2) / alpha));
}

/// Premultiplied RGBA into straight ARGB; an opaque picture is written with alpha 255 throughout.
void toStoredPixels(const display::Bitmap& bitmap, bool transparent, Bytes& into)
{
    // The buffer may still hold an earlier picture; the loop overwrites it pixel by pixel.
    into.resize(bitmap.byteSize());
    const std::uint8_t* from = bitmap.data();
    for (std::size_t i = 0; i + ALPHA < into.size(); i += BYTES_PER_PIXEL) {
        const unsigned alpha = from[i + ALPHA];
        into[i + STORED_ALPHA] = static_cast<std::uint8_t>(transparent ? alpha : FULL_ALPHA);
        // Colours are divided by the bitmap's own alpha even when 255 is what gets stored.
        into[i + STORED_RED] = unpremultiply(from[i + RED], alpha);
        into[i + STORED_GREEN] = unpremultiply(from[i + GREEN], alpha);
        into[i + STORED_BLUE] = unpremultiply(from[i + BLUE], alpha);
    }
}

// The stored array must hold exactly width * height * 4 bytes: the loop is bounded by its length,
// so a longer one would write past the bitmap. restorePicture checks this first.
std::shared_ptr<display::Bitmap> fromStoredPixels(int width, int height, bool transparent, const Bytes& stored)
{
    auto bitmap = std::make_shared<display::Bitmap>(width, height);
    std::uint8_t* to = bitmap->data();
    for (std::size_t i = 0; i + ALPHA < stored.size(); i += BYTES_PER_PIXEL) {
        to[i + RED] = stored[i + STORED_RED];
        to[i + GREEN] = stored[i + STORED_GREEN];
        to[i + BLUE] = stored[i + STORED_BLUE];
        to[i + ALPHA] = transparent ? stored[i + STORED_ALPHA] : static_cast<std::uint8_t>(FULL_ALPHA);
    }
    // Runs after the loop because it needs each pixel's final alpha; at 255 the colours stay as
    // stored.
    display::Bitmap::premultiply({bitmap->data(), bitmap->byteSize()});
    return bitmap;
}

serial::Value tagged(std::string_view tag, serial::Value content)
{
    auto record = serial::Value::object();
    record.asObject().set(TAG_KEY, std::string(tag));
    record.asObject().set(CONTENT_KEY, std::move(content));
    return record;
}

std::string toFileBytes(const serial::Value& record)
{
    const auto bytes = serial::Amf3::encode(record);
    // The string serves as a byte container and may hold zero bytes, so its length counts, not a
    // terminator.
    return {bytes.begin(), bytes.end()};
}

bool isSide(const serial::Value& side)
{
    // A side stored as a fractional number is refused, not rounded. The upper bound also limits
    // the allocation a damaged file can cause.
    return side.isInt() && side.toInt32() >= 1 && side.toInt32() <= display::Bitmap::MaxSide;
}

CacheContent restorePicture(const serial::Value& record, bool display)
{
    const auto width = record.get(WIDTH_KEY);
    const auto height = record.get(HEIGHT_KEY);
    const auto dataValue = record.get(DATA_KEY);
    const auto* data = dataValue.getIf<std::shared_ptr<serial::ByteArray>>();
    // Two null checks: the value may be no byte array at all, or hold a null pointer to one.
    if (!isSide(width) || !isSide(height) || !data || !*data) {
        return {};
    }
    // Widened before multiplying, so the product is not computed in 32-bit int. A 2 by 3 picture
    // has 6 pixels and needs 24 bytes.
    const auto pixels = static_cast<std::size_t>(width.toInt32()) * static_cast<std::size_t>(height.toInt32());
    if ((*data)->bytes.size() != pixels * BYTES_PER_PIXEL) {
        return {};
    }
    const bool transparent = record.get(TRANSPARENT_KEY).toBool();
    return CacheContent::picture(
        fromStoredPixels(width.toInt32(), height.toInt32(), transparent, (*data)->bytes), transparent, display);
}

CacheContent restoreXml(const serial::Value& content)
{
    const auto* xml = content.getIf<std::shared_ptr<serial::XmlText>>();
    if (!xml || !*xml) {
        return {};
    }
    // Malformed text makes the parser throw; decode catches that and answers empty content.
    return CacheContent::xml(std::make_shared<const serial::XmlDocument>(serial::XmlDocument::parse((*xml)->text)));
}

CacheContent restoreBytes(const serial::Value& content)
{
    const auto* bytes = content.getIf<std::shared_ptr<serial::ByteArray>>();
    if (!bytes || !*bytes) {
        return {};
    }
    // Copies the bytes, so the content does not depend on the decoded record.
    return CacheContent::bytes((*bytes)->bytes);
}

CacheContent restore(const serial::Value& record)
{
    const auto tag = record.get(TAG_KEY);
    if (!tag.isString()) {
        return {};
    }
    const auto& name = tag.asString();
    const auto content = record.get(CONTENT_KEY);
    // Pictures keep their members beside the tag, so the whole record is passed on and the content
    // member is unused.
    if (name == CacheFileCodec::BITMAP || name == CacheFileCodec::BITMAP_DATA) {
        return restorePicture(record, name == CacheFileCodec::BITMAP);
    }
    if (name == CacheFileCodec::XML) {
        return restoreXml(content);
    }
    if (name == CacheFileCodec::STRING) {
        return content.isString() ? CacheContent::text(content.asString()) : CacheContent{};
    }
    if (name == CacheFileCodec::BYTE_ARRAY) {
        return restoreBytes(content);
    }
    // Both tags restore alike: the value itself carries whether it is a list.
    if (name == CacheFileCodec::OBJECT || name == CacheFileCodec::ARRAY) {
        return CacheContent::value(content);
    }
    // Any other tag is taken as a record's class name; a null result becomes empty content.
    return CacheContent::record(CacheRecords::restore(name, content));
}
} // namespace

serial::Value CacheFileCodec::pictureRecord(
    const CacheContent::Picture& picture, const std::shared_ptr<serial::ByteArray>& data)
{
    // Writes into the caller's array, which lets encode take the buffer back afterwards. The
    // bitmap must not be null.
    toStoredPixels(*picture.bitmap, picture.transparent, data->bytes);
    auto record = serial::Value::object();
    auto& members = record.asObject();
    members.set(TAG_KEY, std::string(picture.display ? BITMAP : BITMAP_DATA));
    members.set(WIDTH_KEY, picture.bitmap->width());
    members.set(HEIGHT_KEY, picture.bitmap->height());
    members.set(TRANSPARENT_KEY, picture.transparent);
    members.set(DATA_KEY, data);
    return record;
}

std::optional<std::string> CacheFileCodec::encode(const CacheContent& content)
{
    if (const auto* picture = content.asPicture()) {
        auto data = std::make_shared<serial::ByteArray>();
        // If encoding throws, the buffer is not returned; the next picture then starts from an
        // empty one and allocates again.
        data->bytes = std::move(_pixels);
        auto bytes = toFileBytes(pictureRecord(*picture, data));
        // The buffer goes back for the next picture, keeping its capacity.
        _pixels = std::move(data->bytes);
        return bytes;
    }
    if (const auto xml = content.xml()) {
        // Only the root element is written, so whatever stands outside it in the document is not
        // kept.
        return toFileBytes(tagged(XML, std::make_shared<serial::XmlText>(serial::XmlText{xml->root().xml()})));
    }
    if (const auto* text = content.text()) {
        return toFileBytes(tagged(STRING, *text));
    }
    if (const auto bytes = content.bytes()) {
        // The content shares its bytes as constant, so the encoder gets a copy.
        return toFileBytes(tagged(BYTE_ARRAY, std::make_shared<serial::ByteArray>(serial::ByteArray{*bytes})));
    }
    if (const auto* value = content.value()) {
        // Anything that is not a list goes under the object tag, plain scalars included.
        return toFileBytes(tagged(value->isArray() ? ARRAY : OBJECT, *value));
    }
    if (const auto record = content.record()) {
        // The class name becomes the tag, so it must differ from the codec's own tags, which are
        // matched first on reading.
        return toFileBytes(tagged(record->qualifiedClassName(), record->toValue()));
    }
    // Reached by sounds, movies and empty content, which have no file form.
    return std::nullopt;
}

CacheContent CacheFileCodec::decode(std::span<const std::uint8_t> bytes)
{
    try {
        serial::Amf3Limits limits;
        // The decoder gets the same size limit that the cache applies when reading the file.
        limits.maxBytes = MAX_FILE_BYTES;
        const auto record = serial::Amf3::decode(bytes, limits);
        return record.isObject() ? restore(record) : CacheContent{};
    } catch (const std::exception&) {
        // Undecodable AMF3, malformed XML or a record that refuses its content: not restorable.
        return {};
    }
}

} // namespace quor::core
