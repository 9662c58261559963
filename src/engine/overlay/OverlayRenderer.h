#pragma once

#include "engine/overlay/OverlayTexture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor {

struct OverlayColour {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    /// From 0xRRGGBB and an opacity.
    static OverlayColour rgb(std::uint32_t rgb, double alpha = 1);
};

/// A rectangle of the drawable, in pixels from the top-left corner.
struct PixelRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

/// Draws the overlay's rectangles and textures with a GL program of its own, so that it works
/// before and apart from the GPU stage. Between begin() and end() it owns the GL state; end()
/// puts back what it changed.
class OverlayRenderer {
public:
    /// Compiles the program in the present context; on failure returns the reason.
    static std::optional<std::string> make(std::unique_ptr<OverlayRenderer>& renderer);
    ~OverlayRenderer();

    /// The context was lost: every GL name made before is void. Counted once for all renderers.
    static void contextLost();
    static std::uint64_t generation();
    /// Whether this renderer's program belongs to the present context.
    bool current() const;

    void begin(int pixelWidth, int pixelHeight);
    void end();
    void fill(const PixelRect& rect, const OverlayColour& colour, double radius = 0);
    void texture(const PixelRect& rect, OverlayTexture& texture, const OverlayColour& tint);

private:
    struct SavedState;
    OverlayRenderer();
    void drawQuad(const PixelRect& rect, const OverlayColour& colour, double radius, int mode);

    unsigned _program = 0;
    unsigned _vertexArray = 0;
    unsigned _buffer = 0;
    std::uint64_t _generation = 0;
    int _pixelWidth = 0;
    int _pixelHeight = 0;
    std::unique_ptr<SavedState> _saved;
    struct Uniforms {
        int rect = -1;
        int viewport = -1;
        int colour = -1;
        int radius = -1;
        int mode = -1;
        int texture = -1;
    } _uniforms;
};

} // namespace quor
