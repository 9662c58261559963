/*
 * Keeps technique recipes by name and compiles each distinct program once per context generation.
 * add() stores a recipe, find() looks it up, and compiled() builds its two shader stages or
 * returns the earlier result. Entries are compared with the present generation when read, so a new
 * context makes old ones count as uncompiled without a separate clearing step. Failures are
 * remembered like successes.
 */
#include "engine/scene/ProgramCache.h"

#include "engine/gpu/Context.h"

#include <stdexcept>

namespace quor::scene {

namespace {

constexpr const char* VersionLine = "#version 300 es\n";
constexpr const char* PrecisionLine = "precision highp float;\n";
constexpr const char* DefineWord = "#define ";

} // namespace

// Asks the program once per name and keeps whatever it answers, so a name the program lacks is not
// looked up again either.
GLint CompiledProgram::location(const std::string& name)
{
    const auto found = _locations.find(name);
    if (found != _locations.end()) {
        return found->second;
    }
    const GLint location = _program->uniform(name.c_str());
    _locations.emplace(name, location);
    return location;
}

ProgramCache& ProgramCache::instance()
{
    static ProgramCache cache;
    return cache;
}

void ProgramCache::add(TechniqueRecipe recipe)
{
    if (recipe.name.empty() || !recipe.source) {
        throw std::invalid_argument("a technique needs a name and a program source");
    }
    auto& slot = _recipes[recipe.name];
    if (slot) {
        // The old recipe is kept alive, because pointers handed out by find() may still refer to
        // it.
        _replaced.push_back(std::move(slot));
    }
    slot = std::make_unique<TechniqueRecipe>(std::move(recipe));
}

const TechniqueRecipe* ProgramCache::find(const std::string& name) const
{
    const auto found = _recipes.find(name);
    return found == _recipes.end() ? nullptr : found->second.get();
}

bool ProgramCache::current(const Entry& entry) const
{
    return entry.generation == gpu::Context::generation();
}

std::string ProgramCache::stage(const TechniqueRecipe& recipe, const std::string& body)
{
    // GLSL requires the version line ahead of everything else. The defines follow it, so that the
    // body can test them: "FOG 1" becomes "#define FOG 1", while a line that already starts with #
    // is added unchanged.
    std::string text = VersionLine;
    for (const auto& define : recipe.defines) {
        // A switch may be given bare ("NAME VALUE") or as the whole line.
        if (!define.starts_with('#')) {
            text += DefineWord;
        }
        text += define;
        text += '\n';
    }
    text += PrecisionLine;
    text += body;
    return text;
}

CompiledProgram& ProgramCache::compiled(const TechniqueRecipe& recipe)
{
    // Recipes with equal keys share one entry, and so one program.
    Entry& entry = _programs[keyOf(recipe)];
    if (current(entry)) {
        if (entry.compiled) {
            return *entry.compiled;
        }
        throw gpu::GpuError(entry.failure);
    }
    entry.compiled.reset();
    entry.failure.clear();
    // Set before compiling, so a failure also counts as current: the next call in this generation
    // throws the stored text again without compiling. A new generation gets a fresh attempt.
    entry.generation = gpu::Context::generation();
    try {
        auto program = std::make_unique<gpu::Program>(
            stage(recipe, recipe.source->vertex), stage(recipe, recipe.source->fragment));
        entry.compiled = std::make_unique<CompiledProgram>(std::move(program));
    } catch (const gpu::GpuError& error) {
        entry.failure = "technique \"" + recipe.name + "\" of \"" + recipe.source->name + "\": " + error.what();
        throw gpu::GpuError(entry.failure);
    }
    return *entry.compiled;
}

// False for a program that failed as well as for one not yet tried.
bool ProgramCache::isCompiled(const TechniqueRecipe& recipe) const
{
    const auto found = _programs.find(keyOf(recipe));
    return found != _programs.end() && current(found->second) && found->second.compiled;
}

std::vector<std::string> ProgramCache::uncompiledTechniques() const
{
    std::vector<std::string> names;
    std::vector<Key> seen;
    for (const auto& [name, recipe] : _recipes) {
        const Key key = keyOf(*recipe);
        const auto found = _programs.find(key);
        // A failed attempt is current too, so its technique is left out and a caller working
        // through this list does not meet it again in this generation.
        if (found != _programs.end() && current(found->second)) {
            continue;
        }
        // Techniques that share a program are listed once, under the first name met.
        if (std::ranges::find(seen, key) != seen.end()) {
            continue;
        }
        seen.push_back(key);
        names.push_back(name);
    }
    return names;
}

int ProgramCache::compiledCount() const
{
    int count = 0;
    for (const auto& [key, entry] : _programs) {
        // Leaves out failures and programs from earlier contexts, whose entries stay in the map.
        if (current(entry) && entry.compiled) {
            ++count;
        }
    }
    return count;
}

} // namespace quor::scene
