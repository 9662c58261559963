/*
 * Keeps one GL context for the whole process, made when first asked for. get() builds it through
 * open(), which creates the window and then leaves the context to recreate(), so the first
 * creation and a later loss take the same path. A failing step stores SDL's message for error().
 */
#include "support/GlContext.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstdlib>

namespace quor::testing {

struct GlContext::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

namespace {

std::string& lastError()
{
    static std::string text;
    return text;
}

std::unique_ptr<GlContext>& shared()
{
    static std::unique_ptr<GlContext> context;
    return context;
}

} // namespace

// The size counts only when the context is made: after get(), a call of get(320, 568) still
// returns the 64 by 64 one. A failed attempt is not kept, so the next call tries again.
GlContext* GlContext::get(int width, int height)
{
    auto& context = shared();
    if (context) {
        return context.get();
    }
    std::unique_ptr<GlContext> made(new GlContext());
    if (!made->open(width, height)) {
        return nullptr;
    }
    context = std::move(made);
    return context.get();
}

const std::string& GlContext::error()
{
    return lastError();
}

bool GlContext::open(int width, int height)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        lastError() = SDL_GetError();
        return false;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    _handles = std::make_unique<Handles>();
    _handles->window = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!_handles->window) {
        lastError() = SDL_GetError();
        return false;
    }
    _width = width;
    _height = height;
    return recreate();
}

bool GlContext::recreate()
{
    if (_handles->context) {
        SDL_GL_DeleteContext(_handles->context);
    }
    _handles->context = SDL_GL_CreateContext(_handles->window);
    if (!_handles->context) {
        lastError() = SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(_handles->window, _handles->context);
    // The drawable size in pixels replaces the requested one, because pixel() flips y by the real
    // height.
    SDL_GL_GetDrawableSize(_handles->window, &_width, &_height);
    return true;
}

std::uint32_t GlContext::pixel(int x, int y) const
{
    std::uint8_t rgba[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom: with a height of 64, y = 0 reads row 63.
    glReadPixels(x, _height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return (std::uint32_t{rgba[0]} << 24) | (std::uint32_t{rgba[1]} << 16) | (std::uint32_t{rgba[2]} << 8) | rgba[3];
}

GlContext::~GlContext()
{
    if (_handles && _handles->context) {
        SDL_GL_DeleteContext(_handles->context);
    }
    if (_handles && _handles->window) {
        SDL_DestroyWindow(_handles->window);
    }
}

} // namespace quor::testing
