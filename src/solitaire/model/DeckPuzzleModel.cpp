/*
 * Builds a story deck and its pieces from one XML element, then answers texts, page names and
 * event matches from them. The constructor hands each piece the deck's index, its own position and
 * the shared key base, so a piece makes its text keys without the deck.
 */
#include "solitaire/model/DeckPuzzleModel.h"

#include "solitaire/model/ModelText.h"

#include <cctype>

namespace quor::solitaire {

namespace {
constexpr std::size_t TEXT_BASE_LENGTH = 3;
}

// Bytes from 0x80 up are dropped, so accented UTF-8 letters vanish whole; a text with nothing left
// gives just "_1" for number 1.
std::string pageNameOf(const std::string& text, const std::string& number)
{
    std::string name;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ' || c == '_') {
            name += '_';
        } else if (byte < 0x80 && std::isalnum(byte)) {
            name += static_cast<char>(std::tolower(byte));
        }
    }
    return name + "_" + number;
}

// _textBase is cut from id, which is declared earlier and therefore already set; a shorter id is
// used whole.
DeckPuzzleModel::DeckPuzzleModel(const serial::XmlElement& element, std::int32_t deckIndex)
    : deckIndex(deckIndex),
      id(element.attribute("id").value_or("")),
      cutscene(element.attribute("cutscene").value_or("")),
      bgImage(element.attribute("bgImage").value_or("")),
      _textBase(id.substr(0, TEXT_BASE_LENGTH))
{
    std::int32_t index = 0;
    for (const auto& piece : element.children("piece")) {
        puzzlePieces.push_back(std::make_shared<DeckPuzzlePieceModel>(piece, deckIndex, index++, _textBase));
    }
}

std::string DeckPuzzleModel::title() const
{
    return ModelText::get(titleStringId());
}

std::string DeckPuzzleModel::urlForFacebook() const
{
    return pageNameOf(title(), std::to_string(deckIndex + 1));
}

const DeckPuzzleModel::Pieces& DeckPuzzleModel::getPuzzlePiecesThatMatch(
    const std::string& onEventType, const RulesById& achievementIdsMap)
{
    if (const auto found = _matched.find(onEventType); found != _matched.end()) {
        return found->second;
    }
    // The entry is made before the search, so an empty result is kept too. Map entries stay in
    // place, so references returned earlier outlast new event types.
    auto& matched = _matched[onEventType];
    for (const auto& piece : puzzlePieces) {
        if (achievementIdsMap.contains(piece->achievementId)) {
            matched.push_back(piece);
        }
    }
    return matched;
}

} // namespace quor::solitaire
