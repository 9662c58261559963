/*
 * Draws quads with one small GL program: a fixed unit square is stretched to each rectangle in the
 * vertex shader, and a mode uniform picks plain colour, coverage or RGBA in the fragment shader.
 * Calls run in the order make(), begin(), any number of fill() and texture(), then end(). begin()
 * records the caller's GL state before changing it, and end() puts it back. A shared generation
 * count tells renderers of a lost context from present ones.
 */
#include "engine/overlay/OverlayRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>

namespace quor {

namespace {
constexpr float ColourScale = 255.0f;
constexpr int ByteShiftRed = 16;
constexpr int ByteShiftGreen = 8;
constexpr std::uint32_t ByteMask = 0xFF;
// These values must match the numbers the fragment shader compares mode with. Coverage scales only
// the opacity, from the red channel, while RGBA multiplies all four channels.
constexpr int ModeFill = 0;
constexpr int ModeCoverage = 1;
constexpr int ModeRgba = 2;
constexpr int LogLength = 1024;

// One count for the whole process; a renderer is current while its stamp equals it.
std::uint64_t& generationCounter()
{
    static std::uint64_t generation = 1;
    return generation;
}

// Pixels count down from the top, while clip space points up, so y is flipped: in a viewport of
// 200 by 100, pixel (50, 25) becomes (-0.5, 0.5).
constexpr const char* VertexSource = R"(#version 300 es
layout(location = 0) in vec2 corner;
uniform vec4 rect;
uniform vec2 viewport;
out vec2 local;
out vec2 uv;
void main() {
    vec2 pixel = rect.xy + corner * rect.zw;
    local = corner * rect.zw;
    uv = corner;
    gl_Position = vec4(pixel.x / viewport.x * 2.0 - 1.0, 1.0 - pixel.y / viewport.y * 2.0, 0.0, 1.0);
}
)";

// The rounded corners are a distance field, so their edges are smooth at any scale.
constexpr const char* FragmentSource = R"(#version 300 es
precision highp float;
in vec2 local;
in vec2 uv;
uniform vec4 rect;
uniform vec4 colour;
uniform float radius;
uniform int mode;
uniform sampler2D picture;
out vec4 fragment;
void main() {
    vec4 result = colour;
    if (mode == 1) {
        result.a *= texture(picture, uv).r;
    } else if (mode == 2) {
        result *= texture(picture, uv);
    }
    if (radius > 0.0) {
        vec2 half_size = rect.zw * 0.5;
        vec2 q = abs(local - half_size) - (half_size - vec2(radius));
        float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        result.a *= clamp(0.5 - distance, 0.0, 1.0);
    }
    fragment = result;
}
)";

// Returns 0 on failure, with the driver's message in log, cut to LogLength. The failed shader is
// deleted here, so the caller has nothing to free for it.
GLuint compile(GLenum kind, const char* source, std::string& log)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        std::array<char, LogLength> text{};
        glGetShaderInfoLog(shader, LogLength, nullptr, text.data());
        log = text.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

OverlayColour OverlayColour::rgb(std::uint32_t rgb, double alpha)
{
    // 0xFF8000 gives red 1, green 128 / 255, about 0.502, and blue 0.
    return {static_cast<float>((rgb >> ByteShiftRed) & ByteMask) / ColourScale,
        static_cast<float>((rgb >> ByteShiftGreen) & ByteMask) / ColourScale,
        static_cast<float>(rgb & ByteMask) / ColourScale, static_cast<float>(std::clamp(alpha, 0.0, 1.0))};
}

// The GL state the overlay disturbs, as it was at begin(). A new state change in begin() or in
// drawing needs its pair here, or it leaks into the stage's next frame.
struct OverlayRenderer::SavedState {
    GLint program = 0;
    GLint vertexArray = 0;
    GLint arrayBuffer = 0;
    GLint activeTexture = 0;
    GLint texture = 0;
    GLint framebuffer = 0;
    GLint blendSourceRgb = 0;
    GLint blendDestRgb = 0;
    GLint blendSourceAlpha = 0;
    GLint blendDestAlpha = 0;
    std::array<GLint, 4> viewport{};
    GLboolean blend = GL_FALSE;
    GLboolean depth = GL_FALSE;
    GLboolean scissor = GL_FALSE;
    GLboolean cull = GL_FALSE;
    GLboolean stencil = GL_FALSE;

    void save()
    {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // The 2D binding belongs to the active unit, so the unit is read first, then unit 0 is
        // selected and its texture read.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSourceRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDestRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSourceAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDestAlpha);
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        blend = glIsEnabled(GL_BLEND);
        depth = glIsEnabled(GL_DEPTH_TEST);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        cull = glIsEnabled(GL_CULL_FACE);
        stencil = glIsEnabled(GL_STENCIL_TEST);
    }

    static void enable(GLenum capability, GLboolean on)
    {
        if (on == GL_TRUE) {
            glEnable(capability);
        } else {
            glDisable(capability);
        }
    }

    void restore() const
    {
        glUseProgram(static_cast<GLuint>(program));
        glBindVertexArray(static_cast<GLuint>(vertexArray));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        // Bound before the caller's unit is selected again, so that the texture returns to unit 0,
        // where save() read it. This relies on unit 0 staying active until end().
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        glBlendFuncSeparate(static_cast<GLenum>(blendSourceRgb), static_cast<GLenum>(blendDestRgb),
            static_cast<GLenum>(blendSourceAlpha), static_cast<GLenum>(blendDestAlpha));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        enable(GL_BLEND, blend);
        enable(GL_DEPTH_TEST, depth);
        enable(GL_SCISSOR_TEST, scissor);
        enable(GL_CULL_FACE, cull);
        enable(GL_STENCIL_TEST, stencil);
    }
};

