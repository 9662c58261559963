#pragma once

#include <cstddef>
#include <memory>

namespace quor::core {
class CacheContent;
}
namespace quor::scene {
class Texture3D;
}

namespace quor::common {

/// The 3D textures of particle files, one per loaded source for the whole run: the source of a
/// picture is its bitmap, that of a compressed texture file its bytes. Every channel that uses one
/// file thus draws with one texture (and one mip mode). The cache holds the sources, so that a
/// freed source's address can never stand for a new one. One thread only.
class ParticleTextureCache {
public:
    /// The texture of a file's content; null for content that is neither a picture nor bytes.
    /// Throws display::AtfError for bytes that are not a compressed texture file, and
    /// std::invalid_argument for an empty picture; nothing is cached then.
    static std::shared_ptr<scene::Texture3D> textureOf(const core::CacheContent& content);
    static std::size_t size();
};

} // namespace quor::common
