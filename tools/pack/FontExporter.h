#pragma once

#include "Picture.h"

#include <filesystem>
#include <string>

namespace quor::pack {

/// An exported bitmap font: the glyph picture and the BMFont descriptor that the game reads.
struct ExportedFont {
    Picture glyphs;
    std::string descriptor;
};

/// Renders a face at one pixel size through the engine's font maker, with every glyph of Latin-1.
class FontExporter {
public:
    /// Throws PackError naming the face when it cannot be rendered. Safe to call from several
    /// threads: the font maker's library is shared, so calls take turns.
    static ExportedFont exportFont(const std::filesystem::path& face, int pixelSize, const std::string& pageFile);
};

} // namespace quor::pack
