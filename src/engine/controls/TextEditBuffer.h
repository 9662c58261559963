#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quor {

/// The text of a single-line field with its caret and selection, edited by characters, not bytes.
/// Offsets are byte offsets into the UTF-8 text and always lie on character boundaries.
/// The selection runs between the anchor and the caret; they are equal when nothing is selected.
class TextEditBuffer {
public:
    const std::string& text() const { return _text; }
    /// Replaces the text (cut to the character limit, line breaks and control characters dropped)
    /// and puts the caret at its end.
    void setText(std::string_view text);
    std::size_t caret() const { return _caret; }
    std::size_t anchor() const { return _anchor; }
    /// The caret as a character index, for drawing it.
    std::size_t caretIndex() const;
    bool hasSelection() const { return _caret != _anchor; }
    std::size_t selectionBegin() const { return std::min(_caret, _anchor); }
    std::size_t selectionEnd() const { return std::max(_caret, _anchor); }
    std::string selectedText() const;

    /// 0 for no limit.
    void setMaxChars(std::size_t maxChars);
    std::size_t maxChars() const { return _maxChars; }
    std::size_t length() const;

    /// Types text at the caret in place of the selection, as much of it as the limit lets in.
    /// Returns whether the text changed.
    bool insert(std::string_view typed);
    /// Takes away the selection, else the character before the caret.
    bool backspace();
    /// Takes away the selection, else the character after the caret.
    bool deleteForward();
    /// Moving with extend keeps the anchor where it is; without it a selection collapses first.
    void moveLeft(bool extend = false);
    void moveRight(bool extend = false);
    void moveHome(bool extend = false);
    void moveEnd(bool extend = false);
    void selectAll();
    /// Puts the caret before the character of this index, without a selection.
    void setCaretIndex(std::size_t index);

    /// What a password field shows: one mask character for every character of the text.
    std::string masked(std::string_view mask) const;

private:
    bool eraseSelection();
    void place(std::size_t offset, bool extend);

    std::string _text;
    std::size_t _caret = 0;
    std::size_t _anchor = 0;
    std::size_t _maxChars = 0;
};

} // namespace quor
