#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace quor::scene {
class IndexBuffer3D;
class Scene;
} // namespace quor::scene

namespace quor::common {

/// The one index pattern of every particle channel: six 16-bit indices for each quad of the
/// largest channel, quad i being the triangles (4i, 4i+1, 4i+2) and (4i+3, 4i+2, 4i+1). A channel
/// of capacity c draws with the first 6c. Where the GPU context is never released, channels of
/// one capacity also share one GPU index buffer; a new context makes those stale.
class ParticleIndices {
public:
    static constexpr int Quads = 2000;
    static constexpr int PerQuad = 6;

    /// Built on first use.
    static const std::vector<std::uint16_t>& data();
    static bool built();

    /// The shared buffer of a capacity in the scene's context, made and filled the first time;
    /// null when the scene cannot make one.
    static std::shared_ptr<scene::IndexBuffer3D> shared(scene::Scene& scene, int capacity);
    /// Forgets the shared buffers when they belong to an older context than this one.
    static void forgetOlderThan(std::uint64_t contextGeneration);
};

} // namespace quor::common
