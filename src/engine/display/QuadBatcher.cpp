/*
 * Turns a stream of quads into few indexed draw calls. reserve() hands out room for four vertices
 * and flushes first when the new quad cannot join the batch; flush() binds what differs from the
 * last bound state, uploads the used vertices and draws. prepare() has to run in the present GL
 * context before drawing, and setTarget() too, since the projection comes from it. The record of
 * bound state holds only while nobody else changes GL bindings; forget() empties it after that.
 */
#include "engine/display/QuadBatcher.h"

#include "engine/gpu/Context.h"

#include <cstddef>

namespace quor::display {

namespace {

constexpr int VerticesPerQuad = 4;
constexpr int IndicesPerQuad = 6;

constexpr const char* TexturedVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoord;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aClamp;
uniform vec4 uProjection;
out vec2 vTexCoord;
out vec4 vColour;
out vec4 vClamp;
void main()
{
    vTexCoord = aTexCoord;
    vColour = aColour;
    vClamp = aClamp;
    gl_Position = vec4(aPosition * uProjection.xy + uProjection.zw, 0.0, 1.0);
}
)";

// Clamping the coordinate keeps bilinear smoothing inside the region of an atlas.
constexpr const char* TexturedFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in highp vec2 vTexCoord;
in vec4 vColour;
in highp vec4 vClamp;
out vec4 fragColour;
void main()
{
    fragColour = texture(uTexture, clamp(vTexCoord, vClamp.xy, vClamp.zw)) * vColour;
}
)";

constexpr const char* ColouredVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec4 aColour;
uniform vec4 uProjection;
out vec4 vColour;
void main()
{
    vColour = aColour;
    gl_Position = vec4(aPosition * uProjection.xy + uProjection.zw, 0.0, 1.0);
}
)";

constexpr const char* ColouredFragment = R"(#version 300 es
precision mediump float;
in vec4 vColour;
out vec4 fragColour;
void main()
{
    fragColour = vColour;
}
)";

// Gives each switch one bit, so the result is 0 to 7, one per slot of _samplers: smoothing and
// mipmaps without repeat is 1 + 4 = 5.
int samplerIndex(gpu::Sampler::Mode mode)
{
    return (mode.smoothing ? 1 : 0) | (mode.repeat ? 2 : 0) | (mode.mipmaps ? 4 : 0);
}

} // namespace

bool QuadBatcher::prepared() const
{
    // Programs from an earlier context carry an older generation, so this turns false after a
    // context loss until prepare() runs again.
    return _textured && _textured->generation() == gpu::Context::generation();
}

void QuadBatcher::prepare()
{
    _textured = std::make_unique<gpu::Program>(TexturedVertex, TexturedFragment);
    _coloured = std::make_unique<gpu::Program>(ColouredVertex, ColouredFragment);
    _texturedProjection = _textured->uniform("uProjection");
    _texturedSampler = _textured->uniform("uTexture");
    _colouredProjection = _coloured->uniform("uProjection");
    for (auto& each : _samplers) {
        each.reset();
    }

    _vertexArray = std::make_unique<gpu::VertexArray>();
    // A vertex array records the attribute layout and the index buffer bound while it is current,
    // so it is bound before both are set up and unbound only after the index upload.
    _vertexArray->bind();
    _vertexBuffer = std::make_unique<gpu::Buffer>(gpu::Buffer::Kind::Vertices, gpu::Buffer::Usage::Stream);
    _indexBuffer = std::make_unique<gpu::Buffer>(gpu::Buffer::Kind::Indices, gpu::Buffer::Usage::Static);
    _vertexBuffer->bind();
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    gpu::VertexArray::attribute(0, 2, GL_FLOAT, false, stride, offsetof(Vertex, x));
    gpu::VertexArray::attribute(1, 2, GL_FLOAT, false, stride, offsetof(Vertex, u));
    // Normalised: a byte of 255 reaches the shader as 1.0.
    gpu::VertexArray::attribute(2, 4, GL_UNSIGNED_BYTE, true, stride, offsetof(Vertex, colour));
    gpu::VertexArray::attribute(3, 4, GL_FLOAT, false, stride, offsetof(Vertex, clamp));

    // Quad n uses vertices 4n to 4n + 3 as triangles (0, 1, 2) and (1, 3, 2), so quad 2 gets 8, 9,
    // 10, 9, 11, 10. The pattern does not depend on what is drawn, so it is uploaded once. The
    // last index is 16382 * 4 + 3 = 65531, which still fits 16 bits.
    std::vector<std::uint16_t> indices(static_cast<std::size_t>(MaxQuads) * IndicesPerQuad);
    for (int quad = 0; quad < MaxQuads; ++quad) {
        const auto first = static_cast<std::uint16_t>(quad * VerticesPerQuad);
        const std::uint16_t corners[IndicesPerQuad] = {first, static_cast<std::uint16_t>(first + 1),
            static_cast<std::uint16_t>(first + 2), static_cast<std::uint16_t>(first + 1),
            static_cast<std::uint16_t>(first + 3), static_cast<std::uint16_t>(first + 2)};
        std::copy(std::begin(corners), std::end(corners),
            indices.begin() + static_cast<std::ptrdiff_t>(quad) * IndicesPerQuad);
    }
    _indexBuffer->upload(indices.data(), indices.size() * sizeof(std::uint16_t));
    gpu::VertexArray::unbind();
    gpu::Context::check("QuadBatcher::prepare");

    // Sized for a full batch here, so reserve() never has to grow it and move vertices already
    // handed out.
    _vertices.resize(static_cast<std::size_t>(MaxQuads) * VerticesPerQuad);
    _quads = 0;
    forget();
}

