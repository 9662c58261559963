/*
 * Breaks text into lines and sizes it for a box, leaving glyph placement to LineSetter. layout()
 * splits the text once, derives a scale and runs setLines(), which feeds a fresh LineSetter; with
 * autoScale it repeats that run at smaller scales until the result fits or the steps run out.
 * caretPositions() drives the same setter without breaking lines, and measure() takes the last of
 * its positions.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/LineSetter.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace quor {

namespace {

constexpr int AutoScaleSteps = 12;
constexpr float AutoScaleShrink = 0.97f;
constexpr float SmallestAutoScale = 0.05f;

float baseScale(const BitmapFont& font, const TextFormat& format)
{
    // The negated comparisons also catch NaN, which would fail a plain "<= 0" test and spread into
    // every position.
    if (!(format.size > 0) || !(font.size() > 0) || !std::isfinite(format.size)) {
        return 1;
    }
    return format.size / font.size();
}

LaidOutText setLines(const BitmapFont& font, const std::vector<TextCharacter>& text, const TextFormat& format,
    float scale, float boxWidth, float boxHeight)
{
    LineSetter setter(font, format, scale);
    const bool wrap = format.wordWrap && boxWidth > 0;
    std::size_t i = 0;
    setter.startsAt(0);
    while (i < text.size()) {
        const auto& character = text[i];
        // Spaces at the end of a line take no room: they would push aligned lines aside.
        if (character.newline) {
            // The setter is always left with an open line, closed after the loop. So "a\n" gives
            // two lines, and an empty text gives one empty line.
            setter.endLine(true);
            setter.startsAt(character.end);
            ++i;
            continue;
        }
        if (character.space) {
            setter.place(character);
            ++i;
            continue;
        }
        auto end = i;
        while (end < text.size() && !text[end].space && !text[end].newline) {
            ++end;
        }
        // Drops the spacing after the word's last character, which need not fit in the box.
        const auto wordWidth = setter.advance(text, i, end) - format.letterSpacing;
        // Asks for a word, not just content, so leading spaces before a long first word do not
        // leave an empty line behind. With a box of 100, a pen at 70 and a word of 40, the word
        // moves down.
        if (wrap && setter.lineHasWord() && setter.pen() + wordWidth > boxWidth) {
            setter.endLine(true);
            setter.startsAt(character.begin);
        }
        const bool breakWord = wrap && wordWidth > boxWidth;
        for (; i < end; ++i) {
            const auto width = setter.advance(text, i, i + 1) - format.letterSpacing;
            // The content check lets at least one character onto each line, so a box narrower than
            // a glyph still makes progress. Nothing is dropped here: the unfinished word has no
            // mark yet, and rolling back would lose its placed characters.
            if (breakWord && setter.lineHasContent() && setter.pen() + width > boxWidth) {
                setter.endLine(false);
                setter.startsAt(text[i].begin);
            }
            setter.place(text[i]);
        }
        setter.markWordEnd();
    }
    setter.endLine(true);
    return setter.finish(boxWidth, boxHeight);
}

bool fits(const LaidOutText& laidOut, float boxWidth, float boxHeight)
{
    const bool widthFits = boxWidth <= 0 || laidOut.width <= boxWidth;
    const bool heightFits = boxHeight <= 0 || laidOut.height <= boxHeight;
    return widthFits && heightFits;
}

} // namespace

LaidOutText TextLayout::layout(
    const BitmapFont& font, std::string_view text, const TextFormat& format, float boxWidth, float boxHeight)
{
    const auto split = splitCharacters(text);
    const auto scale = baseScale(font, format);
    auto laidOut = setLines(font, split, format, scale, boxWidth, boxHeight);
    if (!format.autoScale) {
        return laidOut;
    }
    auto shrunk = scale;
    // Each pass sets the text anew because wrapping changes with scale, while letter spacing and
    // leading do not shrink. A width of 125 in a box of 100 gives a ratio of 0.8; a smaller
    // overflow still shrinks by 3%. The result may not fit once the steps are used up or the floor
    // is reached.
    for (int step = 0; step < AutoScaleSteps && !fits(laidOut, boxWidth, boxHeight); ++step) {
        auto ratio = AutoScaleShrink;
        if (boxWidth > 0 && laidOut.width > boxWidth) {
            ratio = std::min(ratio, boxWidth / laidOut.width);
        }
        if (boxHeight > 0 && laidOut.height > boxHeight) {
            ratio = std::min(ratio, boxHeight / laidOut.height);
        }
        shrunk = std::max(shrunk * ratio, scale * SmallestAutoScale);
        laidOut = setLines(font, split, format, shrunk, boxWidth, boxHeight);
    }
    return laidOut;
}

std::vector<float> TextLayout::caretPositions(const BitmapFont& font, std::string_view text, const TextFormat& format)
{
    const auto split = splitCharacters(text);
    LineSetter setter(font, format, baseScale(font, format));
    std::vector<float> positions;
    positions.reserve(split.size() + 1);
    // The leading 0 gives an empty text one position, which measure() relies on when it calls
    // back(). Positions are indexed by character, not by byte.
    positions.push_back(0);
    for (const auto& character : split) {
        setter.place(character);
        positions.push_back(setter.pen() - format.letterSpacing);
    }
    return positions;
}

float TextLayout::measure(const BitmapFont& font, std::string_view text, const TextFormat& format)
{
    const auto positions = caretPositions(font, text, format);
    return positions.back();
}

} // namespace quor
