/*
 * Wraps the 2D engine's root textures for the 3D scene and binds them for drawing. A factory
 * checks its input, makes a root texture and records what the scene needs to know of it. Drawing
 * then goes through bind, which asks the root for its GPU texture and pairs it with a sampler
 * shared by all scene textures. The mip mode is therefore read at each bind, and changing it
 * touches no texture data.
 */
#include "engine/scene/Texture3D.h"

#include "engine/display/AtfFile.h"
#include "engine/display/AtfTexture.h"
#include "engine/gpu/Context.h"

#include <array>
#include <stdexcept>
#include <string>

namespace quor::scene {

namespace {

// Rgba leaves the switch by break, so the last return also serves a value outside the three
// enumerators.
Texture3D::Format formatOf(display::AtfFormat format)
{
    switch (format) {
    case display::AtfFormat::Bc1:
        return Texture3D::Format::Bc1;
    case display::AtfFormat::Bc3:
        return Texture3D::Format::Bc3;
    case display::AtfFormat::Rgba:
        break;
    }
    return Texture3D::Format::Rgba;
}

/// One sampler for each mip mode, made again in a new context.
const gpu::Sampler& samplerFor(bool mipmaps)
{
    // Index 0 samples without mipmaps and index 1 with them.
    static std::array<std::unique_ptr<gpu::Sampler>, 2> samplers;
    auto& slot = samplers[mipmaps ? 1 : 0];
    // A sampler belongs to the context it was made in, so one of another generation is replaced
    // before use.
    if (!slot || slot->generation() != gpu::Context::generation()) {
        gpu::Sampler::Mode mode;
        mode.smoothing = true;
        mode.repeat = false;
        mode.mipmaps = mipmaps;
        slot = std::make_unique<gpu::Sampler>(mode);
    }
    return *slot;
}

} // namespace

std::shared_ptr<Texture3D> Texture3D::fromBitmap(std::shared_ptr<display::Bitmap> bitmap)
{
    if (!bitmap || bitmap->width() < 1 || bitmap->height() < 1) {
        throw std::invalid_argument("a scene texture needs a bitmap with pixels");
    }
    display::RootTexture::Options options;
    // Nothing goes to the GPU until the first draw, and the pixels are kept for a lost context.
    options.flags = display::TextureFlag::Reupload | display::TextureFlag::UploadLater;
    options.mipmaps = true;
    auto texture = std::make_shared<Texture3D>();
    texture->_root = display::RootTexture::fromBitmap(std::move(bitmap), options);
    return texture;
}

std::shared_ptr<Texture3D> Texture3D::fromCompressed(std::shared_ptr<const std::vector<std::uint8_t>> bytes)
{
    if (!bytes) {
        throw display::AtfError("no bytes for a compressed scene texture");
    }
    // Parsing has to come first, because the pointer to the bytes is moved away below.
    const auto file = display::AtfFile::parse(*bytes);
    const int largest = gpu::Context::maxTextureSize();
    // One side over the limit is enough: with a limit of 4096, a stored size of 8192x1024 is
    // refused. A limit of 0 or less skips the check.
    if (largest > 0 && (file.storedWidth() > largest || file.storedHeight() > largest)) {
        throw display::AtfError("compressed texture of " + std::to_string(file.storedWidth()) + "x"
            + std::to_string(file.storedHeight()) + " is larger than this GPU takes");
    }
    display::AtfTexture::Options options;
    // Mipmaps are asked for only when the file holds the full chain; a partial chain counts as
    // none.
    options.mipmaps = file.fullMipChain();
    const auto made = display::AtfTexture::make(std::move(bytes), options);
    auto texture = std::make_shared<Texture3D>();
    texture->_root = made.root();
    texture->_format = formatOf(file.format());
    texture->_compressedFile = true;
    texture->_su = made.su();
    texture->_sv = made.sv();
    return texture;
}

bool Texture3D::hasMipmaps() const
{
    return _root && _root->mipmaps();
}

int Texture3D::pixelWidth() const
{
    return _root ? _root->pixelWidth() : 0;
}

int Texture3D::pixelHeight() const
{
    return _root ? _root->pixelHeight() : 0;
}

bool Texture3D::bind(int unit) const
{
    if (!_root || unit < 0) {
        return false;
    }
    // The active unit first: a texture made on first use is bound where it is made.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    gpu::Texture* onGpu = _root->gpuTexture();
    // At this point the active unit has already changed, but the unit keeps the sampler it had.
    if (!onGpu) {
        return false;
    }
    onGpu->bind(unit);
    // Linear mode on a texture without mipmaps takes the plain sampler, since a mipmapped filter
    // would need levels that are not there.
    samplerFor(_mipMode == MipMode::Linear && hasMipmaps()).bind(unit);
    return true;
}

} // namespace quor::scene
