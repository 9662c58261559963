#pragma once

#include "solitaire/model/DeckPuzzleModel.h"
#include "solitaire/model/PopupModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quor::solitaire {

/// The quest popup of one piece: "Ch. n" and the deck's title as header, the piece's begin text
/// as message, and its requirements with the card names cut out, so that the popup can draw a
/// card picture where each name stood. Reads the decks and the progress of the registry.
class PopupAchievementModel : public PopupModel {
public:
    static constexpr double DEFAULT_DELAY = 0.15;
    static constexpr const char* NAME_GAP = "   ";

    std::int32_t deck = 0;
    std::int32_t piece = 0;
    std::shared_ptr<DeckPuzzleModel> puzzle;
    std::shared_ptr<DeckPuzzlePieceModel> puzzlePiece;
    std::vector<std::string> achievementIconsArray;
    /// Character positions in subMessage.
    std::vector<std::int32_t> achievementIconsIndex;

    /// A deck or piece that the registry does not hold gives a popup without its texts.
    PopupAchievementModel(std::int32_t deck, std::int32_t piece, std::vector<std::string> buttonLabels,
        std::vector<Callback> callbacks, double delay = DEFAULT_DELAY);

    /// Replaces each "{name}" by replaceChars, noting the name and the character position of its
    /// "{" in the result. A "}" with no "{" before it is left as it stands.
    static std::string extractAcheivementArray(const std::string& text, std::vector<std::string>& achievementIconsArray,
        std::vector<std::int32_t>& positions, const std::string& replaceChars);
};

} // namespace quor::solitaire
