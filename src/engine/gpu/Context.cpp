/*
 * Keeps the state shared by all GPU objects: a generation counter, the error-checking switch and a
 * cached texture limit. Raising the counter makes objects stamped with an older value skip their
 * GL deletes, and makes the cached limit stale. The variables are plain statics without a lock.
 */
#include "engine/gpu/Context.h"

#include <string>

namespace quor::gpu {

namespace {

#ifdef NDEBUG
constexpr bool CheckingByDefault = false;
#else
constexpr bool CheckingByDefault = true;
#endif

// Starts at 1, so the 0 in maxTextureGeneration matches no generation and the first query reaches
// GL.
std::uint64_t currentGeneration = 1;
bool checking = CheckingByDefault;
int maxTexture = 0;
std::uint64_t maxTextureGeneration = 0;

const char* errorName(GLenum error)
{
    switch (error) {
    case GL_INVALID_ENUM:
        return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
        return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
        return "GL_OUT_OF_MEMORY";
    default:
        return "unknown GL error";
    }
}

} // namespace

std::uint64_t Context::generation()
{
    return currentGeneration;
}

void Context::newGeneration()
{
    ++currentGeneration;
}

void Context::setErrorChecking(bool on)
{
    checking = on;
}

bool Context::errorChecking()
{
    return checking;
}

void Context::check(const char* where)
{
    if (!checking) {
        return;
    }
    // The error may stem from an earlier unchecked call, so the message names the check that found
    // it.
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) {
        return;
    }
    // Later errors of the same call would be reported by the next check; clear them.
    while (glGetError() != GL_NO_ERROR) { }
    throw GpuError(std::string(errorName(error)) + " in " + where);
}

int Context::maxTextureSize()
{
    if (maxTextureGeneration != currentGeneration) {
        GLint size = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
        maxTexture = size;
        maxTextureGeneration = currentGeneration;
    }
    return maxTexture;
}

} // namespace quor::gpu
