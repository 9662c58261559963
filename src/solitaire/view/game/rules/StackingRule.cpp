/*
 * Reads rank and suit out of three-digit card ids and judges whether one card may lie on another.
 * Text that does not parse gives 0, which canDropOn turns into a refusal.
 */
#include "solitaire/view/game/rules/StackingRule.h"

#include "solitaire/model/submodels/GameTable.h"

#include <algorithm>
#include <cstdlib>

namespace quor::solitaire {

namespace {

constexpr std::size_t CARD_ID_LENGTH = 3;
constexpr int LAST_SUIT = 4;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isCardId(std::string_view cardId)
{
    return cardId.size() == CARD_ID_LENGTH && std::all_of(cardId.begin(), cardId.end(), isDigit);
}

} // namespace

int StackingRule::rankOf(std::string_view cardId)
{
    if (!isCardId(cardId)) {
        return 0;
    }
    const int rank = (cardId[0] - '0') * 10 + (cardId[1] - '0');
    // 134 gives 13, a king; 141 gives 14 and so 0.
    return rank >= ACE && rank <= KING ? rank : 0;
}

int StackingRule::suitOf(std::string_view cardId)
{
    if (!isCardId(cardId)) {
        return 0;
    }
    const int suit = cardId[2] - '0';
    return suit >= 1 && suit <= LAST_SUIT ? suit : 0;
}

bool StackingRule::isFoundation(std::string_view pileId)
{
    const auto& piles = GameTable::FOUNDATION_PILE_IDS;
    return std::find(piles.begin(), piles.end(), pileId) != piles.end();
}

bool StackingRule::isTableau(std::string_view pileId)
{
    const auto& piles = GameTable::TABLEAU_PILE_IDS;
    return std::find(piles.begin(), piles.end(), pileId) != piles.end();
}

bool StackingRule::canDropOn(std::string_view cardId, std::string_view toPileId, std::string_view destCardId)
{
    const int rank = rankOf(cardId);
    const int destRank = rankOf(destCardId);
    const int suit = suitOf(cardId);
    const int destSuit = suitOf(destCardId);
    // Without this check an unreadable id, with rank 0 and suit 0, would pass the tableau test on
    // 011: the ranks differ by 1 and the suits by an odd number.
    if (rank == 0 || destRank == 0 || suit == 0 || destSuit == 0) {
        return false;
    }
    if (isFoundation(toPileId)) {
        return rank - destRank == 1 && suit == destSuit;
    }
    if (isTableau(toPileId)) {
        // An odd difference of suits means opposite colours: 124 goes on 131 (difference 3), 121
        // not on 133 (difference 2). The abs is needed because a negative odd number % 2 gives -1.
        return destRank - rank == 1 && std::abs(suit - destSuit) % 2 == 1;
    }
    return false;
}

} // namespace quor::solitaire
