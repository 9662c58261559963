#pragma once

#include "engine/display/Geometry.h"
#include "engine/display/Texture.h"
#include "engine/gpu/BlendMode.h"
#include "engine/gpu/Sampler.h"
#include "engine/gpu/Scissor.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace quor::display {

class QuadBatcher;

/// One rectangle to draw, in the drawing object's own space: corners top-left, top-right,
/// bottom-left, bottom-right, each with a colour 0xRRGGBB and an alpha, and the texture mapping
/// when it is textured.
struct QuadGeometry {
    std::array<Point, 4> positions;
    std::array<std::uint32_t, 4> colours{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    std::array<float, 4> alphas{1, 1, 1, 1};
    TextureMapping mapping;
};

/// Where a frame goes: the pixels of the surface it covers, and the points it shows there.
struct PaintTarget {
    gpu::PixelRect viewport;
    int surfaceHeight = 0;
    double pointsWidth = 0;
    double pointsHeight = 0;
    /// 0xRRGGBBAA (straight alpha) to clear the viewport with first, or nothing to draw over it.
    std::optional<std::uint32_t> clearColour;
    /// The surface's first row is the top of the picture, as in a texture drawn into (the window's
    /// first row is its bottom).
    bool firstRowOnTop = false;
};

/// Draws the display tree: it keeps the stack of transform, alpha, blend mode and clip while the
/// tree is walked, and batches the quads. Quads that share texture, sampling, blend mode, clip and
/// program go to the GPU in one draw call, from vertex and index buffers that are reused frame
/// after frame. Only the engine makes one; display objects get it in render().
class Painter {
public:
    struct State {
        /// From the present object's space to global points.
        Matrix matrix;
        double alpha = 1;
        gpu::BlendMode blendMode = gpu::BlendMode::Normal;
        std::optional<gpu::PixelRect> clip;
    };

    Painter();
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    /// Makes the programs and buffers in the present GL context; again after a context loss.
    void prepare();
    bool prepared() const;

    void beginFrame(const PaintTarget& target);
    /// Flushes what is pending.
    void endFrame();

    State& state() { return _stack.back(); }
    const State& state() const { return _stack.back(); }
    /// Saves the state; the matching popState() brings it back.
    void pushState();
    void popState();
    /// Enters an object: multiplies its transform, alpha and blend mode into the state. Call
    /// between pushState() and popState().
    void enter(const Matrix& transform, double alpha, gpu::BlendMode blendMode);
    /// Narrows the clip to a rectangle of the present space. False when nothing is left to draw.
    bool clipTo(const Rectangle& local);

    /// Queues one quad; texture null draws plain colour.
    void drawQuad(const QuadGeometry& quad, Texture* texture, gpu::Sampler::Mode sampling = {});

    /// Sends the pending quads to the GPU now (before foreign drawing).
    void flush();
    /// Forgets which program, buffers, texture, blend mode and scissor are bound, so that the next
    /// draw binds them again (after foreign drawing), and sets the viewport again.
    void resetState();

    const PaintTarget& target() const { return _target; }
    double pixelsPerPointX() const;
    double pixelsPerPointY() const;
    /// A rectangle of global points on the surface, in pixels.
    gpu::PixelRect toPixels(const Rectangle& global) const;

    /// Draw calls since beginFrame.
    int drawCalls() const;

private:
    std::unique_ptr<QuadBatcher> _batcher;
    std::vector<State> _stack;
    PaintTarget _target;
};

} // namespace quor::display
