/*
 * Edits one line of UTF-8 text with a caret and a selection. _caret and _anchor are byte offsets
 * into _text, the selection lies between them, and equal offsets mean no selection. Typing and
 * deleting remove the selection first, and the caret moves go through place, which sets the anchor
 * to the caret unless the selection is being extended.
 */
#include "engine/controls/TextEditBuffer.h"

#include "engine/text/Utf8.h"

#include <algorithm>

namespace quor {

namespace {

/// A single line holds no line breaks, tabs or other control characters, whatever is pasted into it.
std::string printable(std::string_view text)
{
    std::string out;
    for (std::size_t offset = 0; offset < text.size();) {
        const auto begin = offset;
        // decode moves offset past what it read, so the loop goes on even when the character is
        // dropped.
        const auto codePoint = utf8::decode(text, offset);
        constexpr char32_t FirstPrintable = 0x20;
        constexpr char32_t Delete = 0x7F;
        if (codePoint < FirstPrintable || codePoint == Delete) {
            continue;
        }
        out.append(text.substr(begin, offset - begin));
    }
    return out;
}

} // namespace

void TextEditBuffer::setText(std::string_view text)
{
    _text = printable(text);
    if (_maxChars > 0) {
        // Cut after filtering, so dropped control characters use up none of the limit.
        _text = utf8::truncate(_text, _maxChars);
    }
    _caret = _anchor = _text.size();
}

std::size_t TextEditBuffer::caretIndex() const
{
    return utf8::indexOf(_text, _caret);
}

std::string TextEditBuffer::selectedText() const
{
    return _text.substr(selectionBegin(), selectionEnd() - selectionBegin());
}

void TextEditBuffer::setMaxChars(std::size_t maxChars)
{
    _maxChars = maxChars;
    if (_maxChars > 0 && length() > _maxChars) {
        // printable builds a new string before _text is assigned, so _text can be its own source.
        // The caret ends up behind the last character.
        setText(_text);
    }
}

std::size_t TextEditBuffer::length() const
{
    return utf8::length(_text);
}

bool TextEditBuffer::insert(std::string_view typed)
{
    auto addition = printable(typed);
    const auto selected = hasSelection() ? utf8::length(selectedText()) : 0;
    if (_maxChars > 0) {
        // Selected text is about to be replaced and frees its room: with a limit of 10, a length
        // of 9 and 3 selected, 6 are kept and 4 may be added.
        const auto kept = length() - selected;
        const auto room = _maxChars > kept ? _maxChars - kept : 0;
        addition = utf8::truncate(addition, room);
    }
    // Leaving before eraseSelection keeps the selected text when nothing can be inserted.
    if (addition.empty()) {
        return false;
    }
    eraseSelection();
    _text.insert(_caret, addition);
    _caret += addition.size();
    // A mark typed after a letter joins it: the caret must not sit between them.
    _caret = utf8::nextBoundary(_text, utf8::previousBoundary(_text, _caret));
    _anchor = _caret;
    return true;
}

bool TextEditBuffer::backspace()
{
    if (eraseSelection()) {
        return true;
    }
    if (_caret == 0) {
        return false;
    }
    // Steps to a boundary rather than back one byte, so a multi-byte character is removed whole.
    const auto from = utf8::previousBoundary(_text, _caret);
    _text.erase(from, _caret - from);
    _caret = _anchor = from;
    return true;
}

bool TextEditBuffer::deleteForward()
{
    if (eraseSelection()) {
        return true;
    }
    if (_caret >= _text.size()) {
        return false;
    }
    const auto to = utf8::nextBoundary(_text, _caret);
    _text.erase(_caret, to - _caret);
    return true;
}

void TextEditBuffer::moveLeft(bool extend)
{
    // A plain move with a selection collapses it to its left end instead of stepping on from the
    // caret.
    if (hasSelection() && !extend) {
        place(selectionBegin(), false);
        return;
    }
    place(utf8::previousBoundary(_text, _caret), extend);
}

void TextEditBuffer::moveRight(bool extend)
{
    if (hasSelection() && !extend) {
        place(selectionEnd(), false);
        return;
    }
    place(utf8::nextBoundary(_text, _caret), extend);
}

void TextEditBuffer::moveHome(bool extend)
{
    place(0, extend);
}

void TextEditBuffer::moveEnd(bool extend)
{
    place(_text.size(), extend);
}

void TextEditBuffer::selectAll()
{
    // With the anchor at the start and the caret at the end, an extending move changes the right
    // end of the selection.
    _anchor = 0;
    _caret = _text.size();
}

void TextEditBuffer::setCaretIndex(std::size_t index)
{
    // Callers count in characters, the buffer in bytes, so the index is converted first.
    place(utf8::offsetOf(_text, index), false);
}

std::string TextEditBuffer::masked(std::string_view mask) const
{
    std::string out;
    const auto count = length();
    // The mask may take several bytes: 4 characters with a 3-byte mask need 12.
    out.reserve(count * mask.size());
    for (std::size_t i = 0; i < count; ++i) {
        out.append(mask);
    }
    return out;
}

bool TextEditBuffer::eraseSelection()
{
    if (!hasSelection()) {
        return false;
    }
    // Taken before the erase, because afterwards the old caret or anchor may lie past the end of
    // the text.
    const auto begin = selectionBegin();
    _text.erase(begin, selectionEnd() - begin);
    _caret = _anchor = begin;
    return true;
}

void TextEditBuffer::place(std::size_t offset, bool extend)
{
    // Keeps the caret within the text, at most just behind its last byte.
    _caret = std::min(offset, _text.size());
    if (!extend) {
        _anchor = _caret;
    }
}

} // namespace quor
