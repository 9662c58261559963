/*
 * Starts SDL video, asks for an ES 3.0 context and leaves it current on a hidden window.
 */
#include "BenchContext.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace quor::bench {

std::string BenchContext::open()
{
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return SDL_GetError();
    }
    // Attributes count only for windows created after them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, Width, Height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        return SDL_GetError();
    }
    // Window and context live as long as the process.
    if (!SDL_GL_CreateContext(window)) {
        return SDL_GetError();
    }
    return {};
}

} // namespace quor::bench
