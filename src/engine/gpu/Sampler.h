#pragma once

#include "engine/gpu/Gl.h"

#include <cstdint>

namespace quor::gpu {

/// How a texture is read: smoothing (bilinear) or nearest pixels, clamped or repeated, with or
/// without mipmaps. A GL sampler object, so one texture can be drawn several ways in one frame.
class Sampler {
public:
    struct Mode {
        bool smoothing = true;
        bool repeat = false;
        bool mipmaps = false;
        bool operator==(const Mode&) const = default;
    };

    explicit Sampler(Mode mode);
    ~Sampler();
    Sampler(const Sampler&) = delete;
    Sampler& operator=(const Sampler&) = delete;

    void bind(int unit) const;
    Mode mode() const { return _mode; }
    std::uint64_t generation() const { return _generation; }

private:
    Mode _mode;
    GLuint _id = 0;
    std::uint64_t _generation = 0;
};

} // namespace quor::gpu
