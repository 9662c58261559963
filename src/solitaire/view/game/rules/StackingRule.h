#pragma once

#include <string_view>

namespace quor::solitaire {

/// The stacking rules of Klondike on card ids: the rank is the first two digits ("01" ace to
/// "13" king), the suit the third (1 diamonds, 2 clubs, 3 hearts, 4 spades; odd suits are red).
/// Empty piles are not decided here: an ace on an empty foundation and a king on an empty
/// tableau pile are the move rules' business.
class StackingRule {
public:
    static constexpr int ACE = 1;
    static constexpr int KING = 13;

    /// The rank, 1 to 13, or 0 for a text that is not a card id.
    static int rankOf(std::string_view cardId);
    /// The suit digit, 1 to 4, or 0 for a text that is not a card id.
    static int suitOf(std::string_view cardId);
    static bool isAce(std::string_view cardId) { return cardId.starts_with("01"); }
    static bool isKing(std::string_view cardId) { return cardId.starts_with("13"); }
    static bool isFoundation(std::string_view pileId);
    static bool isTableau(std::string_view pileId);
    /// May `cardId` be laid on `destCardId`, the top card of `toPileId`: one rank higher and
    /// the same suit on a foundation; one rank lower and the other colour on the tableau;
    /// never on any other pile.
    static bool canDropOn(std::string_view cardId, std::string_view toPileId, std::string_view destCardId);
};

} // namespace quor::solitaire
