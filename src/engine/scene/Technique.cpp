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

void ProgramLibrary::add(TechniqueSpec spec)
{
    ProgramCache::instance().add(std::move(spec));
}

const TechniqueSpec* ProgramLibrary::find(const std::string& name)
{
    return ProgramCache::instance().find(name);
}

const gpu::Program& ProgramLibrary::program(const std::string& name)
{
    const TechniqueSpec* spec = find(name);
    if (!spec) {
        throw std::invalid_argument("no technique named \"" + name + "\"");
    }
    return ProgramCache::instance().compiled(*spec).program();
}

void ProgramLibrary::warm(display::JobQueue& jobs)
{
    const auto names = ProgramCache::instance().uncompiledTechniques();
    auto waiting = std::make_shared<std::deque<std::string>>(names.begin(), names.end());
    if (waiting->empty()) {
        return;
    }
    jobs.add([waiting] {
        // One compile a step; techniques that share a program compiled meanwhile cost nothing.
        while (!waiting->empty()) {
            const std::string name = waiting->front();
            waiting->pop_front();
            const TechniqueSpec* spec = find(name);
            if (!spec || ProgramCache::instance().isCompiled(*spec)) {
                continue;
            }
            try {
                ProgramCache::instance().compiled(*spec);
            } catch (const gpu::GpuError&) {
                // Kept by the cache: the technique's first use reports it.
            }
            break;
        }
        return waiting->empty();
    });
}

int ProgramLibrary::compiledCount()
{
    return ProgramCache::instance().compiledCount();
}

Filter::Filter(const std::string& techniqueName) : _spec(ProgramLibrary::find(techniqueName))
{
    if (!_spec) {
        throw std::invalid_argument("no technique named \"" + techniqueName + "\"");
    }
    for (const auto& name : _spec->constants) {
        _constants.push_back(Slot{name, Vec4{0.0}});
    }
    _textures.resize(_spec->textures.size());
}

bool Filter::declares(std::string_view constant) const
{
    return std::ranges::find(_spec->constants, constant) != _spec->constants.end();
}

Filter::Slot* Filter::slot(std::string_view name)
{
    const auto found = std::ranges::find(_constants, name, &Slot::name);
    return found == _constants.end() ? nullptr : &*found;
}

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
    if (!texture) {
        return;
    }
    const auto found = std::ranges::find(_spec->textures, slot);
    if (found == _spec->textures.end()) {
        return;
    }
    _textures[static_cast<std::size_t>(found - _spec->textures.begin())] = std::move(texture);
}

std::shared_ptr<Texture3D> Filter::texture(const std::string& slot) const
{
    const auto found = std::ranges::find(_spec->textures, slot);
    if (found == _spec->textures.end()) {
        return nullptr;
    }
    return _textures[static_cast<std::size_t>(found - _spec->textures.begin())];
}

CompiledProgram& Filter::compiled()
{
    if (!_compiled || _compiledGeneration != gpu::Context::generation()) {
        _compiled = &ProgramCache::instance().compiled(*_spec);
        _compiledGeneration = gpu::Context::generation();
    }
    return *_compiled;
}

bool Filter::apply(const Mat4& special0, const Mat4& projection)
{
    if (std::ranges::any_of(_textures, [](const auto& texture) { return !texture; })) {
        return false;
    }
    CompiledProgram& program = compiled();
    program.program().use();
    const glm::mat4 special0f(special0);
    const glm::mat4 projectionf(projection);
    glUniformMatrix4fv(program.location("special0"), 1, GL_FALSE, glm::value_ptr(special0f));
    glUniformMatrix4fv(program.location("projection"), 1, GL_FALSE, glm::value_ptr(projectionf));
    for (const auto& each : _constants) {
        const glm::vec4 value(each.value);
        glUniform4fv(program.location(each.name), 1, glm::value_ptr(value));
    }
    for (std::size_t unit = 0; unit < _textures.size(); ++unit) {
        const int index = static_cast<int>(unit);
        if (!_textures[unit]->bind(index)) {
            return false;
        }
        glUniform1i(program.location(_spec->textures[unit]), index);
    }
    return true;
}

} // namespace quor::scene
