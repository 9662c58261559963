#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace quor::testing {

/// A real GL ES 3.0 context on an offscreen window, for tests that draw. It sets
/// SDL_VIDEODRIVER=offscreen unless a driver is chosen already, so no display is needed.
/// recreate() drops the context and makes a new one, as a device does when it loses it.
class GlContext {
public:
    /// The shared context of the process, made on first use; null, with error() telling why,
    /// when no context can be made here.
    static GlContext* get(int width = 64, int height = 64);
    static const std::string& error();

    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    /// Makes the context anew; every GL name of the old one is gone.
    bool recreate();
    /// The pixel at (x, y) of the window's framebuffer, y from the top, as 0xRRGGBBAA.
    std::uint32_t pixel(int x, int y) const;

private:
    GlContext() = default;
    bool open(int width, int height);

    struct Handles;
    std::unique_ptr<Handles> _handles;
    int _width = 0;
    int _height = 0;
};

} // namespace quor::testing
