/*
 * Owns one GL buffer name and refills it through upload(), which either grows the storage or
 * reuses it. The generation stamped at construction decides whether the destructor may delete the
 * name.
 */
#include "engine/gpu/Buffer.h"

#include "engine/gpu/Context.h"

namespace quor::gpu {

Buffer::Buffer(Kind kind, Usage usage) : _kind(kind), _usage(usage), _generation(Context::generation())
{
    glGenBuffers(1, &_id);
}

Buffer::~Buffer()
{
    if (_generation == Context::generation()) {
        glDeleteBuffers(1, &_id);
    }
}

GLenum Buffer::target() const
{
    return _kind == Kind::Vertices ? GL_ARRAY_BUFFER : GL_ELEMENT_ARRAY_BUFFER;
}

GLenum Buffer::usage() const
{
    switch (_usage) {
    case Usage::Static:
        return GL_STATIC_DRAW;
    case Usage::Dynamic:
        return GL_DYNAMIC_DRAW;
    case Usage::Stream:
        return GL_STREAM_DRAW;
    }
    return GL_STREAM_DRAW;
}

void Buffer::bind() const
{
    glBindBuffer(target(), _id);
}

void Buffer::upload(const void* data, std::size_t size)
{
    bind();
    // Uploads of 100, 60 and 200 bytes allocate 100, keep 100, then grow to 200.
    if (size > _capacity) {
        _capacity = size;
        glBufferData(target(), static_cast<GLsizeiptr>(size), data, usage());
        Context::check("Buffer::upload");
        return;
    }
    // Orphaning lets the driver hand out fresh storage while a pending draw still reads the old.
    glBufferData(target(), static_cast<GLsizeiptr>(_capacity), nullptr, usage());
    // Bytes from size up to the capacity are undefined after the orphaning, so draws must stay
    // within what was just written.
    glBufferSubData(target(), 0, static_cast<GLsizeiptr>(size), data);
    Context::check("Buffer::upload");
}

} // namespace quor::gpu
