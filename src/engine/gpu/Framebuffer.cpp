/*
 * Wraps a GL framebuffer whose one attachment is level 0 of a texture owned by the caller. Each
 * object remembers a single earlier binding, so nested bind() and unbind() pairs must close in
 * reverse order.
 */
#include "engine/gpu/Framebuffer.h"

#include "engine/gpu/Context.h"

namespace quor::gpu {

Framebuffer::Framebuffer(Texture& colour) : _generation(Context::generation())
{
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &_id);
    glBindFramebuffer(GL_FRAMEBUFFER, _id);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour.id(), 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // The destructor does not run when a constructor throws, so the name is deleted here.
        glDeleteFramebuffers(1, &_id);
        throw GpuError("framebuffer incomplete");
    }
}

Framebuffer::~Framebuffer()
{
    if (_generation == Context::generation()) {
        glDeleteFramebuffers(1, &_id);
    }
}

void Framebuffer::bind()
{
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _id);
}

void Framebuffer::unbind()
{
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_previous));
}

void Framebuffer::readPixels(int x, int y, int width, int height, std::uint8_t* into)
{
    // Rows follow each other without padding; an alignment of 8 would stretch a 3-pixel row from
    // 12 to 16 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, into);
    Context::check("Framebuffer::readPixels");
}

} // namespace quor::gpu
