/*
 * Gives techniques by name and turns a filter's stored values into GL state. The library calls
 * forward to the one ProgramCache, which compiles a program on first use or earlier through a
 * warming job. A filter looks up its recipe once, when made, and keeps its own constants and
 * textures for it. Applying it finds the program for the current context, then sets matrices,
 * constants and textures in that order.
 */
#include "engine/scene/Technique.h"

#include "engine/display/JobQueue.h"
#include "engine/gpu/Context.h"
#include "engine/scene/ProgramCache.h"
#include "engine/scene/Texture3D.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace quor::scene {

namespace {

constexpr int Components = 4;

} // namespace

void ProgramLibrary::add(TechniqueRecipe recipe)
{
    ProgramCache::instance().add(std::move(recipe));
}

const TechniqueRecipe* ProgramLibrary::find(const std::string& name)
{
    return ProgramCache::instance().find(name);
}

// May compile, so it needs a current context. An unknown name throws std::invalid_argument, a
// failed compile gpu::GpuError.
const gpu::Program& ProgramLibrary::program(const std::string& name)
{
    const TechniqueRecipe* recipe = find(name);
    if (!recipe) {
        throw std::invalid_argument("no technique named \"" + name + "\"");
    }
    return ProgramCache::instance().compiled(*recipe).program();
}

void ProgramLibrary::warm(display::JobQueue& jobs)
{
    const auto names = ProgramCache::instance().uncompiledTechniques();
    // Shared, so that copies of the job work through the same list.
    auto waiting = std::make_shared<std::deque<std::string>>(names.begin(), names.end());
    if (waiting->empty()) {
        return;
    }
    jobs.add([waiting] {
        // One compile a step; techniques that share a program compiled meanwhile cost nothing.
        while (!waiting->empty()) {
            const std::string name = waiting->front();
            waiting->pop_front();
            // Looked up again at each step, since a new registration may have replaced the recipe
            // after the list was made.
            const TechniqueRecipe* recipe = find(name);
            if (!recipe || ProgramCache::instance().isCompiled(*recipe)) {
                continue;
            }
            try {
                ProgramCache::instance().compiled(*recipe);
            } catch (const gpu::GpuError&) {
                // Kept by the cache: the technique's first use reports it.
            }
            // Ends the step after one attempt, failed or not. With three names of which the second
            // was compiled meanwhile, the first step compiles the first, and the second step skips
            // one, compiles the third and returns true.
            break;
        }
        return waiting->empty();
    });
}

int ProgramLibrary::compiledCount()
{
    return ProgramCache::instance().compiledCount();
}

// Constants start at zero and textures empty. _textures runs parallel to the recipe's texture
// names, so one index serves for both.
Filter::Filter(const std::string& techniqueName) : _recipe(ProgramLibrary::find(techniqueName))
{
    if (!_recipe) {
        throw std::invalid_argument("no technique named \"" + techniqueName + "\"");
    }
    for (const auto& name : _recipe->constants) {
        _constants.push_back(Slot{name, Vec4{0.0}});
    }
    _textures.resize(_recipe->textures.size());
}

bool Filter::declares(std::string_view constant) const
{
    return std::ranges::find(_recipe->constants, constant) != _recipe->constants.end();
}

Filter::Slot* Filter::slot(std::string_view name)
{
    const auto found = std::ranges::find(_constants, name, &Slot::name);
    return found == _constants.end() ? nullptr : &*found;
}

// A name the technique does not declare is ignored, so callers may set a constant without asking
// declares() first.
void Filter::setConstant(std::string_view name, const Vec4& value)
{
    if (Slot* s = slot(name)) {
        s->value = value;
    }
}

void Filter::setConstantComponent(std::string_view name, int component, double value)
{
    Slot* s = slot(name);
    if (!s || component < 0 || component >= Components) {
        return;
    }
    s->value[component] = value;
}

Vec4 Filter::constant(std::string_view name) const
{
    const auto found = std::ranges::find(_constants, name, &Slot::name);
    return found == _constants.end() ? Vec4{0.0} : found->value;
}

void Filter::setTexture(const std::string& slot, std::shared_ptr<Texture3D> texture)
{
    // Null does not clear the slot; the texture set earlier stays.
    if (!texture) {
        return;
    }
    const auto found = std::ranges::find(_recipe->textures, slot);
    if (found == _recipe->textures.end()) {
        return;
    }
    _textures[static_cast<std::size_t>(found - _recipe->textures.begin())] = std::move(texture);
}

std::shared_ptr<Texture3D> Filter::texture(const std::string& slot) const
{
    const auto found = std::ranges::find(_recipe->textures, slot);
    if (found == _recipe->textures.end()) {
        return nullptr;
    }
    return _textures[static_cast<std::size_t>(found - _recipe->textures.begin())];
}

// Keeps the cache's program until the context generation changes, which saves a lookup on each
// draw. If compiling throws, the stored generation stays as it was, so the next call asks the
// cache again.
CompiledProgram& Filter::compiled()
{
    if (!_compiled || _compiledGeneration != gpu::Context::generation()) {
        _compiled = &ProgramCache::instance().compiled(*_recipe);
        _compiledGeneration = gpu::Context::generation();
    }
    return *_compiled;
}

bool Filter::apply(const Mat4& special0, const Mat4& projection)
{
    // Checked before anything is compiled or bound: with one texture slot still empty, GL is left
    // untouched.
    if (std::ranges::any_of(_textures, [](const auto& texture) { return !texture; })) {
        return false;
    }
    CompiledProgram& program = compiled();
    // The uniform calls below act on the program in use, so this has to come first.
    program.program().use();
    // GL takes floats here, so the matrices are converted into named locals whose storage lasts
    // through the calls. GLM stores columns first, as GL expects, hence no transpose.
    const glm::mat4 special0f(special0);
    const glm::mat4 projectionf(projection);
    glUniformMatrix4fv(program.location("special0"), 1, GL_FALSE, glm::value_ptr(special0f));
    glUniformMatrix4fv(program.location("projection"), 1, GL_FALSE, glm::value_ptr(projectionf));
    for (const auto& each : _constants) {
        const glm::vec4 value(each.value);
        // A constant the program lacks has location -1, which GL silently ignores.
        glUniform4fv(program.location(each.name), 1, glm::value_ptr(value));
    }
    for (std::size_t unit = 0; unit < _textures.size(); ++unit) {
        const int index = static_cast<int>(unit);
        if (!_textures[unit]->bind(index)) {
            // The program and earlier textures stay bound in this case; for a scene's draws,
            // prepareForForeignDraw() tidies up at the end of the frame.
            return false;
        }
        // The sampler uniform gets the unit number, which is the texture's position in the recipe,
        // not a GL texture name.
        glUniform1i(program.location(_recipe->textures[unit]), index);
    }
    return true;
}

} // namespace quor::scene
