/*
 * Draws the sheet by composing an SVG and rendering it. make() reads the regions from the XML,
 * cuts each out of the texture with crop(), and places it in a grid cell as a PNG embedded through
 * base64(), so the SVG needs no outside files. One region that lies outside the texture stops the
 * whole sheet with an exception.
 */
#include "ContactSheet.h"

#include "SvgRenderer.h"
#include "XmlText.h"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <algorithm>
#include <stdexcept>

namespace quor::pack {

namespace {

constexpr int MinColumns = 6;
// A frame of 150 in a cell of 170 leaves 10 on each side. The caption height is added below the
// cell, so rows are 200 apart and columns 170.
constexpr int Cell = 170;
constexpr int Frame = 150;
constexpr int CaptionHeight = 30;
constexpr int Check = 8;

// Turns each three bytes into four characters and pads the last group: "Man" gives "TWFu", "Ma"
// gives "TWE=" and "M" gives "TQ==".
std::string base64(const std::string& bytes)
{
    static constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round to a huge number for inputs
    // shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // Where char is signed, a byte of 0x80 or more would turn negative and spill ones into the
        // higher bits, hence the casts to unsigned char.
        const auto n = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8)
            | static_cast<unsigned char>(bytes[i + 2]);
        for (const int shift : {18, 12, 6, 0}) {
            out += Alphabet[(n >> shift) & 0x3F];
        }
    }
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const auto n
            = (static_cast<unsigned char>(bytes[i]) << 16) | (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0);
        out += Alphabet[(n >> 18) & 0x3F];
        out += Alphabet[(n >> 12) & 0x3F];
        out += two ? Alphabet[(n >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

Picture crop(const Picture& texture, int x, int y, int width, int height)
{
    // The row copy below does no checking of its own, so this test is what keeps it inside the
    // texture. It also guarantees sides of at least 1, which make() relies on when it divides by
    // them.
    if (x < 0 || y < 0 || width < 1 || height < 1 || x + width > texture.width || y + height > texture.height) {
        throw std::runtime_error(fmt::format("region {},{} {}x{} lies outside the texture", x, y, width, height));
    }
    Picture out(width, height);
    for (int row = 0; row < height; ++row) {
        std::copy_n(texture.pixel(x, y + row), static_cast<std::size_t>(width) * 4, out.pixel(0, row));
    }
    return out;
}

} // namespace

Picture ContactSheet::make(const std::string& regionXml, const std::string& texturePng)
{
    pugi::xml_document document;
    if (!document.load_string(regionXml.c_str())) {
        throw std::runtime_error("the region data is not XML");
    }
    const auto texture = Picture::fromPng(texturePng);
    const auto regions = document.child("TextureAtlas").children("SubTexture");
    const auto count = static_cast<int>(std::distance(regions.begin(), regions.end()));
    // A large atlas gets more columns rather than a sheet taller than a picture may be.
    const int rowsThatFit = Picture::MaxSide / (Cell + CaptionHeight);
    // Both divisions round up. If 20 rows fit, 121 regions need 7 columns and then fill 18 rows.
    const int columns = std::max(MinColumns, (count + rowsThatFit - 1) / rowsThatFit);
    // An atlas without regions still gets one row, so the sheet never has zero height.
    const int rows = std::max(1, (count + columns - 1) / columns);
    std::string cells;
    int index = 0;
    for (const auto& region : regions) {
        const int width = region.attribute("width").as_int();
        const int height = region.attribute("height").as_int();
        const auto picture
            = crop(texture, region.attribute("x").as_int(), region.attribute("y").as_int(), width, height);
        // Large pictures shrink to the frame and small ones keep their size. A 300x100 region gets
        // a factor of 0.5 and is drawn as 150x50, 50 below the top of its frame.
        const double fit = std::min(1.0, static_cast<double>(Frame) / std::max(width, height));
        // Cells fill row by row. With 6 columns, index 7 is column 1 of row 1, so its frame starts
        // at left 180 and top 210.
        const int left = (index % columns) * Cell + (Cell - Frame) / 2;
        const int top = (index / columns) * (Cell + CaptionHeight) + (Cell - Frame) / 2;
        // SVG paints in document order, so the checkerboard has to come before the picture that
        // lies on it.
        cells += fmt::format(
            "<rect x='{}' y='{}' width='{}' height='{}' fill='url(#check)' stroke='#888'/>", left, top, Frame, Frame);
        cells += fmt::format("<image x='{}' y='{}' width='{}' height='{}' href='data:image/png;base64,{}'/>",
            left + (Frame - width * fit) / 2, top + (Frame - height * fit) / 2, width * fit, height * fit,
            base64(picture.toPng()));
        cells += fmt::format("<text x='{}' y='{}' font-family='sans-serif' font-size='10' text-anchor='middle' "
                             "fill='#222'>{} {}x{}</text>",
            left + Frame / 2, top + Frame + 16, xmlEscaped(region.attribute("name").as_string()), width, height);
        ++index;
    }
    // The pattern tile is two checks wide and high: a light square with dark checks at its top
    // left and bottom right, which repeats as a checkerboard.
    const auto svg
        = fmt::format("<svg xmlns='http://www.w3.org/2000/svg' width='{}' height='{}'><defs><pattern "
                      "id='check' width='{}' height='{}' patternUnits='userSpaceOnUse'><rect width='{}' "
                      "height='{}' fill='#8c8c8c'/><rect width='{}' height='{}' fill='#6e6e6e'/><rect x='{}' "
                      "y='{}' width='{}' height='{}' fill='#6e6e6e'/></pattern></defs><rect width='100%' "
                      "height='100%' fill='#f4f4f4'/>{}</svg>",
            columns * Cell, rows * (Cell + CaptionHeight), 2 * Check, 2 * Check, 2 * Check, 2 * Check, Check, Check,
            Check, Check, Check, Check, cells);
    return SvgRenderer::render(svg, 1.0, "contact sheet");
}

} // namespace quor::pack
