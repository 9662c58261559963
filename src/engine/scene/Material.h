#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace quor::scene {

class Filter;
class Scene;

/// The particle material: depth, blend and culling settings and the technique that draws with
/// them. build() fixes the settings for drawing; upload() makes its program in a scene's context.
class ParticleMaterial {
public:
    enum class Compare { Always, LessEqual };
    enum class Factor { Zero, One, SourceAlpha, OneMinusSourceAlpha };

    bool depthWrite = false;
    Compare depthCompare = Compare::LessEqual;
    Factor sourceFactor = Factor::SourceAlpha;
    Factor destinationFactor = Factor::OneMinusSourceAlpha;
    /// Both faces are drawn (no culling).
    bool twoSided = true;

    /// Replaces the techniques; the first one draws.
    void setFilters(std::vector<std::shared_ptr<Filter>> filters);
    const std::vector<std::shared_ptr<Filter>>& filters() const { return _filters; }
    /// Takes the settings and filters as they are now; false without a filter.
    bool build();
    bool built() const { return _built; }

    /// Compiles the technique's program in the scene's context (when not yet) and remembers the
    /// context generation. False when there is no context or the program fails.
    bool upload(Scene& scene);
    /// Uploaded for the scene's present context.
    bool uploaded(const Scene& scene) const;
    /// Forgets the upload (the GPU context went away).
    void release();

    /// Sets depth, blend and culling on the GPU.
    void applyState() const;

private:
    std::vector<std::shared_ptr<Filter>> _filters;
    bool _built = false;
    std::uint64_t _uploadGeneration = 0;
};

} // namespace quor::scene
