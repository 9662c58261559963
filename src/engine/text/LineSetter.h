#pragma once

#include "engine/text/BitmapFont.h"
#include "engine/text/TextFormat.h"
#include "engine/text/TextLayout.h"

#include <string>
#include <string_view>
#include <vector>

namespace quor {

/// One character of a text: where it lies in the bytes and the code points it is made of.
struct TextCharacter {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::u32string codePoints;
    bool space = false;
    bool newline = false;
};

/// The text cut into characters (see utf8::nextBoundary).
std::vector<TextCharacter> splitCharacters(std::string_view text);

/// Places characters on lines one by one for TextLayout, which decides where lines break.
/// Glyphs are placed from the left of each line; finish() aligns the lines in the box.
class LineSetter {
public:
    LineSetter(const BitmapFont& font, const TextFormat& format, float scale);

    /// How far the pen would move for the characters, set after what the line holds now.
    float advance(const std::vector<TextCharacter>& text, std::size_t from, std::size_t to) const;
    void place(const TextCharacter& character);
    float pen() const { return _pen; }
    bool lineHasContent() const { return _lineHasContent; }
    bool lineHasWord() const { return _lineHasWord; }
    /// Marks the end of a word: a line broken later drops what follows the mark (the spaces).
    void markWordEnd();
    void endLine(bool dropSinceMark);
    /// The byte offset where the next line starts.
    void startsAt(std::size_t offset);
    /// Aligns the lines in the box and hands over the result; the setter is spent afterwards.
    LaidOutText finish(float boxWidth, float boxHeight);

private:
    float lineTop() const;
    const Glyph* lookUp(char32_t codePoint) const;
    const Glyph& missingSpace() const;
    float characterAdvance(const TextCharacter& character, char32_t& previous) const;
    float horizontalOffset(float frameWidth, float lineWidth) const;
    float verticalOffset(float boxHeight) const;

    const BitmapFont& _font;
    const TextFormat& _format;
    float _scale;
    LaidOutText _out;
    std::vector<PlacedGlyph> _line;
    mutable Glyph _space;
    float _pen = 0;
    float _widthAtEnd = 0;
    float _markWidth = 0;
    std::size_t _markGlyphs = 0;
    std::size_t _lineBegin = 0;
    std::size_t _lineEnd = 0;
    std::size_t _markEnd = 0;
    char32_t _previous = 0;
    bool _lineHasContent = false;
    bool _lineHasWord = false;
};

} // namespace quor
