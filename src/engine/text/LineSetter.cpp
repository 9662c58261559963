/*
 * Turns text into positioned glyphs, one line at a time. splitCharacters() cuts the bytes into
 * characters; place() moves a pen along the current line and buffers its glyphs, and endLine()
 * appends that buffer to the result and resets the line. After endLine(), call startsAt() before
 * placing more, since it supplies the next line's byte offset. Call finish() last: alignment needs
 * the widths of all lines. Font and format are held by reference, so both must outlive the setter.
 */
#include "engine/text/LineSetter.h"

#include "engine/text/Utf8.h"

#include <algorithm>

namespace quor {

namespace {
/// A font without a space glyph still separates words by this share of its size.
constexpr float MissingSpaceShare = 0.25f;
} // namespace

// nextBoundary() moves at least one byte on while text remains, so the loop ends and codePoints is
// never empty when front() is read. The first code point decides the flags: a space carrying a
// combining mark still counts as a space.
std::vector<TextCharacter> splitCharacters(std::string_view text)
{
    std::vector<TextCharacter> out;
    for (std::size_t offset = 0; offset < text.size();) {
        TextCharacter character;
        character.begin = offset;
        character.end = utf8::nextBoundary(text, offset);
        character.codePoints = utf8::decodeAll(text.substr(offset, character.end - offset));
        character.space = character.codePoints.front() == U' ';
        character.newline = character.codePoints.front() == U'\n';
        offset = character.end;
        out.push_back(std::move(character));
    }
    return out;
}

LineSetter::LineSetter(const BitmapFont& font, const TextFormat& format, float scale)
    : _font(font), _format(format), _scale(scale)
{
    _out.scale = scale;
}

float LineSetter::advance(const std::vector<TextCharacter>& text, std::size_t from, std::size_t to) const
{
    // Works on a copy of the kerning state, so measuring a word does not disturb the line. The
    // result includes letter spacing after the last character, which callers subtract.
    auto previous = _previous;
    float width = 0;
    for (auto i = from; i < to; ++i) {
        width += characterAdvance(text[i], previous);
    }
    return width;
}

void LineSetter::place(const TextCharacter& character)
{
    if (!_lineHasContent) {
        _lineBegin = character.begin;
    }
    _lineHasContent = true;
    for (const auto codePoint : character.codePoints) {
        const auto* glyph = lookUp(codePoint);
        // A skipped code point leaves _previous alone, so kerning pairs the glyphs on either side
        // of it. characterAdvance() must follow the same steps, or measured and placed widths
        // drift apart.
        if (glyph == nullptr) {
            continue;
        }
        _pen += _font.kerning(_previous, codePoint) * _scale;
        PlacedGlyph placed;
        placed.glyph = *glyph;
        placed.x = _pen + glyph->xOffset * _scale;
        placed.y = lineTop() + glyph->yOffset * _scale;
        placed.width = static_cast<float>(glyph->width) * _scale;
        placed.height = static_cast<float>(glyph->height) * _scale;
        placed.offset = character.begin;
        // Glyphs without a picture move the pen but are not stored, so glyph indexes do not match
        // character indexes; finish() goes by byte offset instead.
        if (glyph->width > 0 && glyph->height > 0) {
            _line.push_back(placed);
        }
        _pen += glyph->xAdvance * _scale;
        _previous = codePoint;
    }
    _pen += _format.letterSpacing;
    _lineEnd = character.end;
    // The width leaves out the trailing letter spacing: two advances of 10 with spacing 2 put the
    // pen at 24 but give a width of 22.
    _widthAtEnd = _pen - _format.letterSpacing;
}

void LineSetter::markWordEnd()
{
    _markWidth = _widthAtEnd;
    _markEnd = _lineEnd;
    _markGlyphs = _line.size();
    _lineHasWord = true;
}

void LineSetter::endLine(bool dropSinceMark)
{
    // Rolls back to the last markWordEnd(). If no word was marked, the mark still holds the zeros
    // of the reset and the offset from startsAt(), so a line of spaces becomes empty and ends
    // where it begins.
    if (dropSinceMark) {
        _widthAtEnd = _markWidth;
        _lineEnd = _markEnd;
        _line.resize(_markGlyphs);
    }
    TextLine line;
    line.begin = _lineBegin;
    line.end = _lineHasContent ? _lineEnd : _lineBegin;
    line.y = lineTop();
    // Negative letter spacing can pull the pen left of 0: three advances of 3 with spacing -5 give
    // 9 - 10 = -1, stored as 0.
    line.width = _lineHasContent ? std::max(0.0f, _widthAtEnd) : 0;
    _out.lines.push_back(line);
    _out.glyphs.insert(_out.glyphs.end(), _line.begin(), _line.end());
    _line.clear();
    _pen = 0;
    _widthAtEnd = 0;
    _markWidth = 0;
    _markGlyphs = 0;
    _previous = 0;
    _lineHasContent = false;
    _lineHasWord = false;
}

void LineSetter::startsAt(std::size_t offset)
{
    _lineBegin = offset;
    _lineEnd = offset;
    _markEnd = offset;
}

LaidOutText LineSetter::finish(float boxWidth, float boxHeight)
{
    const auto count = static_cast<float>(_out.lines.size());
    // Leading goes between lines only: three lines of scaled height 20 with leading 4 take 60 + 8
    // = 68. verticalOffset() reads this height, so it is set first.
    _out.height = count > 0 ? count * _font.lineHeight() * _scale + (count - 1) * _format.leading : 0;
    for (const auto& line : _out.lines) {
        _out.width = std::max(_out.width, line.width);
    }
    // Without a box width the widest line is the frame, so centred and right-aligned lines still
    // line up with each other.
    const auto frameWidth = boxWidth > 0 ? boxWidth : _out.width;
    const auto dy = verticalOffset(boxHeight);
    std::size_t glyph = 0;
    for (auto& line : _out.lines) {
        line.x = horizontalOffset(frameWidth, line.width);
        line.y += dy;
        // Glyphs were appended line by line with rising offsets, so one cursor running on across
        // the lines gives each line its own glyphs.
        for (; glyph < _out.glyphs.size() && _out.glyphs[glyph].offset < line.end; ++glyph) {
            _out.glyphs[glyph].x += line.x;
            _out.glyphs[glyph].y += dy;
        }
    }
    return std::move(_out);
}

float LineSetter::lineTop() const
{
    // Counts the lines already ended, so it must be read before endLine() appends the current one.
    const auto index = static_cast<float>(_out.lines.size());
    return index * (_font.lineHeight() * _scale + _format.leading);
}

// Returns null for a mark the font lacks, so callers check before use. A missing space gets a
// made-up glyph here, ahead of the fallback.
const Glyph* LineSetter::lookUp(char32_t codePoint) const
{
    if (const auto* glyph = _font.find(codePoint)) {
        return glyph;
    }
    // A mark the font cannot draw is dropped rather than drawn as the fallback box.
    if (utf8::isExtending(codePoint) || codePoint == U' ') {
        return codePoint == U' ' ? &missingSpace() : nullptr;
    }
    return _font.glyphOrFallback(codePoint);
}

const Glyph& LineSetter::missingSpace() const
{
    // The advance stays in font units because callers apply the scale: a font of size 20 gets a
    // space of 5.
    const auto size = _font.size() > 0 ? _font.size() : _font.lineHeight();
    _space.id = U' ';
    _space.xAdvance = size * MissingSpaceShare;
    return _space;
}

float LineSetter::characterAdvance(const TextCharacter& character, char32_t& previous) const
{
    float width = 0;
    for (const auto codePoint : character.codePoints) {
        const auto* glyph = lookUp(codePoint);
        if (glyph == nullptr) {
            continue;
        }
        width += _font.kerning(previous, codePoint) * _scale + glyph->xAdvance * _scale;
        previous = codePoint;
    }
    return width + _format.letterSpacing;
}

float LineSetter::horizontalOffset(float frameWidth, float lineWidth) const
{
    switch (_format.align) {
    case HAlign::Left:
        return 0;
    case HAlign::Center:
        // Goes negative when the line is wider than the frame: a line of 120 in a frame of 100
        // starts at -10 and sticks out equally on both sides.
        return (frameWidth - lineWidth) / 2;
    case HAlign::Right:
        return frameWidth - lineWidth;
    }
    return 0;
}

float LineSetter::verticalOffset(float boxHeight) const
{
    if (boxHeight <= 0) {
        return 0;
    }
    switch (_format.verticalAlign) {
    case VAlign::Top:
        return 0;
    case VAlign::Middle:
        return (boxHeight - _out.height) / 2;
    case VAlign::Bottom:
        return boxHeight - _out.height;
    }
    return 0;
}

} // namespace quor
