#include "engine/gpu/Scissor.h"

#include "engine/gpu/Gl.h"

namespace quor::gpu {

void applyScissor(const std::optional<PixelRect>& rect, int surfaceHeight)
{
    if (!rect) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // GL counts y from the bottom of the surface.
    glScissor(rect->x, surfaceHeight - rect->y - rect->height, rect->width, rect->height);
}

} // namespace quor::gpu
