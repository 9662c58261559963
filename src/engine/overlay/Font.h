#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor {

/// A glyph drawn at one pixel size: coverage bytes, rows from the top, placed relative to the pen
/// on the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

/// A TrueType face read with FreeType. Metrics come in font units, unhinted, so that a layout made
/// in points scales to any pixel size. Faces are shared by path and live until the process ends.
class Font {
public:
    /// The face of a font file, or the reason it cannot be read.
    static std::shared_ptr<Font> load(const std::string& path, std::string& error);
    /// The face used until the game's own fonts arrive.
    static const std::string& defaultPath();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    double unitsPerEm() const { return _unitsPerEm; }
    double ascender() const { return _ascender; }
    double lineHeight() const { return _lineHeight; }
    std::uint32_t glyph(char32_t character) const;
    double advance(std::uint32_t glyph) const;
    double kerning(std::uint32_t left, std::uint32_t right) const;
    /// The glyph at a size in pixels; nothing when FreeType cannot draw it.
    std::optional<GlyphBitmap> render(std::uint32_t glyph, double pixelSize) const;

private:
    struct Face;
    explicit Font(std::unique_ptr<Face> face);

    std::unique_ptr<Face> _face;
    double _unitsPerEm = 1;
    double _ascender = 0;
    double _lineHeight = 0;
};

} // namespace quor
