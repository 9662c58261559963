#pragma once

#include "engine/gpu/Gl.h"

#include <cstdint>

namespace quor::gpu {

/// A GL vertex array object: the vertex layout and buffer bindings of one kind of draw.
class VertexArray {
public:
    VertexArray();
    ~VertexArray();
    VertexArray(const VertexArray&) = delete;
    VertexArray& operator=(const VertexArray&) = delete;

    void bind() const;
    static void unbind();
    /// Describes attribute location from the bound vertex buffer; the array must be bound.
    static void attribute(
        GLuint location, GLint components, GLenum type, bool normalized, GLsizei stride, std::size_t offset);
    std::uint64_t generation() const { return _generation; }

private:
    GLuint _id = 0;
    std::uint64_t _generation = 0;
};

} // namespace quor::gpu
