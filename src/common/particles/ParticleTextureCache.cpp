/*
 * Looks a file's texture up by the address of its source object and makes it on the first request.
 * The bitmap is tried before the bytes; each form has its own factory function, but both share one
 * map.
 */
#include "common/particles/ParticleTextureCache.h"

#include "core/platform/CacheContent.h"
#include "engine/scene/Texture3D.h"

#include <unordered_map>

namespace quor::common {

namespace {

struct Entry {
    std::shared_ptr<const void> source;
    std::shared_ptr<scene::Texture3D> texture;
};

std::unordered_map<const void*, Entry>& entries()
{
    static std::unordered_map<const void*, Entry> cache;
    return cache;
}

template <class Source, class Make>
std::shared_ptr<scene::Texture3D> cached(const std::shared_ptr<Source>& source, Make make)
{
    auto& cache = entries();
    if (auto found = cache.find(source.get()); found != cache.end()) {
        return found->second.texture;
    }
    // The factory runs before anything is stored, so when it throws, the map is left as it was and
    // the next request for the same source tries again.
    auto texture = make(source);
    cache.emplace(source.get(), Entry{source, texture});
    return texture;
}

} // namespace

std::shared_ptr<scene::Texture3D> ParticleTextureCache::textureOf(const core::CacheContent& content)
{
    if (auto bitmap = content.bitmap()) {
        return cached(bitmap, [](const auto& source) { return scene::Texture3D::fromBitmap(source); });
    }
    if (auto bytes = content.bytes()) {
        return cached(bytes, [](const auto& source) { return scene::Texture3D::fromCompressed(source); });
    }
    return nullptr;
}

std::size_t ParticleTextureCache::size()
{
    return entries().size();
}

} // namespace quor::common
