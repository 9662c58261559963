/*
 * Reserves storage for a texture at construction and fills it later, with RGBA pixels or with
 * compressed blocks level by level. The format chosen at the start decides which of the two upload
 * paths is accepted; the other throws. An upload leaves this texture bound on whichever unit is
 * active, replacing what was bound there.
 */
#include "engine/gpu/Texture.h"

#include "engine/gpu/Context.h"

#include <algorithm>
#include <string>

namespace quor::gpu {

namespace {

// From GL_EXT_texture_compression_s3tc, which the ES 3.0 headers leave out.
constexpr GLenum CompressedRgbDxt1 = 0x83F0;
constexpr GLenum CompressedRgbaDxt5 = 0x83F3;
constexpr int BlockSide = 4;
constexpr std::size_t Bc1BlockBytes = 8;
constexpr std::size_t Bc3BlockBytes = 16;

// Counts the halvings of the longer side down to 1, plus the full size: 256x64 has 9 levels, 5x3
// has 3 (5, 2, 1).
int mipLevels(int width, int height)
{
    int levels = 1;
    for (int side = std::max(width, height); side > 1; side /= 2) {
        ++levels;
    }
    return levels;
}

GLenum internalFormat(TextureFormat format)
{
    switch (format) {
    case TextureFormat::Bc1:
        return CompressedRgbDxt1;
    case TextureFormat::Bc3:
        return CompressedRgbaDxt5;
    case TextureFormat::Rgba8:
        break;
    }
    return GL_RGBA8;
}

// The shorter side reaches 1 first and stays there: side 4 at level 3 shifts to 0 and is raised to
// 1.
int levelSide(int side, int level)
{
    return std::max(1, side >> level);
}

} // namespace

Texture::Texture(int width, int height, TextureFormat format, bool mipmaps)
    : _width(width), _height(height), _format(format), _mipmaps(mipmaps), _levels(1), _generation(Context::generation())
{
    // Checked before a GL name is made, so the throw leaves nothing to delete.
    const int limit = Context::maxTextureSize();
    if (width < 1 || height < 1 || width > limit || height > limit) {
        throw GpuError("texture size " + std::to_string(width) + "x" + std::to_string(height) + " out of range");
    }
    _levels = mipmaps ? mipLevels(width, height) : 1;
    glGenTextures(1, &_id);
    glBindTexture(GL_TEXTURE_2D, _id);
    // This storage is immutable: size, format and level count stay fixed, and uploads can only
    // replace content.
    glTexStorage2D(GL_TEXTURE_2D, _levels, internalFormat(format), width, height);
    Context::check("Texture::Texture");
}

Texture::~Texture()
{
    if (valid()) {
        glDeleteTextures(1, &_id);
    }
}

bool Texture::valid() const
{
    return _generation == Context::generation();
}

void Texture::upload(const std::uint8_t* pixels)
{
    uploadRegion(0, 0, _width, _height, pixels, _width);
}

void Texture::uploadRegion(int x, int y, int width, int height, const std::uint8_t* pixels, int rowLength)
{
    if (_format != TextureFormat::Rgba8) {
        throw GpuError("pixels given to a block-compressed texture");
    }
    glBindTexture(GL_TEXTURE_2D, _id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Lets the source be a cut from a wider image: with a rowLength of 100, GL steps 400 bytes per
    // row even if width is 10.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Unpack state belongs to the context, so a row length left set would skew other texture
    // uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (_mipmaps) {
        // Rebuilds the whole chain from level 0, even after a small region.
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    Context::check("Texture::upload");
}

std::size_t Texture::compressedLevelSize(int level) const
{
    // A partly covered block takes its full bytes, so sides round up: 10x6 in Bc1 is 3 * 2 blocks,
    // 48 bytes.
    const auto blocks = [](int side) { return static_cast<std::size_t>((side + BlockSide - 1) / BlockSide); };
    const std::size_t blockBytes = _format == TextureFormat::Bc1 ? Bc1BlockBytes : Bc3BlockBytes;
    return blocks(levelSide(_width, level)) * blocks(levelSide(_height, level)) * blockBytes;
}

void Texture::uploadCompressed(int level, const std::uint8_t* blocks, std::size_t byteCount)
{
    if (_format == TextureFormat::Rgba8) {
        throw GpuError("blocks given to an RGBA texture");
    }
    // The level is tested first, so the size calculation never shifts by a negative or excessive
    // level.
    if (level < 0 || level >= _levels || byteCount != compressedLevelSize(level)) {
        throw GpuError("compressed level " + std::to_string(level) + " of " + std::to_string(byteCount)
            + " bytes does not fit the texture");
    }
    glBindTexture(GL_TEXTURE_2D, _id);
    glCompressedTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, levelSide(_width, level), levelSide(_height, level),
        internalFormat(_format), static_cast<GLsizei>(byteCount), blocks);
    Context::check("Texture::uploadCompressed");
}

void Texture::bind(int unit) const
{
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, _id);
}

} // namespace quor::gpu
