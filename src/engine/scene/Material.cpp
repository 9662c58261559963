/*
 * Holds a particle material's filters and puts its depth, blend and culling settings into OpenGL
 * state. setFilters() comes first, then build(), then upload(), which has the first filter's
 * program made and records the context generation. A later generation makes that upload stale, so
 * upload() must run again, while build() need not.
 */
#include "engine/scene/Material.h"

#include "engine/gpu/Context.h"
#include "engine/gpu/Gl.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Technique.h"

#include <stdexcept>

namespace quor::scene {

namespace {

GLenum glFactor(ParticleMaterial::Factor factor)
{
    switch (factor) {
    case ParticleMaterial::Factor::Zero:
        return GL_ZERO;
    case ParticleMaterial::Factor::One:
        return GL_ONE;
    case ParticleMaterial::Factor::SourceAlpha:
        return GL_SRC_ALPHA;
    case ParticleMaterial::Factor::OneMinusSourceAlpha:
        break;
    }
    return GL_ONE_MINUS_SRC_ALPHA;
}

} // namespace

void ParticleMaterial::setFilters(std::vector<std::shared_ptr<Filter>> filters)
{
    // Nulls are dropped here so that upload() can use the first filter without checking it.
    std::erase(filters, nullptr);
    _filters = std::move(filters);
    _built = false;
    _uploadGeneration = 0;
}

bool ParticleMaterial::build()
{
    _built = !_filters.empty();
    return _built;
}

bool ParticleMaterial::upload(Scene& scene)
{
    if (!_built || _filters.empty() || !scene.hasContext()) {
        return false;
    }
    if (uploaded(scene)) {
        return true;
    }
    // Both failures become false and leave the generation alone, so the next call tries again.
    try {
        ProgramLibrary::program(_filters.front()->technique());
    } catch (const gpu::GpuError&) {
        return false;
    } catch (const std::invalid_argument&) {
        return false;
    }
    _uploadGeneration = scene.contextGeneration();
    return true;
}

bool ParticleMaterial::uploaded(const Scene& scene) const
{
    return _uploadGeneration != 0 && _uploadGeneration == scene.contextGeneration();
}

void ParticleMaterial::release()
{
    _uploadGeneration = 0;
}

void ParticleMaterial::applyState() const
{
    // Stays on even for Compare::Always, since OpenGL writes no depth while the test is disabled.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(depthCompare == Compare::Always ? GL_ALWAYS : GL_LEQUAL);
    glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(glFactor(sourceFactor), glFactor(destinationFactor));
    if (twoSided) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

} // namespace quor::scene
