/*
 * Renders a face through FontMaker and turns the result into a glyph picture and an XML
 * descriptor. Only the rendering runs under the process-wide lock; the descriptor is built
 * afterwards from the caller's own result, so parallel calls wait for each other no longer than
 * needed. A FontMakerError leaves here as a PackError naming the face.
 */
#include "FontExporter.h"

#include "PackError.h"

#include "engine/text/FontMaker.h"

#include "XmlText.h"

#include <fmt/core.h>

#include <algorithm>
#include <mutex>

namespace quor::pack {

namespace {

std::mutex makerTurn;

std::string descriptorOf(const BitmapFont& font, const FontBitmap& bitmap, const std::string& pageFile)
{
    std::vector<const Glyph*> glyphs;
    for (const auto& [id, glyph] : font.glyphs()) {
        glyphs.push_back(&glyph);
    }
    // Sorting by id keeps the text independent of the order in which the font's container yields
    // its glyphs.
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const Glyph* a, const Glyph* b) { return a->id < b->id; });
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<font>\n";
    xml += fmt::format("  <info face=\"{}\" size=\"{}\"/>\n", xmlEscaped(font.name()), font.size());
    xml += fmt::format("  <common lineHeight=\"{}\" base=\"{}\" scaleW=\"{}\" scaleH=\"{}\" pages=\"1\"/>\n",
        font.lineHeight(), font.baseline(), bitmap.width, bitmap.height);
    xml += fmt::format("  <pages><page id=\"0\" file=\"{}\"/></pages>\n", xmlEscaped(pageFile));
    xml += fmt::format("  <chars count=\"{}\">\n", glyphs.size());
    for (const auto* glyph : glyphs) {
        // The cast makes fmt write the id as a decimal number, such as 65 for "A", whatever
        // character type the glyph stores.
        xml += fmt::format("    <char id=\"{}\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" xoffset=\"{}\" "
                           "yoffset=\"{}\" xadvance=\"{}\" page=\"{}\"/>\n",
            static_cast<std::uint32_t>(glyph->id), glyph->x, glyph->y, glyph->width, glyph->height, glyph->xOffset,
            glyph->yOffset, glyph->xAdvance, glyph->page);
    }
    xml += "  </chars>\n</font>\n";
    return xml;
}

} // namespace

ExportedFont FontExporter::exportFont(const std::filesystem::path& face, int pixelSize, const std::string& pageFile)
{
    FontMakerOptions options;
    options.pixelSize = pixelSize;
    options.glyphs.defaultSet = true;
    options.glyphs.latin1 = true;
    MadeFont made;
    try {
        const std::lock_guard turn(makerTurn);
        made = FontMaker::make(face, options);
    } catch (const FontMakerError& error) {
        throw PackError(face, error.what());
    }
    ExportedFont exported;
    exported.glyphs = Picture(made.bitmap.width, made.bitmap.height);
    // Only the pixels are moved out. The bitmap's width and height stay valid, and descriptorOf
    // still reads them on the next step.
    exported.glyphs.rgba = std::move(made.bitmap.rgba);
    exported.descriptor = descriptorOf(*made.font, made.bitmap, pageFile);
    return exported;
}

} // namespace quor::pack
