#pragma once

#include "engine/gpu/Gl.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quor::gpu {

/// A linked pair of GLSL ES 3.00 shaders. Vertex attributes take their locations from
/// `layout(location = N)` in the source. The constructor throws GpuError with the compiler's log
/// when either shader or the link fails. Not copyable; the GL program goes with the object, unless
/// it belongs to a context that was lost.
class Program {
public:
    Program(std::string_view vertexSource, std::string_view fragmentSource);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void use() const;
    /// -1 when the program has no active uniform of that name.
    GLint uniform(const char* name) const;
    GLuint id() const { return _id; }
    std::uint64_t generation() const { return _generation; }

private:
    GLuint _id = 0;
    std::uint64_t _generation = 0;
};

} // namespace quor::gpu