void QuadBatcher::setTarget(const PaintTarget& target)
{
    _target = target;
    // Maps points to clip space from -1 to 1. With the first row at the bottom and 200 points of
    // height, y is scaled by -0.01 and moved by 1, so 0 lands on 1 and 200 on -1. firstRowOnTop
    // turns both signs round.
    const double flip = target.firstRowOnTop ? 1 : -1;
    _projection = {static_cast<float>(2 / target.pointsWidth), static_cast<float>(flip * 2 / target.pointsHeight),
        -1.0f, static_cast<float>(-flip)};
    // The projection is a uniform of both programs: set it again at the next draw.
    _boundProgram = nullptr;
}

QuadBatcher::Vertex* QuadBatcher::reserve(const Key& key)
{
    // An empty batch takes any key without a flush. The quad is counted as soon as it is reserved,
    // so the caller must fill all four vertices before the next reserve() or flush().
    if (_quads > 0 && (!(key == _key) || _quads == MaxQuads)) {
        flush();
    }
    _key = key;
    return &_vertices[static_cast<std::size_t>(_quads++) * VerticesPerQuad];
}

const gpu::Sampler& QuadBatcher::sampler(gpu::Sampler::Mode mode)
{
    auto& slot = _samplers[static_cast<std::size_t>(samplerIndex(mode))];
    if (!slot || slot->generation() != gpu::Context::generation()) {
        slot = std::make_unique<gpu::Sampler>(mode);
    }
    return *slot;
}

void QuadBatcher::bindState()
{
    const gpu::Program* program = _key.texture ? _textured.get() : _coloured.get();
    // Uniforms belong to a program, so they are set at every switch: the target may have changed
    // while the other program was in use.
    if (_boundProgram != program) {
        program->use();
        const GLint projection = _key.texture ? _texturedProjection : _colouredProjection;
        glUniform4f(projection, _projection[0], _projection[1], _projection[2], _projection[3]);
        if (_key.texture) {
            glUniform1i(_texturedSampler, 0);
        }
        _boundProgram = program;
    }
    if (!_arrayBound) {
        _vertexArray->bind();
        _arrayBound = true;
    }
    if (_key.texture && (!_bound || _bound->texture != _key.texture)) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _key.texture);
    }
    // A plain-colour key binds no sampler, so after one the sampler on unit 0 is unknown.
    if (_key.texture && (!_bound || !_bound->texture || !(_bound->sampling == _key.sampling))) {
        sampler(_key.sampling).bind(0);
    }
    if (!_bound || _bound->blendMode != _key.blendMode) {
        gpu::applyBlendMode(_key.blendMode);
    }
    if (!_bound || _bound->clip != _key.clip) {
        std::optional<gpu::PixelRect> scissor = _key.clip;
        // Mirrors the clip within the surface: with a height of 100, a clip at y 10 that is 20
        // high moves to 100 - 10 - 20 = 70.
        if (scissor && _target.firstRowOnTop) {
            scissor->y = _target.surfaceHeight - scissor->y - scissor->height;
        }
        gpu::applyScissor(scissor, _target.surfaceHeight);
    }
    // The key keeps its unmirrored clip, so the next batch compares like with like.
    _bound = _key;
}

void QuadBatcher::flush()
{
    if (_quads == 0) {
        return;
    }
    bindState();
    // Only the used part goes up: 10 quads send 40 vertices and draw 60 indices.
    _vertexBuffer->upload(_vertices.data(), static_cast<std::size_t>(_quads) * VerticesPerQuad * sizeof(Vertex));
    glDrawElements(GL_TRIANGLES, _quads * IndicesPerQuad, GL_UNSIGNED_SHORT, nullptr);
    gpu::Context::check("QuadBatcher::flush");
    ++_drawCalls;
    _quads = 0;
}

void QuadBatcher::forget()
{
    // Clears the record without any GL call; pending quads stay queued and bind everything afresh
    // when flushed.
    _bound.reset();
    _boundProgram = nullptr;
    _arrayBound = false;
}

} // namespace quor::display
