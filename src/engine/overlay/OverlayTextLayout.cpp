/*
 * Turns UTF-8 text into lines of positioned glyphs, measured in points. decodeUtf8 first makes
 * characters of the bytes; make then cuts these at line feeds and feeds each paragraph to a
 * LineBreaker of its own, which appends its lines straight to the layout. A paragraph must end
 * with finish(), since its last line is held back until then. The layout's width and height come
 * last, from the finished lines.
 */
#include "engine/overlay/OverlayTextLayout.h"

#include "engine/overlay/Font.h"

#include <algorithm>

namespace quor {

namespace {
constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t Blank = U' ';
constexpr char32_t LineFeed = U'\n';
constexpr char32_t CarriageReturn = U'\r';
constexpr char32_t LargestCharacter = 0x10FFFF;
constexpr char32_t FirstSurrogate = 0xD800;
constexpr char32_t LastSurrogate = 0xDFFF;

// A byte leads a sequence when (byte & mask) == lead, and its bits outside the mask begin the
// character. smallest is the lowest character that needs this length, which exposes overlong
// forms.
struct Sequence {
    unsigned char lead;
    unsigned char mask;
    int length;
    char32_t smallest;
};
constexpr Sequence Sequences[] = {
    {0x00, 0x80, 1, 0},
    {0xC0, 0xE0, 2, 0x80},
    {0xE0, 0xF0, 3, 0x800},
    {0xF0, 0xF8, 4, 0x10000},
};
constexpr unsigned char ContinuationMask = 0xC0;
constexpr unsigned char Continuation = 0x80;
constexpr unsigned char ContinuationBits = 0x3F;
constexpr int BitsPerContinuation = 6;

/// Builds one paragraph's lines; the pen and the last break are the state between characters.
class LineBreaker {
public:
    // Font units become points by size / unitsPerEm: at size 12 and 1000 units per em, an advance
    // of 500 is 6 points. The font and the lines are held by reference and must outlive the
    // breaker.
    LineBreaker(const Font& font, double size, double wrapWidth, std::vector<OverlayTextLine>& lines)
        : _font(font), _toPoints(size / font.unitsPerEm()), _wrap(wrapWidth), _lines(lines)
    {
    }

    void add(char32_t character)
    {
        const auto glyph = _font.glyph(character);
        const double advance = _font.advance(glyph) * _toPoints;
        double kern = _line.glyphs.empty() ? 0 : _font.kerning(_previous, glyph) * _toPoints;
        // A blank never sets off a wrap, so blanks may hang over the edge. An empty line takes its
        // glyph however wide it is, which avoids an empty line ahead of it.
        if (_wrap > 0 && character != Blank && !_line.glyphs.empty() && _pen + kern + advance > _wrap) {
            wrap();
            kern = _line.glyphs.empty() ? 0 : _font.kerning(_previous, glyph) * _toPoints;
        }
        _line.glyphs.push_back({glyph, _pen + kern});
        _advances.push_back(advance);
        _blank.push_back(character == Blank);
        _pen += kern + advance;
        _previous = glyph;
        if (character == Blank) {
            // Index of the glyph after the blank, so the blank stays on the upper line; 0 means
            // there is no blank to break at.
            _breakAt = _line.glyphs.size();
        }
    }

    void finish() { close(std::move(_line), _advances, _blank); }

private:
    void wrap()
    {
        // With no blank, or with a blank as the last glyph, the whole line is closed. Otherwise
        // the glyphs after the blank move down: with glyphs 5 wide, no kerning and a wrap width of
        // 20, "ab cd" overflows at d, _breakAt is 3, c moves from 15 to 0 and d lands at 5.
        if (_breakAt == 0 || _breakAt >= _line.glyphs.size()) {
            finish();
            reset();
            return;
        }
        OverlayTextLine rest;
        const double shift = _line.glyphs[_breakAt].x;
        for (std::size_t i = _breakAt; i < _line.glyphs.size(); ++i) {
            rest.glyphs.push_back({_line.glyphs[i].glyph, _line.glyphs[i].x - shift});
        }
        // The tails must be copied before the resize below cuts them off.
        std::vector<double> restAdvances(_advances.begin() + static_cast<std::ptrdiff_t>(_breakAt), _advances.end());
        std::vector<bool> restBlank(_blank.begin() + static_cast<std::ptrdiff_t>(_breakAt), _blank.end());
        _line.glyphs.resize(_breakAt);
        _advances.resize(_breakAt);
        _blank.resize(_breakAt);
        finish();
        _line = std::move(rest);
        _advances = std::move(restAdvances);
        _blank = std::move(restBlank);
        _pen = _line.glyphs.back().x + _advances.back();
        _previous = _line.glyphs.back().glyph;
        _breakAt = 0;
    }

