/*
 * Translates a Mode into a GL sampler object once, at construction. While bound to a texture unit,
 * it overrides the filter and wrap settings of the texture there.
 */
#include "engine/gpu/Sampler.h"

#include "engine/gpu/Context.h"

namespace quor::gpu {

Sampler::Sampler(Mode mode) : _mode(mode), _generation(Context::generation())
{
    glGenSamplers(1, &_id);
    const GLint magnify = mode.smoothing ? GL_LINEAR : GL_NEAREST;
    GLint minify = magnify;
    // Mip levels serve minifying alone; GL accepts no mipmap filter for magnifying.
    if (mode.mipmaps) {
        minify = mode.smoothing ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    const GLint wrap = mode.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(_id, GL_TEXTURE_MAG_FILTER, magnify);
    glSamplerParameteri(_id, GL_TEXTURE_MIN_FILTER, minify);
    glSamplerParameteri(_id, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(_id, GL_TEXTURE_WRAP_T, wrap);
    Context::check("Sampler::Sampler");
}

Sampler::~Sampler()
{
    if (_generation == Context::generation()) {
        glDeleteSamplers(1, &_id);
    }
}

void Sampler::bind(int unit) const
{
    // The unit is a plain index, 0 for the first, not GL_TEXTURE0.
    glBindSampler(static_cast<GLuint>(unit), _id);
}

} // namespace quor::gpu
