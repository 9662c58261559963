/*
 * Keeps a picture's pixels and makes a GL texture of them once it is bound. setPixels makes no GL
 * call and only marks the GPU copy stale; bind uploads when needed and leaves the texture bound on
 * unit 0. The renderer's generation tells whether the stored name still belongs to the present
 * context.
 */
#include "engine/overlay/OverlayTexture.h"

#include "engine/overlay/OverlayRenderer.h"

#include <GLES3/gl3.h>

namespace quor {

namespace {
constexpr std::size_t RgbaBytes = 4;
}

OverlayTexture::~OverlayTexture()
{
    release();
}

void OverlayTexture::setPixels(int width, int height, Format format, std::vector<std::uint8_t> pixels)
{
    const std::size_t bytes = format == Format::Coverage ? 1 : RgbaBytes;
    // Pixels that do not match the size leave the texture empty, and bind() then returns 0.
    const bool fits = width > 0 && height > 0
        && pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bytes;
    _width = fits ? width : 0;
    _height = fits ? height : 0;
    _format = format;
    _pixels = fits ? std::move(pixels) : std::vector<std::uint8_t>{};
    _dirty = true;
}

unsigned OverlayTexture::bind()
{
    if (_pixels.empty()) {
        return 0;
    }
    if (_generation != OverlayRenderer::generation()) {
        // The name came from an earlier context; it is dropped without glDeleteTextures, which
        // could hit a texture that bears the same number now.
        _name = 0;
        _dirty = true;
    }
    if (_name == 0) {
        glGenTextures(1, &_name);
        _generation = OverlayRenderer::generation();
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _name);
    if (_dirty) {
        const bool coverage = _format == Format::Coverage;
        GLint unpack = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
        // Rows carry no padding: a Coverage row 5 wide is 5 bytes, where an alignment of 4 would
        // make GL step 8.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, _width, _height, 0, coverage ? GL_RED : GL_RGBA,
            GL_UNSIGNED_BYTE, _pixels.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpack);
        // GL's default minifying filter needs mipmaps, and only level 0 is uploaded.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        _dirty = false;
    }
    return _name;
}

void OverlayTexture::release()
{
    if (_name != 0 && _generation == OverlayRenderer::generation()) {
        glDeleteTextures(1, &_name);
    }
    _name = 0;
}

} // namespace quor
