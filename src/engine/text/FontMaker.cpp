/*
 * Renders a chosen set of characters from a font face into one atlas picture and builds the
 * matching glyph table. The choice becomes a list of code points, a FreeTypeFace renders each into
 * its own cell, the cells are packed, and their pixels and positions are copied to the picture and
 * the table. Results for face files can be kept in a process-wide map, keyed by path and options.
 * A made font has no texture until upload() gives it one, and that font object is shared by
 * everyone holding the same result.
 */
#include "engine/text/FontMaker.h"

#include "engine/display/RootTexture.h"

#include "engine/text/FreeTypeFace.h"
#include "engine/text/Utf8.h"

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <fstream>
#include <map>
#include <set>

namespace quor {

namespace {

constexpr char32_t FirstPrintable = 0x20;
constexpr char32_t LastPrintable = 0x7E;
constexpr char32_t FirstLatin1 = 0xA0;
constexpr char32_t LastLatin1 = 0xFF;
constexpr std::string_view Numerals = ",.-_!?1234567890:/'[]";
constexpr std::size_t MaxGlyphs = 4096;
constexpr std::uintmax_t MaxFaceBytes = 64 * 1024 * 1024;
constexpr int SmallestAtlasSide = 32;
/// Keeps neighbouring glyphs from bleeding into each other under filtering.
constexpr int GlyphPadding = 1;

std::vector<std::uint8_t> readFile(const std::filesystem::path& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // The size is checked before memory is reserved for it, which bounds the allocation below.
    if (error || size > MaxFaceBytes) {
        throw FontMakerError("font face file cannot be read: " + path.string());
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that did not open and one that came up short both end here. An empty file passes and
    // is refused later by FreeTypeFace.
    if (!in) {
        throw FontMakerError("font face file cannot be read: " + path.string());
    }
    return bytes;
}

/// Finds the smallest power-of-two atlas, wider before taller, that holds every cell.
std::pair<int, int> pack(std::vector<stbrp_rect>& rects)
{
    for (int height = SmallestAtlasSide; height <= FontMaker::MaxAtlasSide; height *= 2) {
        for (int width = height; width <= height * 2 && width <= FontMaker::MaxAtlasSide; width *= 2) {
            // The packer works in the memory of these nodes, so they must outlive the packing
            // call. One node per pixel of width lets it place cells at any column.
            std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
            stbrp_context context;
            stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
            for (auto& rect : rects) {
                rect.was_packed = 0;
            }
            // The packer returns 1 only when every cell found a place. Positions left by a failed
            // try are overwritten by the next, larger one: 32x32, 32x64 by width, then 64x64 and
            // so on.
            if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1) {
                return {width, height};
            }
        }
    }
    throw FontMakerError("glyphs do not fit a texture of " + std::to_string(FontMaker::MaxAtlasSide) + " pixels");
}

// Copies a cell row by row, without blending. The caller must pass a position where the whole cell
// fits, as pack() ensures.
void blit(FontBitmap& atlas, const RenderedGlyph& glyph, int x, int y)
{
    const auto rowBytes = static_cast<std::size_t>(glyph.width) * 4;
    for (int row = 0; row < glyph.height; ++row) {
        const auto source = glyph.rgba.begin() + static_cast<std::ptrdiff_t>(row * glyph.width * 4);
        // Four bytes per pixel: in an atlas 64 wide, row 1 of a cell at x 10, y 2 starts at byte
        // (3 * 64 + 10) * 4 = 808.
        const auto target = static_cast<std::size_t>(((y + row) * atlas.width + x) * 4);
        std::copy_n(source, rowBytes, atlas.rgba.begin() + static_cast<std::ptrdiff_t>(target));
    }
}

// Every option that changes the picture must be part of this key, or two different fonts would
// share one entry. The defaults for "a.ttf" give "a.ttf|16|d--|0,0|0,0,0,0.500000|". The free text
// comes last, so separators inside it cannot shift the other fields.
std::string cacheKey(const std::filesystem::path& face, const FontMakerOptions& options)
{
    const auto& glyphs = options.glyphs;
    return face.string() + '|' + std::to_string(options.pixelSize) + '|' + (glyphs.defaultSet ? 'd' : '-')
        + (glyphs.numerals ? 'n' : '-') + (glyphs.latin1 ? 'l' : '-') + '|' + std::to_string(options.outline) + ','
        + std::to_string(options.outlineColor) + '|' + std::to_string(options.shadowX) + ','
        + std::to_string(options.shadowY) + ',' + std::to_string(options.shadowColor) + ','
        + std::to_string(options.shadowAlpha) + '|' + glyphs.extra;
}

std::map<std::string, std::shared_ptr<const MadeFont>>& cache()
{
    static std::map<std::string, std::shared_ptr<const MadeFont>> fonts;
    return fonts;
}

} // namespace

// The set drops repeats while the string keeps the order of first appearance. The default set
// gives 95 code points, numerals alone 22 with the space, and latin1 191, whether or not the other
// flags are set.
std::u32string FontMaker::glyphText(const GlyphChoice& choice)
{
    std::u32string text;
    std::set<char32_t> seen;
    const auto add = [&](char32_t codePoint) {
        if (seen.insert(codePoint).second) {
            text.push_back(codePoint);
        }
    };
    // The space comes first for every choice, so the list is not empty even with all flags off.
    add(U' ');
    if (choice.defaultSet) {
        for (auto c = FirstPrintable; c <= LastPrintable; ++c) {
            add(c);
        }
    }
    if (choice.numerals) {
        for (const auto c : Numerals) {
            add(static_cast<char32_t>(c));
        }
    }
    if (choice.latin1) {
        for (auto c = FirstPrintable; c <= LastPrintable; ++c) {
            add(c);
        }
        for (auto c = FirstLatin1; c <= LastLatin1; ++c) {
            add(c);
        }
    }
    for (const auto c : utf8::decodeAll(choice.extra)) {
        // Control characters below the space and the decoder's replacement character are dropped.
        if (c >= FirstPrintable && c != utf8::Replacement) {
            add(c);
        }
    }
    return text;
}

MadeFont FontMaker::make(const std::vector<std::uint8_t>& face, const FontMakerOptions& options)
{
    if (options.pixelSize < 1 || options.pixelSize > MaxPixelSize) {
        throw FontMakerError("font size out of range: " + std::to_string(options.pixelSize));
    }
    // Tying outline and shadow to the glyph size bounds how far a cell can grow beyond its glyph.
    if (options.outline < 0 || options.outline > options.pixelSize || std::abs(options.shadowX) > options.pixelSize
        || std::abs(options.shadowY) > options.pixelSize) {
        throw FontMakerError("outline or shadow out of range");
    }
    const auto text = glyphText(options.glyphs);
    if (text.size() > MaxGlyphs) {
        throw FontMakerError("too many glyphs: " + std::to_string(text.size()));
    }
    const FreeTypeFace typeface(face, options.pixelSize);
    std::vector<RenderedGlyph> rendered;
    for (const auto codePoint : text) {
        // Code points the face cannot render are skipped, so positions in this list differ from
        // those in the text.
        if (auto glyph = typeface.render(codePoint, options)) {
            rendered.push_back(std::move(*glyph));
        }
    }
    std::vector<stbrp_rect> rects(rendered.size());
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        // The id ties a rectangle back to its rendered glyph, whatever order the packer leaves
        // them in.
        rects[i].id = static_cast<int>(i);
        // The padding is added to the right and bottom of the cell only; the table below records
        // the size without it.
        rects[i].w = rendered[i].width + GlyphPadding;
        rects[i].h = rendered[i].height + GlyphPadding;
    }
    const auto [width, height] = pack(rects);

