#pragma once

#include "engine/gpu/Gl.h"
#include "engine/gpu/Texture.h"

#include <cstdint>

namespace quor::gpu {

/// Render to texture: draws go into the colour texture while the framebuffer is bound.
/// bind() remembers the framebuffer that was bound before, and unbind() goes back to it.
class Framebuffer {
public:
    /// Throws GpuError when the texture cannot be drawn into.
    explicit Framebuffer(Texture& colour);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    void bind();
    void unbind();
    /// Reads the bound framebuffer's pixels, as GL gives them: rows from the bottom.
    static void readPixels(int x, int y, int width, int height, std::uint8_t* into);

private:
    GLuint _id = 0;
    GLint _previous = 0;
    std::uint64_t _generation = 0;
};

} // namespace quor::gpu
