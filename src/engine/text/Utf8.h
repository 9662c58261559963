#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quor::utf8 {

/// The one place where text is counted and cut by characters rather than bytes.
/// A character is a code point together with the marks that extend it: combining accents,
/// variation selectors, skin-tone modifiers and code points joined by a zero-width joiner,
/// so that backspace takes away a decomposed "é" or a family emoji as the player sees it.
/// Malformed bytes are never an error: each one reads as U+FFFD and counts as one character.

constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t MaxCodePoint = 0x10FFFF;

/// Decodes the code point at offset and moves offset past it; at or past the end gives 0.
char32_t decode(std::string_view text, std::size_t& offset);
/// Every code point of the text in order.
std::u32string decodeAll(std::string_view text);
/// The UTF-8 form of one code point; surrogates and values past U+10FFFF give U+FFFD.
std::string encode(char32_t codePoint);
std::string encode(std::u32string_view codePoints);

/// The byte offset where the character after the one at offset starts (the size at the end).
std::size_t nextBoundary(std::string_view text, std::size_t offset);
/// The byte offset where the character before offset starts (0 at the start).
std::size_t previousBoundary(std::string_view text, std::size_t offset);

/// How many characters the text holds.
std::size_t length(std::string_view text);
/// The byte offset of the character with this index; the size when the index is past the end.
std::size_t offsetOf(std::string_view text, std::size_t characterIndex);
/// The character index of a byte offset, counting the characters that start before it.
std::size_t indexOf(std::string_view text, std::size_t offset);
/// Up to count characters from the character at start.
std::string cut(std::string_view text, std::size_t start, std::size_t count = std::string_view::npos);
/// The text cut to at most maxCharacters characters.
std::string truncate(std::string_view text, std::size_t maxCharacters);

/// True for code points that extend the character before them rather than starting one.
bool isExtending(char32_t codePoint);

} // namespace quor::utf8
