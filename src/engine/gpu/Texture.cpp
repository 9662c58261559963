#include "engine/gpu/Texture.h"

#include "engine/gpu/Context.h"

#include <algorithm>
#include <string>

namespace quor::gpu {

namespace {

int mipLevels(int width, int height)
{
    int levels = 1;
    for (int side = std::max(width, height); side > 1; side /= 2) {
        ++levels;
    }
    return levels;
}

} // namespace

Texture::Texture(int width, int height, TextureFormat, bool mipmaps)
    : _width(width), _height(height), _mipmaps(mipmaps), _generation(Context::generation())
{
    const int limit = Context::maxTextureSize();
    if (width < 1 || height < 1 || width > limit || height > limit) {
        throw GpuError("texture size " + std::to_string(width) + "x" + std::to_string(height) + " out of range");
    }
    glGenTextures(1, &_id);
    glBindTexture(GL_TEXTURE_2D, _id);
    glTexStorage2D(GL_TEXTURE_2D, mipmaps ? mipLevels(width, height) : 1, GL_RGBA8, width, height);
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
    glBindTexture(GL_TEXTURE_2D, _id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (_mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    Context::check("Texture::upload");
}

void Texture::bind(int unit) const
{
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, _id);
}

} // namespace quor::gpu
