#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace quor::display {
class Bitmap;
class Texture;
} // namespace quor::display

namespace quor::common {

/// The GPU textures of loaded pictures and compressed texture files, one per file content (and,
/// for pictures, per set of texture flags), shared by every picture widget that shows it: a
/// second widget of a file already shown decodes and uploads nothing. The loader's memory cache
/// hands every widget of one file the same content, which is the key here. Each widget that
/// takes a texture gives it back once; the table itself keeps none alive.
class PictureTextures {
public:
    using Bytes = std::vector<std::uint8_t>;

    /// Made without mipmaps at scale 1 for the first taker; null for a null bitmap.
    static std::shared_ptr<display::Texture> take(const std::shared_ptr<display::Bitmap>& bitmap, std::uint32_t flags);
    /// The same for the bytes of a compressed texture file. Throws display::AtfError for bytes
    /// that do not read as one.
    static std::shared_ptr<display::Texture> takeCompressed(const std::shared_ptr<const Bytes>& bytes);
    /// Gives a taken texture back. With releaseWhenUnused, the last one to give it back frees its
    /// GPU memory and pixels at once, rather than when the last reference goes.
    static void giveBack(const std::shared_ptr<display::Texture>& texture, bool releaseWhenUnused);
    /// How many widgets hold the texture.
    static int holders(const std::shared_ptr<display::Texture>& texture);
};

} // namespace quor::common
