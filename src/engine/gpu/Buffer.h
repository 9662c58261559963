#pragma once

#include "engine/gpu/Gl.h"

#include <cstddef>
#include <cstdint>

namespace quor::gpu {

/// A GL buffer object for vertices or indices. Its storage grows and is then reused, so a frame
/// that writes no more than the last one allocates nothing.
class Buffer {
public:
    enum class Kind { Vertices, Indices };
    enum class Usage { Static, Dynamic, Stream };

    Buffer(Kind kind, Usage usage);
    ~Buffer();
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    void bind() const;
    /// Replaces the content with size bytes. When the storage is big enough the old storage is
    /// orphaned and written again, so the GPU may still read the previous content.
    void upload(const void* data, std::size_t size);
    std::size_t capacity() const { return _capacity; }
    GLuint id() const { return _id; }
    std::uint64_t generation() const { return _generation; }

private:
    GLenum target() const;
    GLenum usage() const;

    Kind _kind;
    Usage _usage;
    GLuint _id = 0;
    std::size_t _capacity = 0;
    std::uint64_t _generation = 0;
};

} // namespace quor::gpu
