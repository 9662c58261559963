/*
 * Builds one index list for particle quads and shares index buffers cut from its start. Each quad
 * repeats the same pattern, so channels of equal capacity can use one buffer, and the list is made
 * only when first needed.
 */
#include "common/particles/ParticleIndices.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Surface.h"

#include <algorithm>
#include <map>

namespace quor::common {

namespace {

constexpr int VerticesPerQuad = 4;
// Two triangles that share the edge between corners 1 and 2.
constexpr std::uint16_t QuadPattern[ParticleIndices::PerQuad] = {0, 1, 2, 3, 2, 1};

struct State {
    std::vector<std::uint16_t> indices;
    std::map<int, std::shared_ptr<scene::IndexBuffer3D>> sharedBuffers;
    std::uint64_t sharedGeneration = 0;
};

State& state()
{
    static State made;
    return made;
}

} // namespace

const std::vector<std::uint16_t>& ParticleIndices::data()
{
    auto& indices = state().indices;
    if (!indices.empty()) {
        return indices;
    }
    indices.reserve(static_cast<std::size_t>(Quads) * PerQuad);
    for (int quad = 0; quad < Quads; ++quad) {
        const int first = quad * VerticesPerQuad;
        for (const std::uint16_t corner : QuadPattern) {
            // Quad 2 starts at vertex 8 and yields 8, 9, 10, 11, 10, 9. Indices are 16 bits wide,
            // so Quads * 4 must not exceed 65536.
            indices.push_back(static_cast<std::uint16_t>(first + corner));
        }
    }
    return indices;
}

bool ParticleIndices::built()
{
    return !state().indices.empty();
}

std::shared_ptr<scene::IndexBuffer3D> ParticleIndices::shared(scene::Scene& scene, int capacity)
{
    capacity = std::clamp(capacity, 0, Quads);
    auto& buffers = state().sharedBuffers;
    // A cached buffer that is no longer valid is replaced under the same key.
    if (auto found = buffers.find(capacity); found != buffers.end() && found->second && found->second->valid()) {
        return found->second;
    }
    const int count = capacity * PerQuad;
    auto buffer = scene.createIndexBuffer(count);
    // A failure is not cached, so the next call tries again.
    if (!buffer) {
        return nullptr;
    }
    buffer->upload(data().data(), static_cast<std::size_t>(count));
    buffers[capacity] = buffer;
    state().sharedGeneration = scene.contextGeneration();
    return buffer;
}

void ParticleIndices::forgetOlderThan(std::uint64_t contextGeneration)
{
    // Buffers of the same or a newer generation are kept; the index list itself is plain memory
    // and survives.
    if (state().sharedGeneration < contextGeneration) {
        state().sharedBuffers.clear();
        state().sharedGeneration = contextGeneration;
    }
}

} // namespace quor::common