    MadeFont made;
    made.bitmap.width = width;
    made.bitmap.height = height;
    // Zero bytes are fully transparent, which leaves the padding between cells clear.
    made.bitmap.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    auto font = std::make_shared<BitmapFont>();
    font->setName(typeface.familyName());
    font->setSize(static_cast<float>(options.pixelSize));
    font->setLineHeight(typeface.lineHeight());
    font->setBaseline(typeface.ascender());
    for (const auto& rect : rects) {
        const auto& glyph = rendered[static_cast<std::size_t>(rect.id)];
        blit(made.bitmap, glyph, rect.x, rect.y);
        Glyph entry;
        entry.id = glyph.id;
        entry.x = rect.x;
        entry.y = rect.y;
        entry.width = glyph.width;
        entry.height = glyph.height;
        entry.xOffset = static_cast<float>(glyph.left);
        // FreeType measures top upwards from the baseline, the table measures down from the top of
        // the line. With an ascender of 12 and a top of 9 the glyph starts 3 pixels down; an
        // outline of 1 raises top to 10 and the offset becomes 2.
        entry.yOffset = typeface.ascender() - static_cast<float>(glyph.top);
        entry.xAdvance = glyph.advance;
        font->addGlyph(entry);
    }
    // A face without a usable space gets an empty one a quarter of the size wide, 4 pixels at size
    // 16, so words still stand apart.
    if (!font->has(U' ')) {
        Glyph space;
        space.id = U' ';
        space.xAdvance = static_cast<float>(options.pixelSize) / 4;
        font->addGlyph(space);
    }
    made.font = std::move(font);
    return made;
}

MadeFont FontMaker::make(const std::filesystem::path& face, const FontMakerOptions& options)
{
    return make(readFile(face), options);
}

// A failure throws before anything is stored, so the next call tries again. The key holds the
// path, not the contents: a file changed on disk is not read again until clearCache().
std::shared_ptr<const MadeFont> FontMaker::cached(const std::filesystem::path& face, const FontMakerOptions& options)
{
    const auto key = cacheKey(face, options);
    auto& fonts = cache();
    if (const auto found = fonts.find(key); found != fonts.end()) {
        return found->second;
    }
    auto made = std::make_shared<const MadeFont>(make(face, options));
    fonts.emplace(key, made);
    return made;
}

std::shared_ptr<BitmapFont> FontMaker::upload(const MadeFont& made)
{
    // The texture doubles as the mark that the upload was done, so repeated calls return the same
    // font untouched.
    if (!made.font || made.font->texture()) {
        return made.font;
    }
    // The pixels are copied because the made font is const and may still sit in the cache.
    auto bitmap = std::make_shared<display::Bitmap>(made.bitmap.width, made.bitmap.height);
    std::copy(made.bitmap.rgba.begin(), made.bitmap.rgba.end(), bitmap->data());
    display::RootTexture::Options options;
    options.flags = display::TextureFlag::UploadLater | display::TextureFlag::Reupload;
    made.font->setTexture(display::RootTexture::fromBitmap(std::move(bitmap), options));
    return made.font;
}

std::size_t FontMaker::cacheSize()
{
    return cache().size();
}

// Drops only the cache's own references. Fonts held elsewhere live on, but the next cached() call
// makes a separate font.
void FontMaker::clearCache()
{
    cache().clear();
}

} // namespace quor
