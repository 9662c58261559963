/*
 * Builds the texts of a quest popup from a deck and piece index. The constructor looks up both,
 * then cuts the "{name}" marks out of the requirements, recording names and positions in two
 * parallel lists.
 */
#include "solitaire/model/PopupAchievementModel.h"

#include "solitaire/assets/defs/AchievementDefs.h"
#include "solitaire/model/SolitaireModel.h"

namespace quor::solitaire {

namespace {
// Counts UTF-8 characters by skipping continuation bytes, whose top bits are 10. In "é {" the
// brace is at byte 3 but at character 2.
std::int32_t charactersIn(const std::string& text, std::size_t bytes)
{
    std::int32_t characters = 0;
    for (std::size_t i = 0; i < bytes && i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0U) == 0x80U;
        characters += continuation ? 0 : 1;
    }
    return characters;
}

template <class T> std::shared_ptr<T> at(const std::vector<std::shared_ptr<T>>& list, std::int32_t index)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}
} // namespace

PopupAchievementModel::PopupAchievementModel(std::int32_t deck, std::int32_t piece,
    std::vector<std::string> buttonLabels, std::vector<Callback> callbacks, double delay)
    : PopupModel(std::nullopt, std::nullopt, std::move(buttonLabels), std::move(callbacks), delay),
      deck(deck),
      piece(piece)
{
    if (const auto& defs = SolitaireModel::achievementDefs()) {
        puzzle = at(defs->decks, deck);
    }
    puzzlePiece = puzzle ? at(puzzle->puzzlePieces, piece) : nullptr;
    // The base constructor left header and message unset, and they stay so here.
    if (!puzzle || !puzzlePiece) {
        return;
    }
    header = "Ch. " + std::to_string(deck + 1) + "\n" + puzzle->title();
    message = puzzlePiece->beginText();
    subMessage
        = extractAcheivementArray(puzzlePiece->requirements(), achievementIconsArray, achievementIconsIndex, NAME_GAP);
    if (SolitaireModel::achievements()->getDeckCompletion(deck, piece)) {
        showCoinTray = false;
    }
}

// Both output lists are appended to, not cleared. With a gap of three spaces, "Use {king} or
// {ace}" gives positions 4 and 11, not 14, because the second is measured after the first
// replacement. An unclosed "{" ends the scan and stays in the text.
std::string PopupAchievementModel::extractAcheivementArray(const std::string& text,
    std::vector<std::string>& achievementIconsArray, std::vector<std::int32_t>& positions,
    const std::string& replaceChars)
{
    std::string result = text;
    std::size_t from = 0;
    for (;;) {
        const auto open = result.find('{', from);
        const auto close = open == std::string::npos ? std::string::npos : result.find('}', open);
        if (close == std::string::npos) {
            return result;
        }
        achievementIconsArray.push_back(result.substr(open + 1, close - open - 1));
        positions.push_back(charactersIn(result, open));
        result.replace(open, close - open + 1, replaceChars);
        // Continuing after the inserted text keeps braces in replaceChars from being matched
        // again.
        from = open + replaceChars.size();
    }
}

} // namespace quor::solitaire
