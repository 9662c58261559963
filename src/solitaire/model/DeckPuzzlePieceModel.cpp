/*
 * Reads one quest piece from its XML attributes and derives text keys, page name and image ids
 * from them on request. Missing attributes become empty texts, 0 or false, so construction does
 * not fail on them. Localized texts are looked up on every call; the piece itself holds just the
 * parts of their keys.
 */
#include "solitaire/model/DeckPuzzlePieceModel.h"

#include "solitaire/model/DeckPuzzleModel.h"
#include "solitaire/model/ModelText.h"

#include <cctype>
#include <charconv>

namespace quor::solitaire {

namespace {
constexpr const char* INGAME_ATLAS = "ingame";

// Missing text, text without a leading number and a number too large for 32 bits all give 0; a
// minus is kept.
std::int32_t integerOf(const std::optional<std::string>& text)
{
    if (!text) {
        return 0;
    }
    // The leading integer, as "12 coins" gives 12; blanks before it and a "+" are allowed.
    std::string_view digits(*text);
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front()))) {
        digits.remove_prefix(1);
    }
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
    }
    std::int32_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return result.ec == std::errc() ? value : 0;
}

// Empty parts are kept and blanks are not trimmed: "5,,7" gives "5", "" and "7". Empty text gives
// one empty part, so a piece without params still has one entry.
std::vector<std::string> split(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (auto comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}
} // namespace

// Only the exact text "true" makes a piece multiplayer; a missing attribute compares unequal and
// gives false.
DeckPuzzlePieceModel::DeckPuzzlePieceModel(
    const serial::XmlElement& element, std::int32_t deckIndex, std::int32_t index, std::string textBase)
    : deckIndex(deckIndex),
      index(index),
      achievementId(element.attribute("achievementId").value_or("")),
      params(split(element.attribute("params").value_or(""))),
      gem(integerOf(element.attribute("gem"))),
      cost(integerOf(element.attribute("cost"))),
      multiplayer(element.attribute("multiplayer") == "true"),
      _art(element.attribute("art").value_or("")),
      _bg(element.attribute("bg").value_or("")),
      _icon(element.attribute("icon").value_or("")),
      _textBase(std::move(textBase))
{
}

std::string DeckPuzzlePieceModel::textId(const char* suffix) const
{
    return _textBase + "_" + std::to_string(index) + suffix;
}

std::string DeckPuzzlePieceModel::beginText() const
{
    return ModelText::get(beginTextId());
}

std::string DeckPuzzlePieceModel::rewardText() const
{
    return ModelText::get(rewardTextId());
}

std::string DeckPuzzlePieceModel::requirements() const
{
    return ModelText::get(requirementsTextId());
}

std::string DeckPuzzlePieceModel::urlForFacebook() const
{
    // The two numbers are joined as text, the deck counted from 0 and the piece from 1: the first
    // piece of the first deck ends in "01".
    return pageNameOf(beginText(), std::to_string(deckIndex) + std::to_string(index + 1));
}

std::string DeckPuzzlePieceModel::bg() const
{
    std::string lower;
    for (const char c : _bg) {
        // tolower is undefined for negative values other than EOF, hence the cast for bytes above
        // 0x7F.
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return std::string(INGAME_ATLAS) + "-" + lower;
}

} // namespace quor::solitaire
