#pragma once

#include "engine/display/Painter.h"
#include "engine/gpu/Buffer.h"
#include "engine/gpu/Program.h"
#include "engine/gpu/Sampler.h"
#include "engine/gpu/VertexArray.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace quor::display {

/// The painter's GPU side: it gathers transformed quads while their draw state stays the same and
/// sends them in one draw call when it changes. Vertex and index storage is made once and reused.
/// It remembers what it bound, so that unchanged state is not set again; forget() drops that
/// memory after someone else used the GPU.
class QuadBatcher {
public:
    /// Everything that must be equal for quads to share a draw call.
    struct Key {
        GLuint texture = 0;
        gpu::Sampler::Mode sampling;
        gpu::BlendMode blendMode = gpu::BlendMode::Normal;
        std::optional<gpu::PixelRect> clip;
        bool operator==(const Key&) const = default;
    };

    struct Vertex {
        float x, y;
        float u, v;
        std::uint8_t colour[4];
        float clamp[4];
    };

    static constexpr int MaxQuads = 16383;

    /// Makes programs, buffers and samplers in the present context.
    void prepare();
    bool prepared() const;

    /// Room for one quad drawn with key: flushes first when the key differs or the batch is full.
    Vertex* reserve(const Key& key);
    void flush();
    void forget();

    void setTarget(const PaintTarget& target);
    int drawCalls() const { return _drawCalls; }
    void resetDrawCalls() { _drawCalls = 0; }

private:
    void bindState();
    const gpu::Sampler& sampler(gpu::Sampler::Mode mode);

    std::unique_ptr<gpu::Program> _textured;
    std::unique_ptr<gpu::Program> _coloured;
    GLint _texturedProjection = -1;
    GLint _colouredProjection = -1;
    GLint _texturedSampler = -1;
    std::unique_ptr<gpu::Buffer> _vertexBuffer;
    std::unique_ptr<gpu::Buffer> _indexBuffer;
    std::unique_ptr<gpu::VertexArray> _vertexArray;
    std::array<std::unique_ptr<gpu::Sampler>, 8> _samplers;
    std::vector<Vertex> _vertices;
    int _quads = 0;
    Key _key;
    PaintTarget _target;
    std::array<float, 4> _projection{};

    // What is bound now; unset after forget().
    std::optional<Key> _bound;
    const gpu::Program* _boundProgram = nullptr;
    bool _arrayBound = false;
    int _drawCalls = 0;
};

} // namespace quor::display
