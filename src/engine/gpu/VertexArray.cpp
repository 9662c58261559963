/*
 * Owns a GL vertex array name, which records attribute layout while bound. Set-up runs bind(),
 * then the vertex buffer's bind, then attribute() per input.
 */
#include "engine/gpu/VertexArray.h"

#include "engine/gpu/Context.h"

namespace quor::gpu {

VertexArray::VertexArray() : _generation(Context::generation())
{
    glGenVertexArrays(1, &_id);
}

VertexArray::~VertexArray()
{
    if (_generation == Context::generation()) {
        glDeleteVertexArrays(1, &_id);
    }
}

void VertexArray::bind() const
{
    glBindVertexArray(_id);
}

void VertexArray::unbind()
{
    glBindVertexArray(0);
}

void VertexArray::attribute(
    GLuint location, GLint components, GLenum type, bool normalized, GLsizei stride, std::size_t offset)
{
    glEnableVertexAttribArray(location);
    // The offset counts bytes into the bound buffer. An unsigned byte of 255 reaches the shader as
    // 1.0 when normalized, else as 255.0.
    glVertexAttribPointer(
        location, components, type, normalized ? GL_TRUE : GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

} // namespace quor::gpu
