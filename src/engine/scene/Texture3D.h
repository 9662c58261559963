#pragma once

#include "engine/display/RootTexture.h"
#include "engine/gpu/Sampler.h"
#include "engine/gpu/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace quor::scene {

/// A texture of the 3D scene, made from a bitmap or from the bytes of a compressed texture file.
/// It stands on the 2D engine's root textures, so it comes back by itself after a lost GPU context.
/// A bitmap texture has mipmaps; a compressed one has those its file holds. The mip mode decides
/// whether drawing reads them.
class Texture3D {
public:
    enum class MipMode { Linear, None };
    /// The stored format: what the technique choice of a program reads.
    enum class Format { Rgba, Bc1, Bc3 };

    /// Throws std::invalid_argument for a null or empty bitmap.
    static std::shared_ptr<Texture3D> fromBitmap(std::shared_ptr<display::Bitmap> bitmap);
    /// Throws display::AtfError for bytes that are not a compressed texture file (header, sizes or
    /// lengths that do not hold); never reads past the bytes.
    static std::shared_ptr<Texture3D> fromCompressed(std::shared_ptr<const std::vector<std::uint8_t>> bytes);

    MipMode mipMode() const { return _mipMode; }
    void setMipMode(MipMode mode) { _mipMode = mode; }
    bool hasMipmaps() const;
    Format format() const { return _format; }
    /// Made from a compressed texture file.
    bool compressedFile() const { return _compressedFile; }
    /// The used part of the stored texture: unpadded size / stored size (1 and 1 for a bitmap).
    double su() const { return _su; }
    double sv() const { return _sv; }
    int pixelWidth() const;
    int pixelHeight() const;
    /// Whether the pixels hold premultiplied alpha (a bitmap's do).
    bool premultiplied() const { return true; }

    /// Binds the GPU texture and a sampler of the mip mode (smooth, clamped) to a texture unit;
    /// false when there is nothing to bind.
    bool bind(int unit) const;
    const std::shared_ptr<display::RootTexture>& root() const { return _root; }

    Texture3D() = default;

private:
    std::shared_ptr<display::RootTexture> _root;
    MipMode _mipMode = MipMode::Linear;
    Format _format = Format::Rgba;
    bool _compressedFile = false;
    double _su = 1;
    double _sv = 1;
};

} // namespace quor::scene
