#pragma once

#include "engine/serial/Value.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quor::display {
class Texture;
}

namespace quor {

/// A malformed glyph table. Reading a font never crashes on bad input: it throws this.
class BitmapFontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One glyph of a bitmap font: where it lies in its page's texture and how it sits on the line.
/// Offsets and the advance are in the font's own pixels.
struct Glyph {
    char32_t id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float xOffset = 0;
    float yOffset = 0;
    float xAdvance = 0;
    int page = 0;
};

/// The glyph table of a bitmap font and the textures of its pages, shared by every label that uses it.
/// A font is read from the usual XML descriptor or from the engine's AMF3 object form; textures can be
/// given later (run-time fonts are rendered first and uploaded afterwards).
/// A text asking for a glyph the font lacks gets the fallback glyph when one is set, else nothing.
class BitmapFont {
public:
    BitmapFont() = default;

    /// Reads an XML descriptor: <font><info face size/><common lineHeight base/><chars><char .../>.
    static std::shared_ptr<BitmapFont> fromXml(std::string_view xml);
    /// Reads the object form written by toValue().
    static std::shared_ptr<BitmapFont> fromValue(const serial::Value& value);
    /// Reads the object form from AMF3 bytes.
    static std::shared_ptr<BitmapFont> fromAmf3(std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> toAmf3() const;
    /// The object form: name, size, lineHeight, baseline, chars and kernings.
    serial::Value toValue() const;

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    /// The size in pixels the glyphs were made for.
    float size() const { return _size; }
    void setSize(float size) { _size = size; }
    float lineHeight() const { return _lineHeight; }
    void setLineHeight(float lineHeight) { _lineHeight = lineHeight; }
    /// From the top of a line to the baseline.
    float baseline() const { return _baseline; }
    void setBaseline(float baseline) { _baseline = baseline; }

    void addGlyph(const Glyph& glyph);
    /// The glyph for a code point, or null when the font lacks it.
    const Glyph* find(char32_t id) const;
    /// The glyph for a code point, the fallback when the font lacks it, or null.
    const Glyph* glyphOrFallback(char32_t id) const;
    bool has(char32_t id) const { return find(id) != nullptr; }
    std::size_t glyphCount() const { return _glyphs.size(); }
    const std::unordered_map<char32_t, Glyph>& glyphs() const { return _glyphs; }
    /// A glyph to draw in place of missing ones (0 for none). Ignored when the font lacks it.
    void setFallback(char32_t id) { _fallback = id; }
    char32_t fallback() const { return _fallback; }

    void addKerning(char32_t first, char32_t second, float amount);
    float kerning(char32_t first, char32_t second) const;

    /// The texture of a page, or null while it is not there.
    std::shared_ptr<display::Texture> texture(int page = 0) const;
    void setTexture(std::shared_ptr<display::Texture> texture, int page = 0);
    int pageCount() const { return static_cast<int>(_textures.size()); }

private:
    std::string _name;
    float _size = 0;
    float _lineHeight = 0;
    float _baseline = 0;
    char32_t _fallback = 0;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::map<std::pair<char32_t, char32_t>, float> _kernings;
    std::vector<std::shared_ptr<display::Texture>> _textures;
};

} // namespace quor
