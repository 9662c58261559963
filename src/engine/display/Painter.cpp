/*
 * Keeps a stack of drawing states (matrix, alpha, blend mode, clip) and turns quads into vertices
 * for the batcher. beginFrame() sets the target and starts a fresh stack; between pushState() and
 * popState(), enter() and clipTo() narrow the top state, which drawQuad() applies to each corner.
 * Quads may wait in the batcher until flush() or endFrame(), so foreign GL drawing needs a flush()
 * before it and resetState() after it.
 */
#include "engine/display/Painter.h"

#include "engine/display/QuadBatcher.h"
#include "engine/display/RootTexture.h"

#include <algorithm>
#include <cmath>

namespace quor::display {

namespace {

constexpr std::size_t ExpectedDepth = 64;
constexpr double ChannelMax = 255;

std::uint8_t channel(std::uint32_t colour, int shift, double alpha)
{
    // The colour is multiplied by alpha here: 0xff at alpha 0.5 gives 128.
    return static_cast<std::uint8_t>(std::lround(((colour >> shift) & 0xff) * alpha));
}

float channelOf(std::uint32_t rgba, int shift)
{
    return static_cast<float>(((rgba >> shift) & 0xff) / ChannelMax);
}

} // namespace

Painter::Painter() : _batcher(std::make_unique<QuadBatcher>())
{
    _stack.reserve(ExpectedDepth);
    // One state is at the bottom from the start, since state() and pushState() need a top entry.
    _stack.emplace_back();
}

Painter::~Painter() = default;

void Painter::prepare()
{
    _batcher->prepare();
}

bool Painter::prepared() const
{
    return _batcher->prepared();
}

void Painter::beginFrame(const PaintTarget& target)
{
    _target = target;
    _stack.clear();
    _stack.emplace_back();
    _batcher->setTarget(target);
    _batcher->resetDrawCalls();
    // Needs the new _target, from which it computes the viewport.
    resetState();
    if (target.clearColour) {
        const std::uint32_t c = *target.clearColour;
        glDisable(GL_SCISSOR_TEST);
        glClearColor(channelOf(c, 24), channelOf(c, 16), channelOf(c, 8), channelOf(c, 0));
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void Painter::endFrame()
{
    flush();
}

void Painter::pushState()
{
    // The copy starts from the surrounding state, so enter() and clipTo() build on it and
    // popState() brings it back.
    _stack.push_back(_stack.back());
}

void Painter::popState()
{
    // The bottom state stays even when there are more pops than pushes.
    if (_stack.size() > 1) {
        _stack.pop_back();
    }
}

void Painter::enter(const Matrix& transform, double alpha, gpu::BlendMode blendMode)
{
    State& now = state();
    // The object's own transform applies first, then the surrounding one; the other order would
    // move children in the wrong space.
    now.matrix = transform.then(now.matrix);
    // Alphas multiply down the tree: 0.5 inside 0.5 draws at 0.25.
    now.alpha *= alpha;
    // Auto keeps the blend mode of the surrounding state.
    if (blendMode != gpu::BlendMode::Auto) {
        now.blendMode = blendMode;
    }
}

double Painter::pixelsPerPointX() const
{
    // A target without a width in points counts as one pixel per point, which avoids dividing by
    // zero.
    return _target.pointsWidth > 0 ? _target.viewport.width / _target.pointsWidth : 1;
}

double Painter::pixelsPerPointY() const
{
    return _target.pointsHeight > 0 ? _target.viewport.height / _target.pointsHeight : 1;
}

gpu::PixelRect Painter::toPixels(const Rectangle& global) const
{
    // Edges are rounded, not sizes, so that neighbours meet without a gap: at one pixel per point,
    // 0 to 10.4 and 10.4 to 20.8 both use pixel 10 as their common edge.
    const double left = std::floor(_target.viewport.x + global.x * pixelsPerPointX() + 0.5);
    const double top = std::floor(_target.viewport.y + global.y * pixelsPerPointY() + 0.5);
    const double right = std::floor(_target.viewport.x + global.right() * pixelsPerPointX() + 0.5);
    const double bottom = std::floor(_target.viewport.y + global.bottom() * pixelsPerPointY() + 0.5);
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(std::max(0.0, right - left)),
        static_cast<int>(std::max(0.0, bottom - top))};
}

bool Painter::clipTo(const Rectangle& local)
{
    // Under a rotation this is the upright box around the turned rectangle, so the clip can be
    // larger than the shape.
    gpu::PixelRect rect = toPixels(state().matrix.applyBounds(local));
    // May refer to the very clip that is replaced below, so the overlap is worked out in full
    // before the assignment.
    const gpu::PixelRect& within = state().clip ? *state().clip : _target.viewport;
    const int left = std::max(rect.x, within.x);
    const int top = std::max(rect.y, within.y);
    const int right = std::min(rect.x + rect.width, within.x + within.width);
    const int bottom = std::min(rect.y + rect.height, within.y + within.height);
    // A clip can only shrink: 80 to 150 within 0 to 100 leaves 20 pixels. Without overlap the size
    // becomes 0, not negative, and the result is false.
    rect = {left, top, std::max(0, right - left), std::max(0, bottom - top)};
    state().clip = rect;
    return rect.width > 0 && rect.height > 0;
}

void Painter::drawQuad(const QuadGeometry& quad, Texture* texture, gpu::Sampler::Mode sampling)
{
    const State& now = state();
    QuadBatcher::Key key;
    key.blendMode = now.blendMode;
    key.clip = now.clip;
    if (texture) {
        auto& root = texture->root();
        gpu::Texture* onGpu = root.gpuTexture();
        // A texture with nothing on the GPU is left out, before any room is reserved in the batch.
        if (!onGpu) {
            return;
        }
        key.texture = onGpu->id();
        // The root texture decides on mipmaps, whatever the caller passed.
        sampling.mipmaps = root.mipmaps();
        key.sampling = sampling;
    }
    QuadBatcher::Vertex* vertex = _batcher->reserve(key);
    for (std::size_t corner = 0; corner < 4; ++corner, ++vertex) {
        // Corners are transformed here and not by a GL matrix, so the key does not have to hold
        // the matrix.
        const Point p = now.matrix.apply(quad.positions[corner]);
        vertex->x = static_cast<float>(p.x);
        vertex->y = static_cast<float>(p.y);
        vertex->u = static_cast<float>(quad.mapping.uv[corner].x);
        vertex->v = static_cast<float>(quad.mapping.uv[corner].y);
        const double alpha = quad.alphas[corner] * now.alpha;
        const std::uint32_t colour = quad.colours[corner];
        vertex->colour[0] = channel(colour, 16, alpha);
        vertex->colour[1] = channel(colour, 8, alpha);
        vertex->colour[2] = channel(colour, 0, alpha);
        vertex->colour[3] = static_cast<std::uint8_t>(std::lround(alpha * ChannelMax));
        std::copy(quad.mapping.clamp.begin(), quad.mapping.clamp.end(), vertex->clamp);
    }
}

void Painter::flush()
{
    _batcher->flush();
}

void Painter::resetState()
{
    _batcher->forget();
    const gpu::PixelRect& v = _target.viewport;
    // GL counts y from the bottom. On a surface 100 high, a viewport at y 10 with height 30 starts
    // at 60; a target with its first row on top needs no turning.
    const int glY = _target.firstRowOnTop ? v.y : _target.surfaceHeight - v.y - v.height;
    glViewport(v.x, glY, v.width, v.height);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
}

int Painter::drawCalls() const
{
    return _batcher->drawCalls();
}

} // namespace quor::display
