#pragma once

#include "Picture.h"

#include <string>
#include <vector>

namespace quor::pack {

struct AtlasEntry {
    std::string name;
    Picture picture;
};

struct PackedRegion {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// One atlas texture and where each picture lies in it.
struct PackedAtlas {
    Picture texture;
    std::vector<PackedRegion> regions;

    /// The region data the display room's texture atlas reads.
    std::string regionXml(const std::string& imagePath) const;
    /// The texture as PNG. Its transparent pixels take the colour of the nearest picture edge, so
    /// that filtering at an edge never pulls in black, whether the reader premultiplies or not.
    std::string texturePng() const;
};

/// Packs pictures into the smallest power-of-two texture that holds them, with a clear gutter
/// around each. Pictures are placed in name order, so the same pictures give the same texture.
class AtlasPacker {
public:
    static constexpr int Gutter = 2;
    static constexpr int MaxSide = 4096;

    /// Throws std::runtime_error when the pictures do not fit in MaxSide by MaxSide.
    static PackedAtlas pack(std::vector<AtlasEntry> entries);
};

} // namespace quor::pack
