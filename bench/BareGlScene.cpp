/*
 * Draws a fixed list of quads with as few GL calls as the job takes. The constructor bakes all
 * quads into one vertex and one index buffer, the background first, and records the layout in a
 * vertex array. Each frame() then issues two draws from it: the first six indices in plain colour,
 * the rest textured. The scene is a snapshot, so later moves of the source cards do not reach it.
 * A GL context must be current from construction to destruction.
 */
#include "BareGlScene.h"

#include "BenchContext.h"

#include <cstdint>
#include <stdexcept>

namespace quor::bench {

namespace {

// The version directive has to open the source, so it follows the raw string's bracket directly.
// Points become clip coordinates with y turned over: x 0 and 320 give -1 and 1, y 0 and 568 give 1
// and -1.
constexpr const char* Vertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoord;
layout(location = 2) in vec4 aColour;
out vec2 vTexCoord;
out vec4 vColour;
void main()
{
    vTexCoord = aTexCoord;
    vColour = aColour;
    gl_Position = vec4(aPosition.x / 160.0 - 1.0, 1.0 - aPosition.y / 284.0, 0.0, 1.0);
}
)";

constexpr const char* TexturedFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vTexCoord;
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = texture(uTexture, vTexCoord) * vColour; }
)";

constexpr const char* ColouredFragment = R"(#version 300 es
precision mediump float;
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";

// The field offsets and the size of this struct are handed to GL as the vertex layout, so a change
// here must be matched in the attribute pointers.
struct BareVertex {
    float x, y, u, v;
    std::uint8_t colour[4];
};

GLuint shader(GLenum kind, const char* source)
{
    const GLuint id = glCreateShader(kind);
    glShaderSource(id, 1, &source, nullptr);
    glCompileShader(id);
    GLint ok = 0;
    glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        throw std::runtime_error("bare shader");
    }
    return id;
}

GLuint program(const char* fragment)
{
    const GLuint id = glCreateProgram();
    glAttachShader(id, shader(GL_VERTEX_SHADER, Vertex));
    glAttachShader(id, shader(GL_FRAGMENT_SHADER, fragment));
    glLinkProgram(id);
    return id;
}

} // namespace

// Expects the background as the first quad, since its six indices are split off for the coloured
// draw. The texture is borrowed: it must outlive this scene and is not deleted by it.
BareGlScene::BareGlScene(const std::vector<CardScene::QuadPlacement>& quads, GLuint texture) : _texture(texture)
{
    _coloured = program(ColouredFragment);
    _textured = program(TexturedFragment);
    // The stage is 320 by 568 points: the shader maps points, so pixels are halved here.
    std::vector<BareVertex> vertices;
    std::vector<std::uint16_t> indices;
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const auto& q = quads[i];
        const float x0 = q.x / 2, y0 = q.y / 2, x1 = (q.x + q.width) / 2, y1 = (q.y + q.height) / 2;
        // Only the background gets a tint; the cards are white, which leaves their texture
        // unchanged when multiplied.
        const std::uint8_t g = i == 0 ? 0x6b : 0xff;
        // Indices are 16 bits wide, which limits the scene to 65,536 vertices; 151 quads use 604.
        const auto first = static_cast<std::uint16_t>(vertices.size());
        vertices.push_back({x0, y0, q.u0, q.v0, {0xff, g, 0xff, 0xff}});
        vertices.push_back({x1, y0, q.u1, q.v0, {0xff, g, 0xff, 0xff}});
        vertices.push_back({x0, y1, q.u0, q.v1, {0xff, g, 0xff, 0xff}});
        vertices.push_back({x1, y1, q.u1, q.v1, {0xff, g, 0xff, 0xff}});
        // Corners run top left, top right, bottom left, bottom right, so the two triangles share
        // the diagonal from 1 to 2.
        for (const int corner : {0, 1, 2, 1, 3, 2}) {
            indices.push_back(static_cast<std::uint16_t>(first + corner));
        }
    }
    // For 151 quads, 906 indices less the background's 6 leave 900.
    _cardIndices = static_cast<GLsizei>(indices.size() - 6);
    glGenVertexArrays(1, &_array);
    glBindVertexArray(_array);
    glGenBuffers(1, &_vertices);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BareVertex)), vertices.data(),
        GL_STATIC_DRAW);
    glGenBuffers(1, &_indices);
    // The vertex array remembers this binding, so it must be bound already; frame() then needs to
    // bind only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
        indices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(BareVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BareVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BareVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised, so a byte of 0xff reaches the shader as 1.0.
    glVertexAttribPointer(
        2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(BareVertex, colour)));
    glBindVertexArray(0);
}

BareGlScene::~BareGlScene()
{
    glDeleteBuffers(1, &_vertices);
    glDeleteBuffers(1, &_indices);
    glDeleteVertexArrays(1, &_array);
    glDeleteProgram(_coloured);
    glDeleteProgram(_textured);
}

void BareGlScene::frame()
{
    // State is set anew each frame because the engine draws in the same context between rounds.
    glViewport(0, 0, BenchContext::Width, BenchContext::Height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(_array);
    glUseProgram(_coloured);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    glUseProgram(_textured);
    // The sampler uniform is never assigned and so keeps its initial value 0, which is this unit.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    // A sampler object left on the unit would override the filters set on the texture below.
    glBindSampler(0, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glDrawElements(
        GL_TRIANGLES, _cardIndices, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(6 * sizeof(std::uint16_t)));
    // Waits for the GPU, so that a timed frame includes the drawing itself.
    glFinish();
}

} // namespace quor::bench
