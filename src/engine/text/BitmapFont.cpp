/*
 * Loads bitmap font data from an XML descriptor, a dynamic value or AMF3 bytes, and writes it back
 * as a value or AMF3. The readers fill a new font through addGlyph and addKerning, which check
 * each entry before storing it, so a bad entry throws BitmapFontError and no half-filled font is
 * returned. AMF3 is a thin layer over the value form, whose member names fromValue and toValue
 * must share. Glyphs are then looked up by code point, kerning by ordered pair and textures by
 * page.
 */
#include "engine/text/BitmapFont.h"

#include "engine/serial/Amf3.h"
#include "engine/text/Utf8.h"

#include <pugixml.hpp>

#include <cmath>

namespace quor {

namespace {

// Bounds both the page a glyph may name and the page setTexture accepts, so any page that passes
// the glyph check can be given a texture.
constexpr int MaxPages = 16;
constexpr int MaxGlyphSide = 8192;
constexpr float MaxMetric = 100000;

// Stricter than the name says: a finite number beyond MaxMetric in either direction is refused
// too.
bool finite(float value)
{
    return std::isfinite(value) && std::abs(value) <= MaxMetric;
}

void check(const Glyph& glyph)
{
    if (glyph.id > utf8::MaxCodePoint) {
        throw BitmapFontError("glyph id out of range: " + std::to_string(glyph.id));
    }
    // Zero width or height is allowed, so a glyph may have an advance and nothing to draw. The
    // region is not compared with any texture here.
    const bool sideOk = glyph.width >= 0 && glyph.height >= 0 && glyph.width <= MaxGlyphSide
        && glyph.height <= MaxGlyphSide && glyph.x >= 0 && glyph.y >= 0;
    if (!sideOk) {
        throw BitmapFontError("bad glyph region for id " + std::to_string(glyph.id));
    }
    if (glyph.page < 0 || glyph.page >= MaxPages) {
        throw BitmapFontError("bad glyph page for id " + std::to_string(glyph.id));
    }
    if (!finite(glyph.xOffset) || !finite(glyph.yOffset) || !finite(glyph.xAdvance)) {
        throw BitmapFontError("bad glyph metrics for id " + std::to_string(glyph.id));
    }
}

float number(const serial::Value& object, const char* key)
{
    const auto value = object.get(key);
    // Has to come before the conversion: a missing member is undefined, which converts to
    // not-a-number and would throw instead of reading as 0.
    if (value.isNullish()) {
        return 0;
    }
    const auto result = value.toNumber();
    if (!std::isfinite(result)) {
        throw BitmapFontError(std::string("member is not a number: ") + key);
    }
    return static_cast<float>(result);
}

int integer(const serial::Value& object, const char* key)
{
    // The cast cuts toward zero, so 3.7 reads as 3.
    return static_cast<int>(number(object, key));
}

char32_t codePoint(double value)
{
    // Written as a negated range so that not-a-number, for which both comparisons are false, is
    // refused as well. A fraction is cut off afterwards: 65.9 gives 65.
    if (!(value >= 0 && value <= utf8::MaxCodePoint)) {
        throw BitmapFontError("glyph id out of range");
    }
    return static_cast<char32_t>(value);
}

void checkFontMetrics(const BitmapFont& font)
{
    if (!finite(font.size()) || !finite(font.lineHeight()) || !finite(font.baseline())) {
        throw BitmapFontError("bad font metrics");
    }
}

} // namespace

std::shared_ptr<BitmapFont> BitmapFont::fromXml(std::string_view xml)
{
    pugi::xml_document document;
    const auto parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        throw BitmapFontError(std::string("font XML: ") + parsed.description());
    }
    const auto root = document.child("font");
    if (!root) {
        throw BitmapFontError("font XML has no <font> element");
    }
    auto font = std::make_shared<BitmapFont>();
    // A missing element gives an empty node whose attributes read as empty text or 0, so info,
    // common, chars and kernings are all optional.
    const auto info = root.child("info");
    font->_name = info.attribute("face").as_string();
    // Sizes are negative in descriptors that asked for character height rather than cell height.
    font->_size = std::abs(info.attribute("size").as_float());
    const auto common = root.child("common");
    font->_lineHeight = common.attribute("lineHeight").as_float();
    font->_baseline = common.attribute("base").as_float();
    checkFontMetrics(*font);
    for (const auto node : root.child("chars").children("char")) {
        Glyph glyph;
        // The default of -1 lies outside the range codePoint accepts, so a glyph without an id is
        // an error, while its other attributes fall back to 0.
        glyph.id = codePoint(node.attribute("id").as_double(-1));
        glyph.x = node.attribute("x").as_int();
        glyph.y = node.attribute("y").as_int();
        glyph.width = node.attribute("width").as_int();
        glyph.height = node.attribute("height").as_int();
        glyph.xOffset = node.attribute("xoffset").as_float();
        glyph.yOffset = node.attribute("yoffset").as_float();
        glyph.xAdvance = node.attribute("xadvance").as_float();
        glyph.page = node.attribute("page").as_int();
        font->addGlyph(glyph);
    }
    for (const auto node : root.child("kernings").children("kerning")) {
        font->addKerning(codePoint(node.attribute("first").as_double(-1)),
            codePoint(node.attribute("second").as_double(-1)), node.attribute("amount").as_float());
    }
    return font;
}