// Stamped with the present generation, so a renderer must be made while its context is the present
// one.
OverlayRenderer::OverlayRenderer() : _generation(generation()), _saved(std::make_unique<SavedState>())
{
}

std::optional<std::string> OverlayRenderer::make(std::unique_ptr<OverlayRenderer>& renderer)
{
    std::string log;
    const GLuint vertex = compile(GL_VERTEX_SHADER, VertexSource, log);
    // Skipped when the vertex shader failed, so log keeps the first message. GL ignores the
    // deletion of shader 0 below.
    const GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, FragmentSource, log) : 0;
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        return "the overlay's shaders do not compile: " + log;
    }
    std::unique_ptr<OverlayRenderer> made(new OverlayRenderer());
    made->_program = glCreateProgram();
    glAttachShader(made->_program, vertex);
    glAttachShader(made->_program, fragment);
    glLinkProgram(made->_program);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(made->_program, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        std::array<char, LogLength> text{};
        glGetProgramInfoLog(made->_program, LogLength, nullptr, text.data());
        // Returning destroys made, whose destructor deletes the program; the caller's renderer is
        // left as it was.
        return std::string("the overlay's program does not link: ") + text.data();
    }
    auto& uniforms = made->_uniforms;
    uniforms.rect = glGetUniformLocation(made->_program, "rect");
    uniforms.viewport = glGetUniformLocation(made->_program, "viewport");
    uniforms.colour = glGetUniformLocation(made->_program, "colour");
    uniforms.radius = glGetUniformLocation(made->_program, "radius");
    uniforms.mode = glGetUniformLocation(made->_program, "mode");
    uniforms.texture = glGetUniformLocation(made->_program, "picture");

    // Top left, top right, bottom left, bottom right: the order in which a triangle strip of four
    // corners covers the square. They serve as texture coordinates too.
    constexpr std::array<float, 8> Corners{0, 0, 1, 0, 0, 1, 1, 1};
    GLint previousArray = 0;
    GLint previousBuffer = 0;
    // make() runs before begin() has saved anything, so it has to put back the two bindings it
    // changes by itself.
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousArray);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &previousBuffer);
    glGenVertexArrays(1, &made->_vertexArray);
    glGenBuffers(1, &made->_buffer);
    glBindVertexArray(made->_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, made->_buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(Corners), Corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment, which is why begin() binds only
    // the vertex array.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(static_cast<GLuint>(previousArray));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(previousBuffer));
    renderer = std::move(made);
    return std::nullopt;
}

OverlayRenderer::~OverlayRenderer()
{
    // Names of a lost context may already belong to new objects of the present one.
    if (!current()) {
        return;
    }
    glDeleteProgram(_program);
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteBuffers(1, &_buffer);
}

void OverlayRenderer::contextLost()
{
    ++generationCounter();
}

std::uint64_t OverlayRenderer::generation()
{
    return generationCounter();
}

bool OverlayRenderer::current() const
{
    return _generation == generation();
}

void OverlayRenderer::begin(int pixelWidth, int pixelHeight)
{
    // At least 1, because the vertex shader divides by the viewport.
    _pixelWidth = std::max(1, pixelWidth);
    _pixelHeight = std::max(1, pixelHeight);
    // Must come before every change below, or end() would restore the overlay's own state.
    _saved->save();
    // The overlay goes to the default framebuffer, whichever one the caller had bound.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, _pixelWidth, _pixelHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    // Colour uses straight alpha, but alpha itself adds up: 0.5 over 0.5 leaves 0.5 + 0.5 * 0.5 =
    // 0.75, where a single source factor would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program);
    glBindVertexArray(_vertexArray);
    glUniform2f(_uniforms.viewport, static_cast<float>(_pixelWidth), static_cast<float>(_pixelHeight));
    glUniform1i(_uniforms.texture, 0);
}

// Pairs with each begin(). A second begin() before it would overwrite the saved state with the
// overlay's.
void OverlayRenderer::end()
{
    _saved->restore();
}

void OverlayRenderer::fill(const PixelRect& rect, const OverlayColour& colour, double radius)
{
    drawQuad(rect, colour, radius, ModeFill);
}

void OverlayRenderer::texture(const PixelRect& rect, OverlayTexture& texture, const OverlayColour& tint)
{
    // Binding also yields the name; 0 means there is no texture to sample, so nothing is drawn.
    const unsigned name = texture.bind();
    if (name == 0) {
        return;
    }
    drawQuad(rect, tint, 0, texture.format() == OverlayTexture::Format::Coverage ? ModeCoverage : ModeRgba);
}

// Sets uniforms of the program in use, so it works only between begin() and end().
void OverlayRenderer::drawQuad(const PixelRect& rect, const OverlayColour& colour, double radius, int mode)
{
    // Besides saving a draw, this keeps the upper bound of the radius clamp above zero.
    if (rect.width <= 0 || rect.height <= 0 || colour.a <= 0) {
        return;
    }
    glUniform4f(_uniforms.rect, static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.width),
        static_cast<float>(rect.height));
    glUniform4f(_uniforms.colour, colour.r, colour.g, colour.b, colour.a);
    // A rectangle of 100 by 40 allows at most 20, so a radius of 50 gives fully round ends. A
    // larger radius would break the distance field, which measures from corner centres inside the
    // rectangle.
    const double largest = std::min(rect.width, rect.height) / 2;
    glUniform1f(_uniforms.radius, static_cast<float>(std::clamp(radius, 0.0, largest)));
    glUniform1i(_uniforms.mode, mode);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace quor
