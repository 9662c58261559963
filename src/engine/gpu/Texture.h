#pragma once

#include "engine/gpu/Gl.h"

#include <cstdint>

namespace quor::gpu {

enum class TextureFormat { Rgba8 };

/// A GL texture of premultiplied RGBA8 pixels, rows from the top (row 0 is t = 0).
/// Filtering and wrapping belong to the Sampler used when drawing, not to the texture.
/// Mipmaps exist only when asked for at creation and are rebuilt by each upload.
class Texture {
public:
    /// Throws GpuError when a side is not in 1..Context::maxTextureSize().
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba8, bool mipmaps = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Writes the whole texture from width * height * 4 bytes.
    void upload(const std::uint8_t* pixels);
    /// Writes a rectangle of it; rowLength is the source's row length in pixels.
    void uploadRegion(int x, int y, int width, int height, const std::uint8_t* pixels, int rowLength);
    void bind(int unit) const;

    int width() const { return _width; }
    int height() const { return _height; }
    bool mipmaps() const { return _mipmaps; }
    GLuint id() const { return _id; }
    std::uint64_t generation() const { return _generation; }
    /// False once the context it was made in has been lost.
    bool valid() const;

private:
    int _width;
    int _height;
    bool _mipmaps;
    GLuint _id = 0;
    std::uint64_t _generation = 0;
};

} // namespace quor::gpu
