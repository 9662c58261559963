/*
 * Wraps a FreeType face and renders single glyphs, with optional outline and shadow, into RGBA
 * cells. A glyph's shape is turned into coverage, once for the fill and once more for a widened
 * border when asked, and a cell is sized to hold every layer. The layers are then blended from
 * back to front: shadow, border, fill. Positions stay in FreeType's system, with y pointing up
 * from the baseline, until composite() turns them into cell rows. FreeType handles are owned by
 * small wrappers, so early returns and exceptions release them.
 */
#include "engine/text/FreeTypeFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>

namespace quor {

namespace {

// FreeType gives these metrics in 64ths of a pixel; shifting by 6 keeps the whole pixels, so 1187
// becomes 18.
constexpr int SubpixelShift = 6;
constexpr FT_Fixed StrokeUnitsPerPixel = 64;
constexpr float ChannelMax = 255;

/// The one FreeType library of the process, made on first use.
FT_Library library()
{
    struct Library {
        FT_Library handle = nullptr;
        Library()
        {
            if (FT_Init_FreeType(&handle) != 0) {
                handle = nullptr;
            }
        }
        ~Library()
        {
            if (handle != nullptr) {
                FT_Done_FreeType(handle);
            }
        }
    };
    static Library instance;
    // The static is built once, so a failed start is not tried again and each later call throws
    // too.
    if (instance.handle == nullptr) {
        throw FontMakerError("FreeType could not start");
    }
    return instance.handle;
}

/// A coverage bitmap placed relative to the pen: left and top as FreeType gives them.
struct Coverage {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

struct GlyphDeleter {
    void operator()(FT_Glyph glyph) const { FT_Done_Glyph(glyph); }
};
using GlyphPtr = std::unique_ptr<std::remove_pointer_t<FT_Glyph>, GlyphDeleter>;

// Takes the glyph over and returns its coverage, or nothing when the conversion fails or the
// result is not 8-bit grey.
std::optional<Coverage> rasterize(GlyphPtr glyph)
{
    // The conversion destroys the glyph it is given and puts a new one in its place, so the owner
    // must let go first. On failure the old glyph is still there and is freed by hand.
    auto raw = glyph.release();
    if (FT_Glyph_To_Bitmap(&raw, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(raw);
        return std::nullopt;
    }
    GlyphPtr owned(raw);
    const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(raw);
    const auto& bitmap = bitmapGlyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        return std::nullopt;
    }
    Coverage coverage;
    coverage.left = bitmapGlyph->left;
    coverage.top = bitmapGlyph->top;
    coverage.width = static_cast<int>(bitmap.width);
    coverage.height = static_cast<int>(bitmap.rows);
    coverage.alpha.resize(static_cast<std::size_t>(coverage.width) * static_cast<std::size_t>(coverage.height));
    for (int row = 0; row < coverage.height; ++row) {
        // Rows in FreeType's buffer lie pitch bytes apart, which can be more than the width; the
        // copy is packed without gaps.
        const auto* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy_n(source, coverage.width, coverage.alpha.begin() + row * coverage.width);
    }
    return coverage;
}

struct Colour {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

// Takes 0xRRGGBB: 0xFF8000 gives red 1, green about 0.5 and blue 0. The result is not
// premultiplied; composite() does that.
Colour colourOf(std::uint32_t rgb, float alpha)
{
    constexpr float Channel = 255.0f;
    return {static_cast<float>((rgb >> 16) & 0xFF) / Channel, static_cast<float>((rgb >> 8) & 0xFF) / Channel,
        static_cast<float>(rgb & 0xFF) / Channel, alpha};
}

/// Lays coverage over the cell in one colour, premultiplied, with the usual "over" blend.
void composite(RenderedGlyph& cell, const Coverage& coverage, int dx, int dy, const Colour& colour)
{
    for (int row = 0; row < coverage.height; ++row) {
        // Turns the upward axis into rows counted down. With a cell top of 10, a coverage top of 8
        // and dy -2, the first row lands on cell row 4.
        const int y = cell.top - (coverage.top + dy) + row;
        for (int column = 0; column < coverage.width; ++column) {
            const int x = coverage.left + dx - cell.left + column;
            if (x < 0 || y < 0 || x >= cell.width || y >= cell.height) {
                continue;
            }
            const float a
                = colour.a * coverage.alpha[static_cast<std::size_t>(row * coverage.width + column)] / ChannelMax;
            auto* pixel = &cell.rgba[static_cast<std::size_t>((y * cell.width + x) * 4)];
            const float keep = 1 - a;
            const float source[] = {colour.r * a, colour.g * a, colour.b * a, a};
            for (int channel = 0; channel < 4; ++channel) {
                // The source is already multiplied by its alpha, so only the pixel below is
                // weakened. Half-covered white over opaque black gives about 128 in each colour,
                // while alpha stays 255.
                const float value = source[channel] * ChannelMax + pixel[channel] * keep;
                pixel[channel] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
            }
        }
    }
}

// Widens the bounds to take in a moved layer. As y points up, top grows with max and bottom with
// min. The same dx and dy must go to composite(), or the layer is cut off at the cell's edge.
void include(int& left, int& top, int& right, int& bottom, const Coverage& coverage, int dx, int dy)
{
    left = std::min(left, coverage.left + dx);
    right = std::max(right, coverage.left + dx + coverage.width);
    top = std::max(top, coverage.top + dy);
    bottom = std::min(bottom, coverage.top + dy - coverage.height);
}

} // namespace

// Closes the face when destroyed, also when the constructor throws after opening it.
struct FreeTypeFace::Handle {
    FT_Face face = nullptr;
    ~Handle()
    {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
    }
};

FreeTypeFace::FreeTypeFace(std::vector<std::uint8_t> bytes, int pixelSize)
    : _bytes(std::move(bytes)), _handle(std::make_unique<Handle>())
{
    if (_bytes.empty()) {
        throw FontMakerError("font face is empty");
    }
    // FreeType keeps reading from this memory while the face is open. The bytes are declared
    // before the handle and so are destroyed after it.
    if (FT_New_Memory_Face(library(), _bytes.data(), static_cast<FT_Long>(_bytes.size()), 0, &_handle->face) != 0) {
        _handle->face = nullptr;
        throw FontMakerError("font face could not be read");
    }
    if (FT_Set_Pixel_Sizes(_handle->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        throw FontMakerError("font face has no size " + std::to_string(pixelSize));
    }
}

// Defined here because the header only declares Handle, and destroying the pointer needs the full
// type.
FreeTypeFace::~FreeTypeFace() = default;

std::string FreeTypeFace::familyName() const
{
    return _handle->face->family_name == nullptr ? std::string() : std::string(_handle->face->family_name);
}

float FreeTypeFace::lineHeight() const
{
    return static_cast<float>(_handle->face->size->metrics.height >> SubpixelShift);
}

float FreeTypeFace::ascender() const
{
    return static_cast<float>(_handle->face->size->metrics.ascender >> SubpixelShift);
}

// Loads into the face's single glyph slot, so calls on the same face must not overlap even though
// the method is const.
std::optional<RenderedGlyph> FreeTypeFace::render(char32_t codePoint, const FontMakerOptions& options) const
{
    auto* face = _handle->face;
    const auto index = FT_Get_Char_Index(face, codePoint);
    // Index 0 is the face's missing-glyph shape; it counts as lacking the character and is not
    // drawn.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) {
        return std::nullopt;
    }
    RenderedGlyph out;
    out.id = codePoint;
    // The advance is the plain glyph's: outline and shadow enlarge the cell but do not push
    // letters apart.
    out.advance = static_cast<float>(face->glyph->advance.x >> SubpixelShift);
    FT_Glyph raw = nullptr;
    if (FT_Get_Glyph(face->glyph, &raw) != 0) {
        return std::nullopt;
    }
    GlyphPtr fillGlyph(raw);
    std::optional<Coverage> border;
    // Only vector outlines can be stroked; a glyph stored as a bitmap goes on without a border.
    if (options.outline > 0 && fillGlyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Glyph copy = nullptr;
        FT_Stroker stroker = nullptr;
        if (FT_Glyph_Copy(fillGlyph.get(), &copy) == 0 && FT_Stroker_New(library(), &stroker) == 0) {
            // The radius is in 64ths of a pixel as well, so an outline of 2 is passed as 128.
            FT_Stroker_Set(
                stroker, options.outline * StrokeUnitsPerPixel, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            // Asks for the outer border, a widened form of the glyph, and replaces the copy with
            // it. The original stays intact for the fill.
            FT_Glyph_StrokeBorder(&copy, stroker, 0, 1);
            FT_Stroker_Done(stroker);
            border = rasterize(GlyphPtr(copy));
        } else if (copy != nullptr) {
            FT_Done_Glyph(copy);
        }
    }
    const auto fill = rasterize(std::move(fillGlyph));
    if (!fill) {
        return std::nullopt;
    }
    // The shadow is cast by the border when there is one, so it matches the outlined shape.
    const auto& body = border ? *border : *fill;
    const bool shadowed = options.shadowX != 0 || options.shadowY != 0;
    // The bounds start from the fill and grow by each layer. A fill with left 1, top 9 and size 6
    // by 9 spans 1 to 7 and 9 to 0; a shadow of 2, 2 extends that to 9 and -2, a cell of 8 by 11.
    int left = fill->left;
    int top = fill->top;
    int right = fill->left + fill->width;
    int bottom = fill->top - fill->height;
    include(left, top, right, bottom, body, 0, 0);
    if (shadowed) {
        // The shadow moves down the screen for a positive y, against FreeType's upward axis.
        include(left, top, right, bottom, body, options.shadowX, -options.shadowY);
    }
    out.left = left;
    out.top = top;
    out.width = std::max(0, right - left);
    out.height = std::max(0, top - bottom);
    out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
    if (shadowed) {
        composite(out, body, options.shadowX, -options.shadowY, colourOf(options.shadowColor, options.shadowAlpha));
    }
    if (border) {
        composite(out, *border, 0, 0, colourOf(options.outlineColor, 1));
    }
    // The fill goes last, on top, and is white so that the colour set on the quads can tint it.
    composite(out, *fill, 0, 0, Colour{});
    return out;
}

} // namespace quor
