#pragma once

#include "core/platform/CacheContent.h"
#include "engine/io/LoadKind.h"

#include <string>

namespace quor::common {

/// A downloaded file turned into what the memory cache keeps for its kind, or why it could not be.
struct DecodedAsset {
    core::CacheContent content;
    std::string error;
    explicit operator bool() const { return !content.empty(); }
};

/// Decodes the bytes of a fetched file by the kind it was fetched as: pictures, XML, JSON, sounds
/// and movies are decoded, text kinds kept as text and everything else as bytes. Runs on the game
/// thread; broken input gives an error, never an exception.
class AssetDecoder {
public:
    static DecodedAsset decode(io::LoadKind kind, std::string bytes);

private:
    static DecodedAsset picture(const std::string& bytes);
    static DecodedAsset xml(const std::string& text);
    static DecodedAsset json(const std::string& text);
    static DecodedAsset sound(const std::string& bytes);
    static DecodedAsset movie(const std::string& text);
};

} // namespace quor::common
