#pragma once

#include <cstdint>
#include <vector>

namespace quor {

/// A texture of the overlay, uploaded on first use and again whenever the GL context was made anew.
/// Its owner keeps the pixels; the GPU copy is the renderer's business.
class OverlayTexture {
public:
    enum class Format { Coverage, Rgba };

    OverlayTexture() = default;
    OverlayTexture(const OverlayTexture&) = delete;
    OverlayTexture& operator=(const OverlayTexture&) = delete;
    ~OverlayTexture();

    /// Takes new pixels: one byte a pixel for Coverage, four for Rgba, rows from the top.
    void setPixels(int width, int height, Format format, std::vector<std::uint8_t> pixels);
    int width() const { return _width; }
    int height() const { return _height; }
    Format format() const { return _format; }
    bool empty() const { return _pixels.empty(); }
    /// The GL name in the present context, uploading first when needed. 0 when empty.
    unsigned bind();

private:
    void release();

    int _width = 0;
    int _height = 0;
    Format _format = Format::Coverage;
    std::vector<std::uint8_t> _pixels;
    unsigned _name = 0;
    std::uint64_t _generation = 0;
    bool _dirty = true;
};

} // namespace quor