    void reset()
    {
        _line = {};
        _advances.clear();
        _blank.clear();
        _pen = 0;
        _breakAt = 0;
    }

    void close(OverlayTextLine line, const std::vector<double>& advances, const std::vector<bool>& blank)
    {
        line.width = 0;
        // The width ends at the last glyph that is not blank; a line of blanks alone is 0 wide.
        for (std::size_t i = 0; i < line.glyphs.size(); ++i) {
            if (!blank[i]) {
                line.width = line.glyphs[i].x + advances[i];
            }
        }
        _lines.push_back(std::move(line));
    }

    const Font& _font;
    double _toPoints;
    double _wrap;
    std::vector<OverlayTextLine>& _lines;
    OverlayTextLine _line;
    std::vector<double> _advances;
    std::vector<bool> _blank;
    double _pen = 0;
    std::uint32_t _previous = 0;
    std::size_t _breakAt = 0;
};
} // namespace

std::u32string decodeUtf8(std::string_view text, std::size_t maxCharacters)
{
    std::u32string result;
    std::size_t at = 0;
    while (at < text.size() && result.size() < maxCharacters) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const Sequence* sequence = nullptr;
        for (const auto& candidate : Sequences) {
            if ((lead & candidate.mask) == candidate.lead) {
                sequence = &candidate;
                break;
            }
        }
        // Tested before continuation bytes are read, so the index below stays inside the text.
        // Only one byte is skipped: E2 82 at the end of the text gives two replacements.
        if (!sequence || at + static_cast<std::size_t>(sequence->length) > text.size()) {
            result.push_back(Replacement);
            ++at;
            continue;
        }
        char32_t character = lead & static_cast<unsigned char>(~sequence->mask);
        int read = 1;
        for (; read < sequence->length; ++read) {
            const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(read)]);
            if ((next & ContinuationMask) != Continuation) {
                break;
            }
            // For E2 82 AC the lead leaves 2, then come 0x82 and 0x20AC.
            character = (character << BitsPerContinuation) | (next & ContinuationBits);
        }
        const bool valid = read == sequence->length && character >= sequence->smallest && character <= LargestCharacter
            && (character < FirstSurrogate || character > LastSurrogate);
        result.push_back(valid ? character : Replacement);
        // A broken sequence is skipped only up to the byte that broke it: E2 82 41 gives one
        // replacement, then A.
        at += static_cast<std::size_t>(valid ? read : std::max(read, 1));
    }
    return result;
}

OverlayTextLayout OverlayTextLayout::make(const Font& font, std::string_view utf8, double size, double wrapWidth)
{
    OverlayTextLayout layout;
    const double toPoints = size / font.unitsPerEm();
    layout.lineHeight = font.lineHeight() * toPoints;
    layout.ascent = font.ascender() * toPoints;
    const auto text = decodeUtf8(utf8, MaxCharacters);
    std::size_t start = 0;
    // The <= gives empty text one empty line, and text ending in a line feed an empty last line.
    while (start <= text.size()) {
        const auto end = std::min(text.find(LineFeed, start), text.size());
        LineBreaker breaker(font, size, wrapWidth, layout.lines);
        for (std::size_t i = start; i < end; ++i) {
            if (text[i] != CarriageReturn) {
                breaker.add(text[i]);
            }
        }
        breaker.finish();
        start = end + 1;
    }
    for (const auto& line : layout.lines) {
        layout.width = std::max(layout.width, line.width);
    }
    layout.height = layout.lineHeight * static_cast<double>(layout.lines.size());
    return layout;
}

} // namespace quor
