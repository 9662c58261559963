#pragma once

#include "engine/gpu/Gl.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace quor::gpu {

/// A GL call that failed while error checking was on, or a shader that did not compile.
class GpuError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Facts about the current GL context that every GPU object needs.
/// The generation counts contexts: each object remembers the generation it was made in, and an
/// object of an older generation holds names of a context that is gone, so it must neither use
/// nor delete them. Whoever makes a new context after a loss calls newGeneration() first.
class Context {
public:
    static std::uint64_t generation();
    static void newGeneration();

    /// When on, check() reads glGetError and throws GpuError naming the call. On by default in
    /// debug builds, off otherwise.
    static void setErrorChecking(bool on);
    static bool errorChecking();
    static void check(const char* where);

    /// The largest texture side of this context, read once per generation.
    static int maxTextureSize();
};

} // namespace quor::gpu
