#pragma once

#include "engine/gpu/Gl.h"

#include <cstddef>
#include <cstdint>

namespace quor::gpu {

/// Rgba8 takes pixels; the block-compressed formats (S3TC, which the context must offer) take
/// blocks of 4 by 4 pixels: 8 bytes each for Bc1 (opaque), 16 for Bc3 (with alpha).
enum class TextureFormat { Rgba8, Bc1, Bc3 };

/// A GL texture of premultiplied pixels, rows from the top (row 0 is t = 0).
/// Filtering and wrapping belong to the Sampler used when drawing, not to the texture.
/// Mipmaps exist only when asked for at creation; an RGBA upload rebuilds them, while a
/// block-compressed texture is given each level by its owner.
class Texture {
public:
    /// Throws GpuError when a side is not in 1..Context::maxTextureSize().
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba8, bool mipmaps = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Writes the whole texture from width * height * 4 bytes. Throws GpuError for a
    /// block-compressed texture.
    void upload(const std::uint8_t* pixels);
    /// Writes a rectangle of it; rowLength is the source's row length in pixels.
    void uploadRegion(int x, int y, int width, int height, const std::uint8_t* pixels, int rowLength);
    /// Writes one whole level of a block-compressed texture. Throws GpuError for an RGBA texture,
    /// a level it does not have, or a byte count that is not the level's.
    void uploadCompressed(int level, const std::uint8_t* blocks, std::size_t byteCount);
    /// The bytes a level of a block-compressed texture takes.
    std::size_t compressedLevelSize(int level) const;
    void bind(int unit) const;

    int width() const { return _width; }
    int height() const { return _height; }
    bool mipmaps() const { return _mipmaps; }
    TextureFormat format() const { return _format; }
    int levels() const { return _levels; }
    GLuint id() const { return _id; }
    std::uint64_t generation() const { return _generation; }
    /// False once the context it was made in has been lost.
    bool valid() const;

private:
    int _width;
    int _height;
    TextureFormat _format;
    bool _mipmaps;
    int _levels;
    GLuint _id = 0;
    std::uint64_t _generation = 0;
};

} // namespace quor::gpu
