/*
 * Loads scalable fonts through FreeType and gives their metrics and glyph pictures. load() keeps
 * one Font per path for the life of the program, all on one shared library. Advances and kerning
 * are in font units, independent of size, while render() sets a pixel size first. Calls on one
 * font share its face and glyph slot, so they must not overlap.
 */
#include "engine/overlay/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <map>

namespace quor {

namespace {
constexpr double FixedPointScale = 64.0;
// At 72 dots per inch a point is one pixel, so render() can pass pixel sizes as point sizes.
constexpr FT_UInt Dpi = 72;
/// Beyond this a glyph's bitmap would be larger than any texture the overlay draws.
constexpr double MaxPixelSize = 1024;

FT_Library library()
{
    // Runs once, at the first call. A failed start leaves null for good, and load() reports it
    // each time.
    static FT_Library shared = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return shared;
}

std::map<std::string, std::shared_ptr<Font>>& loaded()
{
    static std::map<std::string, std::shared_ptr<Font>> fonts;
    return fonts;
}
} // namespace

struct Font::Face {
    FT_Face face = nullptr;
    ~Face()
    {
        if (face) {
            FT_Done_Face(face);
        }
    }
};

const std::string& Font::defaultPath()
{
    static const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return path;
}

std::shared_ptr<Font> Font::load(const std::string& path, std::string& error)
{
    auto& fonts = loaded();
    if (auto found = fonts.find(path); found != fonts.end()) {
        return found->second;
    }
    if (!library()) {
        error = "FreeType cannot start";
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    // The order matters: the face can be asked whether it is scalable only once it is open. A
    // refused face is closed by ~Face(), and as failures are not stored, a later call tries again.
    if (FT_New_Face(library(), path.c_str(), 0, &face->face) != 0 || !FT_IS_SCALABLE(face->face)) {
        error = "cannot read the font " + path;
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(std::move(face)));
    fonts.emplace(path, font);
    return font;
}

Font::Font(std::unique_ptr<Face> face) : _face(std::move(face))
{
    const FT_Face ft = _face->face;
    _unitsPerEm = ft->units_per_EM > 0 ? ft->units_per_EM : 1;
    _ascender = ft->ascender;
    // The descender is normally negative, so subtracting it adds the depth below the baseline:
    // 1900 - (-500) = 2400.
    _lineHeight = ft->height > 0 ? ft->height : ft->ascender - ft->descender;
}

Font::~Font() = default;

std::uint32_t Font::glyph(char32_t character) const
{
    return FT_Get_Char_Index(_face->face, character);
}

// The result is in font units: 1024 in a font of 2048 units per em is 8 pixels at size 16. A glyph
// that cannot be loaded gives 0.
double Font::advance(std::uint32_t glyph) const
{
    if (FT_Load_Glyph(_face->face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
        return 0;
    }
    return static_cast<double>(_face->face->glyph->metrics.horiAdvance);
}

double Font::kerning(std::uint32_t left, std::uint32_t right) const
{
    // Index 0 is what glyph() gives for a character the font lacks, so such pairs get no kerning.
    if (!FT_HAS_KERNING(_face->face) || left == 0 || right == 0) {
        return 0;
    }
    FT_Vector delta{};
    FT_Get_Kerning(_face->face, left, right, FT_KERNING_UNSCALED, &delta);
    return static_cast<double>(delta.x);
}

std::optional<GlyphBitmap> Font::render(std::uint32_t glyph, double pixelSize) const
{
    const FT_Face ft = _face->face;
    // FreeType counts sizes in 64ths: 13.5 pixels become 864. A size that rounds to 0 is refused
    // below.
    const auto size = static_cast<FT_F26Dot6>(std::lround(pixelSize * FixedPointScale));
    if (size <= 0 || pixelSize > MaxPixelSize || FT_Set_Char_Size(ft, 0, size, Dpi, Dpi) != 0) {
        return std::nullopt;
    }
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) {
        return std::nullopt;
    }
    const FT_Bitmap& bitmap = ft->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        return std::nullopt;
    }
    GlyphBitmap result;
    result.width = static_cast<int>(bitmap.width);
    result.height = static_cast<int>(bitmap.rows);
    result.left = ft->glyph->bitmap_left;
    result.top = ft->glyph->bitmap_top;
    result.coverage.resize(static_cast<std::size_t>(result.width) * result.height);
    for (int row = 0; row < result.height; ++row) {
        // Source rows can be padded, so they are stepped by pitch and packed in the result: with
        // width 5 and pitch 8, row 2 goes from byte 16 to index 10. The copy is needed because the
        // next glyph loaded reuses the slot.
        const auto* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy(
            source, source + result.width, result.coverage.begin() + static_cast<std::ptrdiff_t>(row) * result.width);
    }
    return result;
}

} // namespace quor
