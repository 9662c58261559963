#pragma once

#include "engine/text/BitmapFont.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace quor {

class FontMakerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Which glyphs a run-time font holds. The sets add up: a font asked with both flags has both.
struct GlyphChoice {
    /// The printable ASCII characters.
    bool defaultSet = true;
    /// Digits and the marks that go with numbers: ",.-_!?1234567890:/'[]".
    bool numerals = false;
    /// Latin-1's letters and signs, for players' names.
    bool latin1 = false;
    /// Any further characters, as UTF-8.
    std::string extra;

    bool operator==(const GlyphChoice&) const = default;
};

struct FontMakerOptions {
    /// The glyph size in pixels, 1 to MaxPixelSize.
    int pixelSize = 16;
    GlyphChoice glyphs;
    /// A border of this many pixels around every glyph, 0 for none.
    int outline = 0;
    std::uint32_t outlineColor = 0x000000;
    /// A copy of the glyph under it, moved by this many pixels, 0 and 0 for none.
    int shadowX = 0;
    int shadowY = 0;
    std::uint32_t shadowColor = 0x000000;
    float shadowAlpha = 0.5f;

    bool operator==(const FontMakerOptions&) const = default;
};

/// An RGBA picture with premultiplied alpha, rows from the top.
struct FontBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// A font rendered at run time: its glyph table (with no texture yet) and the atlas picture of its glyphs.
struct MadeFont {
    std::shared_ptr<BitmapFont> font;
    FontBitmap bitmap;
};

/// Renders the glyphs of a TrueType or OpenType face at a size into one power-of-two atlas, for when no
/// exported bitmap font exists. Glyphs the face lacks are left out; a space glyph is always there.
/// Rendering is slow: cached() makes each face, size and glyph choice once per process.
class FontMaker {
public:
    static constexpr int MaxPixelSize = 256;
    static constexpr int MaxAtlasSide = 4096;

    /// Throws FontMakerError for a face that cannot be read, a bad size, or glyphs that do not fit.
    static MadeFont make(const std::vector<std::uint8_t>& face, const FontMakerOptions& options);
    static MadeFont make(const std::filesystem::path& face, const FontMakerOptions& options);
    /// make() of a face file, kept for the process under everything that shapes the result.
    static std::shared_ptr<const MadeFont> cached(const std::filesystem::path& face, const FontMakerOptions& options);
    static std::size_t cacheSize();
    /// Gives the made font its texture, once: the atlas goes to the GPU when first drawn and again
    /// after a loss of the context. Returns the font, ready to draw.
    static std::shared_ptr<BitmapFont> upload(const MadeFont& made);
    static void clearCache();

    /// The code points a choice stands for, in order, each once.
    static std::u32string glyphText(const GlyphChoice& choice);
};

} // namespace quor