std::shared_ptr<BitmapFont> BitmapFont::fromValue(const serial::Value& value)
{
    if (!value.isObject()) {
        throw BitmapFontError("font data is not an object");
    }
    auto font = std::make_shared<BitmapFont>();
    // The text is copied within this statement, while the temporary Value it belongs to still
    // exists.
    font->_name = value.get("name").isString() ? value.get("name").asString() : std::string();
    font->_size = std::abs(number(value, "size"));
    font->_lineHeight = number(value, "lineHeight");
    font->_baseline = number(value, "baseline");
    checkFontMetrics(*font);
    const auto chars = value.get("chars");
    // Anything but an array, a missing member included, leaves the font without glyphs and is no
    // error. The kernings are treated the same way.
    if (chars.isArray()) {
        for (const auto& entry : chars.asArray()) {
            Glyph glyph;
            // Bypasses number() on purpose of the check: a missing id must stay not-a-number so
            // that codePoint refuses it, where number() would turn it into 0.
            glyph.id = codePoint(entry.get("id").toNumber());
            glyph.x = integer(entry, "x");
            glyph.y = integer(entry, "y");
            glyph.width = integer(entry, "width");
            glyph.height = integer(entry, "height");
            glyph.xOffset = number(entry, "xOffset");
            glyph.yOffset = number(entry, "yOffset");
            glyph.xAdvance = number(entry, "xAdvance");
            glyph.page = integer(entry, "page");
            font->addGlyph(glyph);
        }
    }
    const auto kernings = value.get("kernings");
    if (kernings.isArray()) {
        for (const auto& entry : kernings.asArray()) {
            font->addKerning(codePoint(entry.get("first").toNumber()), codePoint(entry.get("second").toNumber()),
                number(entry, "amount"));
        }
    }
    return font;
}

std::shared_ptr<BitmapFont> BitmapFont::fromAmf3(std::span<const std::uint8_t> bytes)
{
    serial::Value value;
    try {
        value = serial::Amf3::decode(bytes);
    } catch (const std::exception& error) {
        // Decoding failures are turned into the one error type that the other loaders throw.
        throw BitmapFontError(std::string("font AMF3: ") + error.what());
    }
    // Stands outside the try block, so errors about the content keep their own message without the
    // AMF3 prefix.
    return fromValue(value);
}

std::vector<std::uint8_t> BitmapFont::toAmf3() const
{
    return serial::Amf3::encode(toValue());
}

