#pragma once

#include "core/platform/CacheContent.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace quor::core {

/// The format of a cache file: exactly one AMF3 value, an anonymous object whose
/// qualifiedClassName tells the kind. Pictures keep width, height, transparent and data (rows top
/// to bottom, each pixel alpha, red, green, blue, not premultiplied); anything else keeps its
/// value as content. One codec reuses one pixel buffer for every picture it writes.
class CacheFileCodec {
public:
    static constexpr std::string_view BITMAP = "Bitmap";
    static constexpr std::string_view BITMAP_DATA = "BitmapData";
    static constexpr std::string_view XML = "XML";
    static constexpr std::string_view STRING = "String";
    static constexpr std::string_view BYTE_ARRAY = "ByteArray";
    static constexpr std::string_view OBJECT = "Object";
    static constexpr std::string_view ARRAY = "Array";
    /// Room for the largest picture a bitmap may hold, and its record around it.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{80} << 20;

    /// The file's bytes; none for what local storage does not keep (a sound, a movie, nothing).
    /// Throws serial::EncodeError (or FieldError, from a record) for a value nested too deep to write.
    std::optional<std::string> encode(const CacheContent& content);
    /// Empty content for bytes that are not one AMF3 value of a restorable kind, or whose picture
    /// does not hold the pixels its size asks for.
    static CacheContent decode(std::span<const std::uint8_t> bytes);

private:
    static serial::Value pictureRecord(
        const CacheContent::Picture& picture, const std::shared_ptr<serial::ByteArray>& data);

    Bytes _pixels;
};

} // namespace quor::core
