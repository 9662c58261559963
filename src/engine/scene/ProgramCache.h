#pragma once

#include "engine/gpu/Program.h"
#include "engine/scene/Technique.h"

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace quor::scene {

/// A GL program of the library with the uniform locations asked of it so far.
class CompiledProgram {
public:
    explicit CompiledProgram(std::unique_ptr<gpu::Program> program) : _program(std::move(program)) { }
    const gpu::Program& program() const { return *_program; }
    /// -1 for a uniform the program lacks; asked of GL once per name.
    GLint location(const std::string& name);

private:
    std::unique_ptr<gpu::Program> _program;
    std::unordered_map<std::string, GLint> _locations;
};

/// What ProgramLibrary keeps: the techniques by name and one program per distinct source and
/// switches in the current context. A program that failed to compile is not tried again in the
/// same context. Techniques replaced by a new registration stay alive for the filters made from
/// them.
class ProgramCache {
public:
    static ProgramCache& instance();

    /// Throws std::invalid_argument for a technique without a name or a source.
    void add(TechniqueRecipe recipe);
    const TechniqueRecipe* find(const std::string& name) const;

    /// The technique's program in the current context, compiled now when it is not yet. Throws
    /// gpu::GpuError when it does not compile.
    CompiledProgram& compiled(const TechniqueRecipe& recipe);
    bool isCompiled(const TechniqueRecipe& recipe) const;
    /// One technique of each program not yet compiled (nor failed) in the current context.
    std::vector<std::string> uncompiledTechniques() const;
    int compiledCount() const;

private:
    struct Key {
        const ProgramSource* source = nullptr;
        std::vector<std::string> defines;
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        std::unique_ptr<CompiledProgram> compiled;
        std::uint64_t generation = 0;
        std::string failure;
    };

    static Key keyOf(const TechniqueRecipe& recipe) { return Key{recipe.source, recipe.defines}; }
    static std::string stage(const TechniqueRecipe& recipe, const std::string& body);
    bool current(const Entry& entry) const;

    std::map<std::string, std::unique_ptr<TechniqueRecipe>> _recipes;
    std::vector<std::unique_ptr<TechniqueRecipe>> _replaced;
    std::map<Key, Entry> _programs;
};

} // namespace quor::scene