// Textures and the fallback glyph are not written, so a font read back from this value has to be
// given them again.
serial::Value BitmapFont::toValue() const
{
    auto out = serial::Value::object();
    // Refers to the body that out shares, so members set through it appear in the returned value.
    auto& object = out.asObject();
    object.set("name", _name);
    object.set("size", static_cast<double>(_size));
    object.set("lineHeight", static_cast<double>(_lineHeight));
    object.set("baseline", static_cast<double>(_baseline));
    std::vector<const Glyph*> ordered;
    for (const auto& [id, glyph] : _glyphs) {
        ordered.push_back(&glyph);
    }
    // Sorting by id makes the order of the glyphs independent of how the container iterates. The
    // pointers stay good because _glyphs is not changed meanwhile.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Glyph* a, const Glyph* b) { return a->id < b->id; });
    auto chars = serial::Value::array();
    for (const auto* glyph : ordered) {
        auto entry = serial::Value::object();
        auto& fields = entry.asObject();
        fields.set("id", static_cast<double>(glyph->id));
        fields.set("x", glyph->x);
        fields.set("y", glyph->y);
        fields.set("width", glyph->width);
        fields.set("height", glyph->height);
        // Widening a float to double is exact, so number() gets the same float back when it reads
        // the value.
        fields.set("xOffset", static_cast<double>(glyph->xOffset));
        fields.set("yOffset", static_cast<double>(glyph->yOffset));
        fields.set("xAdvance", static_cast<double>(glyph->xAdvance));
        fields.set("page", glyph->page);
        // Pushes a reference to the entry's body, not a deep copy; each pass makes a new entry, so
        // no two glyphs share one.
        chars.asArray().push_back(entry);
    }
    object.set("chars", chars);
    auto kernings = serial::Value::array();
    for (const auto& [pair, amount] : _kernings) {
        auto entry = serial::Value::object();
        entry.asObject().set("first", static_cast<double>(pair.first));
        entry.asObject().set("second", static_cast<double>(pair.second));
        entry.asObject().set("amount", static_cast<double>(amount));
        kernings.asArray().push_back(entry);
    }
    object.set("kernings", kernings);
    return out;
}

void BitmapFont::addGlyph(const Glyph& glyph)
{
    // Checking first leaves the font unchanged when the glyph is refused. A second glyph with the
    // same id replaces the first.
    check(glyph);
    _glyphs[glyph.id] = glyph;
}

const Glyph* BitmapFont::find(char32_t id) const
{
    const auto found = _glyphs.find(id);
    // The pointer leads into the font's own storage, so it must not be used after the font is
    // gone.
    return found == _glyphs.end() ? nullptr : &found->second;
}

const Glyph* BitmapFont::glyphOrFallback(char32_t id) const
{
    if (const auto* glyph = find(id)) {
        return glyph;
    }
    // 0 means that no fallback is set. The fallback may itself be missing from the font, so
    // callers must expect null in either case.
    return _fallback == 0 ? nullptr : find(_fallback);
}

void BitmapFont::addKerning(char32_t first, char32_t second, float amount)
{
    if (!finite(amount)) {
        throw BitmapFontError("bad kerning amount");
    }
    // The order of the pair matters: an amount for A then V says nothing about V then A. Adding
    // the same pair again overwrites its amount.
    _kernings[{first, second}] = amount;
}

float BitmapFont::kerning(char32_t first, char32_t second) const
{
    const auto found = _kernings.find({first, second});
    return found == _kernings.end() ? 0 : found->second;
}

std::shared_ptr<display::Texture> BitmapFont::texture(int page) const
{
    if (page < 0 || page >= static_cast<int>(_textures.size())) {
        // Null also comes back for a page within range that has not been given a texture.
        return nullptr;
    }
    return _textures[static_cast<std::size_t>(page)];
}

void BitmapFont::setTexture(std::shared_ptr<display::Texture> texture, int page)
{
    if (page < 0 || page >= MaxPages) {
        // A page out of range is ignored without an error, unlike in addGlyph, which throws.
        return;
    }
    if (page >= static_cast<int>(_textures.size())) {
        // Pages skipped over are filled with null: setting page 2 on an empty list makes three
        // entries, of which 0 and 1 are null.
        _textures.resize(static_cast<std::size_t>(page) + 1);
    }
    _textures[static_cast<std::size_t>(page)] = std::move(texture);
}

} // namespace quor
