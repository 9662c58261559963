#pragma once

#include "engine/gpu/Program.h"
#include "engine/scene/Math3D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quor::display {
class JobQueue;
}

namespace quor::scene {

class CompiledProgram;
class Texture3D;

/// A program source shipped with the game: GLSL ES 3.00 without its #version line. Its switches
/// (`#define NAME` or `#define NAME VALUE` lines put in front of both stages) make its techniques.
/// The vertex stage reads the per-draw matrix as `uniform mat4 special0;` and the camera's
/// projection as `uniform mat4 projection;`.
struct ProgramSource {
    std::string name;
    std::string vertex;
    std::string fragment;
};

/// One technique: a name, the source and switches it is compiled from, and the constants (vec4
/// uniforms) and texture slots (sampler2D uniforms) its program declares.
struct TechniqueRecipe {
    std::string name;
    const ProgramSource* source = nullptr;
    std::vector<std::string> defines;
    std::vector<std::string> constants;
    std::vector<std::string> textures;
};

/// Every technique the game has, by name. Techniques of one source with the same switches share
/// one GL program. A program is compiled when it is first needed, or earlier by warm(), and again
/// in a new GPU context; a program that does not compile throws gpu::GpuError with the log.
class ProgramLibrary {
public:
    /// Registers a technique; a second registration of a name replaces the first.
    static void add(TechniqueRecipe recipe);
    /// Null for a name that is not registered.
    static const TechniqueRecipe* find(const std::string& name);
    /// The program of a technique in the current context, compiled now when it is not yet.
    /// Throws std::invalid_argument for an unknown name.
    static const gpu::Program& program(const std::string& name);
    /// Queues the compiling of every registered program that is not yet compiled in this context,
    /// one program per job step, so that none is compiled later in the middle of a frame's work.
    static void warm(display::JobQueue& jobs);
    /// Distinct GL programs compiled in the current context.
    static int compiledCount();
};

/// A technique in use: the program object a material draws with. It holds its own constant
/// values and textures, and sends them with the matrices when applied.
class Filter {
public:
    /// Throws std::invalid_argument for a technique name the library lacks.
    explicit Filter(const std::string& techniqueName);

    const std::string& technique() const { return _recipe->name; }
    /// Whether the technique's program declares the constant.
    bool declares(std::string_view constant) const;

    /// Constants the technique does not declare are ignored.
    void setConstant(std::string_view name, const Vec4& value);
    void setConstantComponent(std::string_view name, int component, double value);
    /// 0 for a constant never set or not declared.
    Vec4 constant(std::string_view name) const;

    /// A null texture leaves the slot as it was.
    void setTexture(const std::string& slot, std::shared_ptr<Texture3D> texture);
    std::shared_ptr<Texture3D> texture(const std::string& slot) const;

    /// Makes the program current and sends the constants, the matrices and the textures (slot i
    /// of the technique on texture unit i). False when a declared texture is missing.
    bool apply(const Mat4& special0, const Mat4& projection);

private:
    struct Slot {
        std::string name;
        Vec4 value{0.0};
    };
    Slot* slot(std::string_view name);
    CompiledProgram& compiled();

    const TechniqueRecipe* _recipe;
    std::vector<Slot> _constants;
    std::vector<std::shared_ptr<Texture3D>> _textures;
    // The library's program, looked up again in a new context.
    CompiledProgram* _compiled = nullptr;
    std::uint64_t _compiledGeneration = 0;
};

} // namespace quor::scene
