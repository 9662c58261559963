/*
 * Compiles two shaders, links them and keeps just the linked program. A throwing constructor gets
 * no destructor call, so each failure path deletes the GL objects made so far before the GpuError
 * leaves.
 */
#include "engine/gpu/Program.h"

#include "engine/gpu/Context.h"

#include <algorithm>
#include <string>

namespace quor::gpu {

namespace {

std::string shaderLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL counts the closing zero in the length and reports 0 when there is no log; one byte at
    // least keeps the buffer a valid empty C string.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    // Copying from c_str() stops at the first zero, which keeps the terminator out of the message.
    return log.c_str();
}

std::string programLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return log.c_str();
}

GLuint compile(GLenum kind, std::string_view source)
{
    const GLuint shader = glCreateShader(kind);
    const char* text = source.data();
    // A string_view need not end in a zero, so GL is told the length.
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log belongs to the shader and must be read before the shader is deleted.
        const std::string log = shaderLog(shader);
        glDeleteShader(shader);
        throw GpuError(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log);
    }
    return shader;
}

} // namespace

Program::Program(std::string_view vertexSource, std::string_view fragmentSource) : _generation(Context::generation())
{
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vertex);
    glAttachShader(_id, fragment);
    glLinkProgram(_id);
    // While attached, a shader is merely marked for deletion; GL frees it together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = programLog(_id);
        glDeleteProgram(_id);
        throw GpuError("program link: " + log);
    }
}

Program::~Program()
{
    if (_generation == Context::generation()) {
        glDeleteProgram(_id);
    }
}

void Program::use() const
{
    glUseProgram(_id);
}

GLint Program::uniform(const char* name) const
{
    return glGetUniformLocation(_id, name);
}

} // namespace quor::gpu
