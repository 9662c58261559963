/*
 * Maps a blend mode to one glBlendFunc pair, which weighs colour and alpha alike and stays set in
 * the context until the next call.
 */
#include "engine/gpu/BlendMode.h"

#include "engine/gpu/Gl.h"

namespace quor::gpu {

void applyBlendMode(BlendMode mode)
{
    // Factors for premultiplied colours: the source's alpha is already inside its colour.
    switch (mode) {
    case BlendMode::None:
        glBlendFunc(GL_ONE, GL_ZERO);
        return;
    case BlendMode::Add:
        glBlendFunc(GL_ONE, GL_ONE);
        return;
    case BlendMode::Multiply:
        // Gives source * destination + destination * (1 - source alpha): opaque 0.5 over 0.8 gives
        // 0.4, and transparent source leaves 0.8.
        glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
        return;
    case BlendMode::Screen:
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
        return;
    case BlendMode::Erase:
        glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
        return;
    case BlendMode::Auto:
    case BlendMode::Normal:
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        return;
    }
}

} // namespace quor::gpu
