#pragma once

#include "engine/display/AtfFile.h"
#include "engine/display/RootTexture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace quor::display {

/// A texture made from a compressed texture file. Blocks go to the GPU as they are when the
/// context offers S3TC; otherwise they are decoded to RGBA on the CPU first. The file's bytes are
/// kept (shared, not copied) to upload again after a loss of the GPU context.
class AtfTexture {
public:
    struct Options {
        bool mipmaps = false;
        /// Pixels per point.
        double scale = 1;
        /// Off decodes on the CPU even where the GPU could take the blocks.
        bool allowCompressed = true;
    };

    /// Throws AtfError for bytes that do not read as such a file, gpu::GpuError for a texture the
    /// context cannot hold. Mipmaps of a compressed upload need a full chain in the file; without
    /// one the texture has none.
    static AtfTexture make(std::shared_ptr<const std::vector<std::uint8_t>> bytes, Options options);
    static AtfTexture make(std::shared_ptr<const std::vector<std::uint8_t>> bytes)
    {
        return make(std::move(bytes), Options{});
    }

    /// The whole stored texture, padding included: atlas regions and glyphs address its pixels.
    const std::shared_ptr<RootTexture>& root() const { return _root; }
    /// The picture without its padding (the root itself when there is none).
    std::shared_ptr<Texture> picture() const;
    double su() const { return _su; }
    double sv() const { return _sv; }
    /// Whether the GPU holds the blocks (true) or decoded pixels.
    bool compressedOnGpu() const { return _compressed; }

    /// Whether the current context takes S3TC blocks; asked once per context.
    static bool gpuHasS3tc();

private:
    std::shared_ptr<RootTexture> _root;
    int _width = 0;
    int _height = 0;
    double _su = 1;
    double _sv = 1;
    bool _compressed = false;
};

} // namespace quor::display
